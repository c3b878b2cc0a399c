/*
 * Drives the add-in's exported functions through start-up, calls and shut-down. They all work on
 * one global, theApp, whose m_pServer is set by InitExcelAddInServer, so a test that needs a
 * server starts its own and TearDown shuts it down. The exports return 1 or 0 and hand results
 * back through references and pointers. The tests therefore fill these outputs with marker values
 * first, to see whether a call overwrote, emptied, extended or left them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SheetPortAp.h"
#include "afx/Resources.h"
#include "server/ExcelAddInServer.h"
#include "server/SheetPortApApp.h"

namespace {

// Copies into standard types, which the tests can compare with plain lists.
std::vector<std::string> Strings(const CStringArray& a) {
    std::vector<std::string> out;
    for (const CString& s : a) out.push_back(s.ToStdString());
    return out;
}

std::vector<UINT> Ids(const CUIntArray& a) { return {a.begin(), a.end()}; }

CUIntArray MakeIds(std::initializer_list<UINT> ids) {
    CUIntArray a;
    for (UINT id : ids) a.Add(id);
    return a;
}

class ServerTest : public ::testing::Test {
protected:
    // Has to come before any start-up, because the server's locale is taken from the resource
    // language at that point.
    void SetUp() override { AfxSetResourceLanguage(LANG_TRADITIONAL_CHINESE); }
    void TearDown() override {
        // Also runs after tests that started no server or have already shut it down, which is fine
        // since a repeated shut-down does nothing.
        FiniExcelAddInServer();
        // The language is global, so a test that switched it to Simplified Chinese must not pass
        // that on to the next one.
        AfxSetResourceLanguage(LANG_TRADITIONAL_CHINESE);
    }
    static CString SampleFolder() { return SHEETPORT_SAMPLE_DATA_DIR; }
};

}  // namespace

TEST_F(ServerTest, EveryExportRefusesWithoutAServer) {
    CStringArray symbols, names, codes;
    symbols.Add("keep");
    CUIntArray ids = MakeIds({7});
    int mode = 5, server = 5, length = 5;
    long start = 5, end = 5;
    FrequencyType frequency = FreqYear;
    CString symbol("keep");
    const CUIntArray histIds = MakeIds({6501});
    for (int round = 0; round < 2; ++round) {  // before start-up, and after shut-down
        EXPECT_EQ(fnUpdateSymbolList(), 0);
        EXPECT_EQ(CallQuoteWizard(), 0);
        EXPECT_EQ(CallHistDataWizard(), 0);
        EXPECT_EQ(CallHistDataHelper(), 0);
        EXPECT_EQ(CallKDataHelper(), 0);
        EXPECT_EQ(fnGetQuoteWizardData(&symbols, &ids), 0);
        EXPECT_EQ(fnGetQuoteWizardData(&symbols, &ids, &mode, &server), 0);
        EXPECT_EQ(fnGetHistDataWizardData(&symbols, frequency, start, end, length, &ids), 0);
        EXPECT_EQ(fnGetHistData(symbol, frequency, length, &ids), 0);
        EXPECT_EQ(fnGetKData(symbol, frequency, length), 0);
        EXPECT_EQ(fnGetHistFieldName(&histIds, &codes, &names), 0);
        EXPECT_EQ(fnGetTitleName(&ids, &names), 0);
        EXPECT_EQ(fnGetSymbolDisplayText(&symbols, &names), 0);
        EXPECT_EQ(Strings(symbols), std::vector<std::string>{"keep"});
        EXPECT_EQ(Ids(ids), std::vector<UINT>{7});
        EXPECT_EQ(symbol, "keep");
        // Five variables still holding their 5 add up to 25.
        EXPECT_EQ(mode + server + length + start + end, 25);
        EXPECT_EQ(frequency, FreqYear);
        // Gives the second round a server that has come and gone. The refusals must then be the
        // same as before the first start-up.
        ASSERT_EQ(InitExcelAddInServer(SampleFolder()), 1);
        FiniExcelAddInServer();
        FiniExcelAddInServer();  // a second shut-down does nothing
    }
}

TEST_F(ServerTest, FreshServerAnswersWithItsInitialRecord) {
    ASSERT_EQ(InitExcelAddInServer(SampleFolder()), 1);
    EXPECT_EQ(theApp.m_pServer->GetDataPath(), SampleFolder());
    CString symbol("x");
    FrequencyType frequency = FreqYear;
    int length = 9;
    // Replaces all three markers with the values of a fresh server: an empty symbol, FreqTick and
    // length 0.
    EXPECT_EQ(fnGetKData(symbol, frequency, length), 1);
    EXPECT_EQ(symbol, "");
    EXPECT_EQ(frequency, FreqTick);
    EXPECT_EQ(length, 0);

    CStringArray symbols;
    symbols.Add("old");
    CUIntArray ids = MakeIds({42});
    long start = 0, end = 0;
    // The two arrays are treated differently: the symbols are emptied first, so "old" is gone,
    // while the ids keep what the caller had, so 42 stays. A fresh server has no field ids to add
    // and gives -1 for both start and end.
    EXPECT_EQ(fnGetHistDataWizardData(&symbols, frequency, start, end, length, &ids), 1);
    EXPECT_EQ(frequency, FreqTick);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(start, -1);
    EXPECT_EQ(end, -1);
    EXPECT_TRUE(symbols.IsEmpty());
    EXPECT_EQ(Ids(ids), std::vector<UINT>{42});  // appended to, not emptied

    int mode = 7, server = 7;
    EXPECT_EQ(fnGetQuoteWizardData(&symbols, &ids, &mode, &server), 1);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(server, 0);
    // A null id array is accepted here, whereas fnGetQuoteWizardData refuses one.
    EXPECT_EQ(fnGetHistData(symbol, frequency, length, nullptr), 1);
}

TEST_F(ServerTest, RefusedCallsWriteNothing) {
    ASSERT_EQ(InitExcelAddInServer(SampleFolder()), 1);
    CStringArray symbols;
    symbols.Add("keep");
    CUIntArray ids = MakeIds({1});
    int mode = 9;
    // The mode and server pointers are needed together: either one being null refuses the whole
    // call, and the one that was given stays at 9.
    EXPECT_EQ(fnGetQuoteWizardData(&symbols, &ids, &mode, nullptr), 0);
    EXPECT_EQ(fnGetQuoteWizardData(&symbols, &ids, nullptr, &mode), 0);
    EXPECT_EQ(fnGetQuoteWizardData(nullptr, &ids), 0);
    EXPECT_EQ(fnGetQuoteWizardData(&symbols, nullptr), 0);
    EXPECT_EQ(mode, 9);
    EXPECT_EQ(Strings(symbols), std::vector<std::string>{"keep"});
    EXPECT_EQ(Ids(ids), std::vector<UINT>{1});
    EXPECT_EQ(fnGetTitleName(nullptr, &symbols), 0);
    EXPECT_EQ(fnGetSymbolDisplayText(&symbols, nullptr), 0);
}

TEST_F(ServerTest, HistoryFieldCodesAndCaptions) {
    ASSERT_EQ(InitExcelAddInServer(SampleFolder()), 1);
    CStringArray codes, names;
    const CUIntArray ok = MakeIds({6501, 6504, 6509, 6573});
    EXPECT_EQ(fnGetHistFieldName(&ok, &codes, &names), 1);
    // The codes are "F" and the id less 6500 in three digits: 6501 gives F001 and 6573 gives F073.
    EXPECT_EQ(Strings(codes), (std::vector<std::string>{"F001", "F004", "F009", "F073"}));
    ASSERT_EQ(names.GetSize(), 4);
    EXPECT_EQ(names[0], "開盤");
    EXPECT_EQ(names[1], "收盤");
    EXPECT_EQ(names[2], "成交量");

    // One bad id fails the whole call, even beside a good one such as 6501. 6500 and 6574 lie just
    // outside the accepted 6501 and 6573. Unlike the refused calls above, a failure here empties
    // both output arrays, so the stale entry must go.
    for (const std::initializer_list<UINT> ids : {std::initializer_list<UINT>{6501, 6600}, {6500}, {6574}}) {
        const CUIntArray bad = MakeIds(ids);
        codes.Add("stale");
        EXPECT_EQ(fnGetHistFieldName(&bad, &codes, &names), 0);
        EXPECT_TRUE(codes.IsEmpty());
        EXPECT_TRUE(names.IsEmpty());
    }
    const CUIntArray none;
    codes.Add("stale");
    // An empty id list is a success with no results, and it too clears what the array held before.
    EXPECT_EQ(fnGetHistFieldName(&none, &codes, &names), 1);
    EXPECT_TRUE(codes.IsEmpty());
}

TEST_F(ServerTest, TitleNamesSkipUnknownIdsAndAppend) {
    ASSERT_EQ(InitExcelAddInServer(SampleFolder()), 1);
    CStringArray names;
    names.Add("kept");
    const CUIntArray none;
    EXPECT_EQ(fnGetTitleName(&none, &names), 1);
    EXPECT_EQ(Strings(names), std::vector<std::string>{"kept"});
    const CUIntArray ids = MakeIds({1, 999999, 48});
    EXPECT_EQ(fnGetTitleName(&ids, &names), 1);
    // The kept name plus those of ids 1 and 48 make three. A caller cannot pair names with ids by
    // position once an id has been skipped.
    ASSERT_EQ(names.GetSize(), 3);  // the unknown id is skipped
    EXPECT_FALSE(names[1].IsEmpty());
    EXPECT_FALSE(names[2].IsEmpty());
}

TEST_F(ServerTest, SecondStartUpReplacesTheFirstServer) {
    ASSERT_EQ(InitExcelAddInServer(SampleFolder()), 1);
    CExcelAddInServer* first = theApp.m_pServer;
    // Marks the first server, so that reading back 0 proves a new one answers. Comparing addresses
    // would not do, as a freed address can be handed out again. The pointer must not be used after
    // the second start-up.
    first->m_nDataLength = 77;
    ASSERT_EQ(InitExcelAddInServer(SampleFolder()), 1);  // no leak under the sanitizers
    CString symbol;
    FrequencyType frequency;
    int length = -1;
    EXPECT_EQ(fnGetKData(symbol, frequency, length), 1);
    EXPECT_EQ(length, 0);
}

TEST_F(ServerTest, FailedStartUpLeavesAServerThatIsNotReady) {
    // The call reports failure but still leaves a server object, with its symbol manager and
    // without a symbol list. Exports that need the list refuse, while fnGetKData still answers.
    EXPECT_EQ(InitExcelAddInServer("/nonexistent/folder"), 0);
    ASSERT_NE(theApp.m_pServer, nullptr);
    EXPECT_NE(theApp.m_pServer->m_pSymbolListMgr, nullptr);
    EXPECT_EQ(theApp.m_pServer->m_pSymbolList, nullptr);
    CStringArray symbols;
    CUIntArray ids;
    EXPECT_EQ(fnGetQuoteWizardData(&symbols, &ids), 0);
    CString symbol;
    FrequencyType frequency;
    int length;
    EXPECT_EQ(fnGetKData(symbol, frequency, length), 1);  // needs only the symbol library object
}

TEST_F(ServerTest, LocaleFollowsTheResourceLanguage) {
    ASSERT_EQ(InitExcelAddInServer(SampleFolder()), 1);
    EXPECT_EQ(theApp.m_strLocale, "TW");
    EXPECT_EQ(theApp.IsChinaLocale(), 0);
    AfxSetResourceLanguage(LANG_SIMPLIFIED_CHINESE);
    // The server is started again so that the locale is taken anew from the changed language.
    ASSERT_EQ(InitExcelAddInServer(SampleFolder()), 1);
    EXPECT_EQ(theApp.m_strLocale, "CN");
    EXPECT_EQ(theApp.IsChinaLocale(), 1);
    // The comparison ignores case but covers the whole text, so "CNX" below is not accepted for
    // its first two letters.
    for (const char* text : {"cn", "Cn", "CN"}) {
        theApp.m_strLocale = text;
        EXPECT_EQ(theApp.IsChinaLocale(), 1) << text;
    }
    theApp.m_strLocale = "CNX";
    EXPECT_EQ(theApp.IsChinaLocale(), 0);
}

TEST_F(ServerTest, DefaultDataFolderIsNextToTheModule) {
    const CString folder = CExcelAddInServer::DefaultDataFolder();
    // "/USER/Data" is 10 characters long, hence the 10. The part before it depends on where the
    // module lies, so only a leading slash and the absence of backslashes are checked.
    EXPECT_EQ(folder.Right(10), "/USER/Data");
    EXPECT_EQ(folder.Find('\\'), -1);
    EXPECT_EQ(folder.GetAt(0), '/');
}
