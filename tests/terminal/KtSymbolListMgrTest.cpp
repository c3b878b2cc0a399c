// The symbol library over a database imported from the small test bundle.
#include <cstring>

#include "afx/Automation.h"
#include "symbols/SymbolList.h"
#include "terminal/BundleFixture.h"
#include "terminal/DialogAutomation.h"
#include "terminal/KtSymbolListMgr.h"
#include "terminal/SymbolCatalog.h"
#include "terminal/SymbolDatabase.h"
#include "terminal/SymbolSearch.h"
#include "terminal/TerminalResourceIds.h"

namespace {

using testing_support::BundleTest;
using testing_support::TestBundle;
using testing_support::WriteFileBytes;

// Fills every byte of the record, padding included, so that Untouched can compare whole records
// byte by byte.
SymbolInfo Filled(unsigned char byte) {
    SymbolInfo info;
    std::memset(&info, byte, sizeof info);
    return info;
}

// Rebuilds the fill pattern and compares all bytes, so a write to any field shows. A write of the
// fill byte itself would not, which is why callers use 0xAB rather than 0, a value real records
// often hold.
bool Untouched(const SymbolInfo& info, unsigned char byte) {
    const SymbolInfo expected = Filled(byte);
    return std::memcmp(&info, &expected, sizeof info) == 0;
}

// Every test starts with the small bundle imported and m_mgr open on market 0, the TW set. Tests
// that need the CN set call Open(1).
class LibraryTest : public BundleTest {
protected:
    // The import must come first because Init reads the database it leaves in DataFolder(). A
    // failed assertion here makes gtest skip the test body.
    void SetUp() override {
        ASSERT_TRUE(Import(TestBundle::Small())) << m_errors.Report();
        ASSERT_EQ(m_mgr.Init(DataFolder().c_str(), 0, 1, 0, nullptr, 0, 0), 1);
    }

    // Opens another set on the same manager. A failed assertion in a helper leaves only the
    // helper, so the test is marked failed but runs on.
    void Open(int market) { ASSERT_EQ(m_mgr.Init(DataFolder().c_str(), market, 1, 0, nullptr, 0, 0), 1); }

    // Gives "-" for a failed lookup, which keeps a miss distinct from a record with an empty code.
    std::string CodeOf(const char* code) {
        SymbolInfo info = Filled(0);
        return m_mgr.GetSymbolInfo(code, nullptr, 0, &info) ? std::string(info.szCode) : std::string("-");
    }

    // The result of GetGroupHandle is dropped on purpose: an unknown or null id returns 0 but
    // still stores a usable handle, that of the shared empty group.
    void* Handle(const char* id) {
        void* handle = nullptr;
        m_mgr.GetGroupHandle(1, id, &handle, 0);
        return handle;
    }

    // Reads the symbols in index order. Each index below the reported count must succeed, so the
    // count and the record access are checked against each other.
    std::vector<std::string> GroupCodes(void* handle) {
        std::vector<std::string> codes;
        for (int i = 0; i < m_mgr.GetGroupSymbolCount(handle); ++i) {
            SymbolInfo info = Filled(0);
            EXPECT_EQ(m_mgr.GetGroupSymbolInfo(handle, i, &info), 1);
            codes.emplace_back(info.szCode);
        }
        return codes;
    }

    // A null handle lists the markets, a market's handle its groups. Id and name are joined, as in
    // "TSE24 半導體業", so one comparison covers ids, names and order.
    std::vector<std::string> ChildIds(void* handle) {
        std::vector<std::string> ids;
        for (int i = 0; i < m_mgr.GetGroupCount(1, handle); ++i) {
            GroupInfo info{};
            EXPECT_EQ(m_mgr.GetGroupInfo(1, handle, i, &info), 1);
            ids.push_back(std::string(info.szID) + " " + info.szName);
        }
        return ids;
    }

    // Declared here, so it is destroyed after the test body and after any manager the body
    // creates.
    CKtSymbolListMgr m_mgr;
};

TEST_F(LibraryTest, InitFailsOnAnythingButASymbolDatabaseWithTheSet) {
    testing_support::TempFolder other;
    const auto garbage = other.Path() / "garbage";
    std::filesystem::create_directories(garbage);
    WriteFileBytes(garbage / "symbols.db", std::string(8192, 'x'));
    const auto empty = other.Path() / "empty";
    std::filesystem::create_directories(empty);
    WriteFileBytes(empty / "symbols.db", "");
    // A database with only the TW set cannot open CN.
    TestBundle twOnly = TestBundle::Small();
    // Each row begins with the name of its set, so dropping the rows that start with "CN" from
    // every table leaves a valid bundle that has only TW.
    for (auto& [file, lines] : twOnly.rows) std::erase_if(lines, [](const std::string& l) { return l.starts_with("CN"); });
    ASSERT_TRUE(Import(twOnly));

    struct Case {
        const char* name;
        std::string folder;
        int market;
    };
    const std::vector<Case> cases = {
        {"no such folder", (other.Path() / "none").string(), 0},
        {"not a database", garbage.string(), 0},
        {"an empty file", empty.string(), 0},
        {"set without symbols", DataFolder().string(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh manager for each case, so no data from an earlier successful Init can answer the
        // calls below.
        CKtSymbolListMgr mgr;
        EXPECT_EQ(mgr.Init(c.folder.c_str(), c.market, 1, 0, nullptr, 0, 0), 0);
        // Exchange 1 is the default of an open TW set; 0 here shows that a failed Init leaves the
        // manager closed.
        EXPECT_EQ(mgr.IsDefaultExchange(1), 0);
        EXPECT_EQ(mgr.GetGroupCount(1, nullptr), 0);
        EXPECT_EQ(mgr.UpdateKtSymbolList(), 0);
    }
    CKtSymbolListMgr mgr;
    EXPECT_EQ(mgr.Init(nullptr, 0, 1, 0, nullptr, 0, 0), 0);
}

// Market 0 opens TW and 1 opens CN; 7 and -1 stand for values outside these. Opening a set
// replaces the previous one: codes of the other set are no longer found.
TEST_F(LibraryTest, MarketFlagChoosesTheSetAndUnknownFlagsOpenTW) {
    EXPECT_EQ(CodeOf("2330.TW"), "2330.TW");
    Open(1);
    EXPECT_EQ(CodeOf("2330.TW"), "-");
    EXPECT_EQ(CodeOf("600519.SH"), "600519.SH");
    // CN is open at this point, so finding a TW code proves that the unknown flag really switched
    // sets instead of leaving the old one in place.
    Open(7);
    EXPECT_EQ(CodeOf("2330.TW"), "2330.TW");
    Open(-1);
    EXPECT_EQ(CodeOf("600519.SH"), "-");
}

// The split is made at the last dot and only if the open set knows the suffix, in any letter case;
// the exchange comes back in upper case. "BRK.B.TW" gives "BRK.B" and "TW" although the set has no
// such symbol, so no lookup is involved. With an unknown suffix the text stays whole and the
// exchange is empty.
TEST_F(LibraryTest, GetSymbolAndExchIDSplitsOffAKnownSuffix) {
    struct Case {
        int market;
        const char* text;
        const char* symbol;
        const char* exchange;
    };
    const Case cases[] = {
        {0, "2330.TW", "2330", "TW"},
        {0, "2330.tw", "2330", "TW"},
        {0, "6488.TWO", "6488", "TWO"},
        {0, "2330", "2330", ""},
        {0, "2330.HK", "2330.HK", ""},
        {0, "BRK.B.TW", "BRK.B", "TW"},
        {0, ".TW", "", "TW"},
        {0, "2330.", "2330.", ""},
        {0, "", "", ""},
        {0, "台積電", "台積電", ""},
        {0, "600519.SH", "600519.SH", ""},
        {1, "600519.SH", "600519", "SH"},
        {1, "000001.sz", "000001", "SZ"},
        {1, "2330.TW", "2330.TW", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Which suffixes are known depends on the set: "600519.SH" splits in CN but stays whole in
        // TW.
        Open(c.market);
        const auto [symbol, exchange] = m_mgr.GetSymbolAndExchID(c.text);
        EXPECT_EQ(symbol, c.symbol);
        EXPECT_EQ(exchange, c.exchange);
    }
}

TEST_F(LibraryTest, DefaultExchangeIsTheSetsOwn) {
    EXPECT_EQ(m_mgr.IsDefaultExchange(1), 1);
    EXPECT_EQ(m_mgr.IsDefaultExchange(2), 0);
    // 65537 is 65536 + 1, so its low 16 bits are 1, the id that is accepted above.
    EXPECT_EQ(m_mgr.IsDefaultExchange(65537), 0);  // not folded into 16 bits
    CKtSymbolListMgr closed;
    EXPECT_EQ(closed.IsDefaultExchange(1), 0);
}

// The lookup accepts a full code as it stands, or a bare code of the default exchange: "2330"
// finds "2330.TW", while "6488" fails because it exists only as "6488.TWO". Unlike
// GetSymbolAndExchID, it is case-sensitive, so "2330.tw" fails.
TEST_F(LibraryTest, GetSymbolInfoFindsExactCodesAndDefaultExchangeCodesWithoutSuffix) {
    // The non-zero fill gives the check on the last byte of szName its meaning: that byte is 0
    // only if the lookup wrote it.
    SymbolInfo info = Filled(0xAB);
    ASSERT_EQ(m_mgr.GetSymbolInfo("2330.TW", nullptr, 0, &info), 1);
    EXPECT_EQ(info.nExchID, 1);
    EXPECT_STREQ(info.szCode, "2330.TW");
    EXPECT_STREQ(info.szName, "台積電");
    EXPECT_EQ(info.szName[sizeof info.szName - 1], 0);  // the whole record is written

    const std::pair<const char*, const char*> cases[] = {
        {"2330", "2330.TW"}, {"6488.TWO", "6488.TWO"}, {"6488", "-"}, {"2330.tw", "-"}, {"9999.TW", "-"},
        {"", "-"},           {"TXF.TF", "TXF.TF"},
    };
    for (const auto& [code, expected] : cases) EXPECT_EQ(CodeOf(code), expected) << code;

    Open(1);
    // Both exchanges list 000001, so only the full code reaches the one on SZ.
    EXPECT_EQ(CodeOf("000001"), "000001.SH");  // the default exchange, not SZ
    EXPECT_EQ(CodeOf("000001.SZ"), "000001.SZ");

    // A failed lookup must leave the caller's record as it was, so callers can keep a previous
    // value in it.
    SymbolInfo untouched = Filled(0xAB);
    EXPECT_EQ(m_mgr.GetSymbolInfo("9999.SH", nullptr, 0, &untouched), 0);
    EXPECT_TRUE(Untouched(untouched, 0xAB));
    EXPECT_EQ(m_mgr.GetSymbolInfo(nullptr, nullptr, 0, &untouched), 0);
    EXPECT_EQ(m_mgr.GetSymbolInfo("600519.SH", nullptr, 0, nullptr), 0);
}

TEST_F(LibraryTest, GetAllSymbolInfosHandsOutEverySymbolInDatabaseOrder) {
    SymbolInfo* infos = nullptr;
    int count = -1;
    EXPECT_EQ(m_mgr.GetAllSymbolInfos(&infos, &count), 1);
    ASSERT_EQ(count, 8);
    std::vector<std::string> codes;
    for (int i = 0; i < count; ++i) codes.emplace_back(infos[i].szCode);
    // The caller owns the array and frees it with delete[]. The codes were copied into strings
    // first, so they outlive it.
    delete[] infos;
    EXPECT_EQ(codes, (std::vector<std::string>{"2330.TW", "2303.TW", "2454.TW", "2317.TW", "23301.TW", "1101.TW", "6488.TWO",
                                               "TXF.TF"}));
    CKtSymbolListMgr closed;
    // A non-null start value, and the count of 8 left from above, show that a closed library
    // resets both outputs rather than leaving them alone.
    infos = reinterpret_cast<SymbolInfo*>(&count);
    EXPECT_EQ(closed.GetAllSymbolInfos(&infos, &count), 0);
    EXPECT_EQ(infos, nullptr);
    EXPECT_EQ(count, 0);
}

// A symbol may be in several groups of a market. TSE24 gives 2330, 2303 and 2454, TSE01 adds 1101,
// and TSE99 adds 2317 but not 2330, which is already in the market's list.
TEST_F(LibraryTest, MarketsGroupsAndTheirSymbols) {
    EXPECT_EQ(ChildIds(nullptr), (std::vector<std::string>{"TSE 上市", "OTC 上櫃", "FUT 期貨"}));
    void* tse = Handle("TSE");
    EXPECT_EQ(ChildIds(tse), (std::vector<std::string>{"TSE24 半導體業", "TSE01 水泥", "TSE99 權值股"}));
    EXPECT_EQ(GroupCodes(Handle("TSE24")), (std::vector<std::string>{"2330.TW", "2303.TW", "2454.TW"}));
    EXPECT_EQ(GroupCodes(Handle("TSE99")), (std::vector<std::string>{"2317.TW", "2330.TW"}));
    EXPECT_TRUE(ChildIds(Handle("TSE24")).empty());  // groups have no groups
    // A market's own symbols: those of its groups in group order, each once.
    EXPECT_EQ(GroupCodes(tse), (std::vector<std::string>{"2330.TW", "2303.TW", "2454.TW", "1101.TW", "2317.TW"}));
    // A market's symbols come from its groups. FUT has none, so its list is empty even though the
    // set holds TXF.TF.
    void* futures = Handle("FUT");
    EXPECT_EQ(m_mgr.GetGroupCount(1, futures), 0);
    EXPECT_EQ(m_mgr.GetGroupSymbolCount(futures), 0);

    Open(1);
    EXPECT_EQ(ChildIds(nullptr), (std::vector<std::string>{"SSE 上证", "SZSE 深证"}));
    EXPECT_EQ(GroupCodes(Handle("SZSE01")), std::vector<std::string>{"000001.SZ"});
}

// The return value 0 reports the unknown id, but the handle is still set, to an empty group that
// can be passed on without a null check.
TEST_F(LibraryTest, UnknownIdsGiveTheSharedEmptyGroup) {
    // An invalid start value, so the checks below prove that the call replaced it.
    void* unknown = reinterpret_cast<void*>(1);
    EXPECT_EQ(m_mgr.GetGroupHandle(1, "NOPE", &unknown, 0), 0);
    ASSERT_NE(unknown, nullptr);
    // Handle starts from null, so equality shows that a null id stores this same pointer.
    EXPECT_EQ(unknown, Handle(nullptr));
    EXPECT_EQ(m_mgr.GetGroupCount(1, unknown), 0);
    EXPECT_EQ(m_mgr.GetGroupSymbolCount(unknown), 0);
    SymbolInfo info = Filled(0xAB);
    EXPECT_EQ(m_mgr.GetGroupSymbolInfo(unknown, 0, &info), 0);
    EXPECT_TRUE(Untouched(info, 0xAB));

    CKtSymbolListMgr closed;  // a library that never opened answers the same way
    void* handle = nullptr;
    closed.GetGroupHandle(1, "TSE", &handle, 0);
    EXPECT_EQ(handle, unknown);
    EXPECT_EQ(closed.GetGroupSymbolCount(handle), 0);
}

// Refused calls return 0 and leave the output buffers unchanged, whatever the reason: index,
// handle, kind or null pointer.
TEST_F(LibraryTest, NullPointersBadIndexesAndOtherKindsTouchNothing) {
    void* tse24 = Handle("TSE24");
    SymbolInfo info = Filled(0xAB);
    // TSE24 has three symbols, at indexes 0 to 2, so 3 is the first index past the end.
    EXPECT_EQ(m_mgr.GetGroupSymbolInfo(tse24, 3, &info), 0);
    EXPECT_EQ(m_mgr.GetGroupSymbolInfo(tse24, -1, &info), 0);
    EXPECT_EQ(m_mgr.GetGroupSymbolInfo(nullptr, 0, &info), 0);
    EXPECT_EQ(m_mgr.GetGroupSymbolInfo(tse24, 0, nullptr), 0);
    EXPECT_TRUE(Untouched(info, 0xAB));

    GroupInfo group;
    std::memset(&group, 0xAB, sizeof group);
    const GroupInfo before = group;
    // There are three markets, and TSE has three groups, so index 3 is just past the end in both
    // lists.
    EXPECT_EQ(m_mgr.GetGroupInfo(1, nullptr, 3, &group), 0);
    EXPECT_EQ(m_mgr.GetGroupInfo(1, nullptr, -1, &group), 0);
    EXPECT_EQ(m_mgr.GetGroupInfo(2, nullptr, 0, &group), 0);
    EXPECT_EQ(m_mgr.GetGroupInfo(1, Handle("TSE"), 3, &group), 0);
    EXPECT_EQ(m_mgr.GetGroupInfo(1, nullptr, 0, nullptr), 0);
    EXPECT_EQ(std::memcmp(&group, &before, sizeof group), 0);

    EXPECT_EQ(m_mgr.GetGroupCount(2, nullptr), 0);
    // For a kind other than 1 the handle stays as it was, in contrast to an unknown id of kind 1,
    // which stores the empty group.
    void* handle = &info;
    EXPECT_EQ(m_mgr.GetGroupHandle(2, "TSE", &handle, 0), 0);
    EXPECT_EQ(handle, &info);
    EXPECT_EQ(m_mgr.GetGroupHandle(1, "TSE", nullptr, 0), 0);
    // A pointer that is no handle of the library is refused, not followed.
    EXPECT_EQ(m_mgr.GetGroupSymbolCount(&info), 0);
    // One byte into a real handle: only the exact pointer counts as a handle, not an address near
    // it.
    EXPECT_EQ(m_mgr.GetGroupCount(1, static_cast<char*>(tse24) + 1), 0);
}

// The array receives pointers to lists the library keeps, so the caller must not delete them.
TEST_F(LibraryTest, UserListsAreSymbolListsOwnedByTheLibrary) {
    EXPECT_EQ(m_mgr.GetKtSymbolListCount(1), 3);
    CPtrArray lists;
    EXPECT_EQ(m_mgr.GetSymbolList(lists, 1), 3);
    ASSERT_EQ(lists.GetSize(), 3);

    auto* tech = static_cast<CSymbolList*>(lists[0]);
    EXPECT_STREQ(tech->m_szID, "L1");
    EXPECT_EQ(tech->GetListName(), "科技股");
    ASSERT_EQ(tech->GetEntryCount(), 5);
    // Entries ending in a colon are headings, not symbols. GetIDAt returns the heading text,
    // "半導體:", while the record's code is just ":"; for symbols both hold the same code.
    const char* ids[] = {"半導體:", "2330.TW", "2303.TW", "IC設計:", "2454.TW"};
    const char* codes[] = {":", "2330.TW", "2303.TW", ":", "2454.TW"};
    for (int i = 0; i < 5; ++i) {
        SymbolInfo info = Filled(0);
        ASSERT_TRUE(tech->GetEntry(i, &info));
        EXPECT_STREQ(info.szCode, codes[i]);
        EXPECT_EQ(tech->GetIDAt(i), ids[i]);
    }
    SymbolInfo record = Filled(0);
    tech->GetEntry(1, &record);
    EXPECT_STREQ(record.szName, "台積電");

    auto* empty = static_cast<CSymbolList*>(lists[1]);
    EXPECT_EQ(empty->GetListName(), "空清單");
    EXPECT_EQ(empty->GetEntryCount(), 0);

    // The same objects on every call; other kinds have no lists.
    CPtrArray again;
    m_mgr.GetSymbolList(again, 1);
    ASSERT_EQ(again.GetSize(), 3);
    // Compares the pointers, not the contents: a second call must not build new lists.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(again[i], lists[i]);
    CPtrArray none;
    EXPECT_EQ(m_mgr.GetSymbolList(none, 2), 0);
    EXPECT_EQ(none.GetSize(), 0);
    EXPECT_EQ(m_mgr.GetKtSymbolListCount(0), 0);

    Open(1);
    CPtrArray cn;
    ASSERT_EQ(m_mgr.GetSymbolList(cn, 1), 1);
    auto* mine = static_cast<CSymbolList*>(cn[0]);
    EXPECT_STREQ(mine->m_szID, "C1");
    EXPECT_EQ(*mine->GetIDText(), "600519.SH,000001.SZ");
    EXPECT_EQ(mine->GetEntryCount(), 2);
}

// An import changes the file only; the manager answers from what it has read until
// UpdateKtSymbolList reads the file again. If that fails, the data already loaded stays in use.
TEST_F(LibraryTest, UpdateShowsNewContentAndKeepsOldDataWhenTheFileIsBad) {
    TestBundle changed = TestBundle::Small();
    changed["symbols.tsv"].push_back("TW\t1\t2412.TW\t中華電");
    changed["members.tsv"].push_back("TW\tTSE01\t2412.TW");
    ASSERT_TRUE(Import(changed));
    // Taken before the update, so that it belongs to the data about to be replaced.
    void* stale = Handle("TSE01");
    EXPECT_EQ(CodeOf("2412.TW"), "-");  // not before the update

    EXPECT_EQ(m_mgr.UpdateKtSymbolList(), 1);
    EXPECT_EQ(CodeOf("2412.TW"), "2412.TW");
    SymbolInfo info = Filled(0);
    EXPECT_EQ(EDBGetSymbolInfo("2412.TW", &info), 1);  // the database functions see it too
    EXPECT_EQ(GroupCodes(Handle("TSE01")), (std::vector<std::string>{"1101.TW", "2412.TW"}));
    // TSE01 has two symbols by now and had one before, so 0 can only mean that the old handle is
    // refused.
    EXPECT_EQ(m_mgr.GetGroupSymbolCount(stale), 0);  // handles of the earlier read are refused

    WriteFileBytes(Database(), std::string(8192, 'x'));
    EXPECT_EQ(m_mgr.UpdateKtSymbolList(), 0);
    EXPECT_EQ(CodeOf("2412.TW"), "2412.TW");
    // The database functions keep their data too, so a failed update does not uninstall the
    // current catalog.
    EXPECT_EQ(EDBGetSymbolInfo("2330.TW", &info), 1);
    std::filesystem::remove(Database());
    EXPECT_EQ(m_mgr.UpdateKtSymbolList(), 0);
    EXPECT_EQ(GroupCodes(Handle("TSE01")), (std::vector<std::string>{"1101.TW", "2412.TW"}));
}

// A successful Init installs the manager's catalog as the current one for the whole program. The
// destructor removes it only if it is still the installed one.
TEST_F(LibraryTest, DestructionUninstallsOnlyItsOwnCatalog) {
    const auto mine = terminal::CurrentSymbolCatalog();
    ASSERT_NE(mine, nullptr);
    {
        CKtSymbolListMgr other;
        ASSERT_EQ(other.Init(DataFolder().c_str(), 1, 1, 0, nullptr, 0, 0), 1);
        EXPECT_NE(terminal::CurrentSymbolCatalog(), mine);
        // Puts the fixture's catalog back while the other manager is alive, so that manager's
        // destructor finds a catalog that is not its own and must leave it.
        terminal::SetCurrentSymbolCatalog(mine);
    }
    EXPECT_EQ(terminal::CurrentSymbolCatalog(), mine);
    {
        CKtSymbolListMgr last;
        ASSERT_EQ(last.Init(DataFolder().c_str(), 0, 1, 0, nullptr, 0, 0), 1);
    }
    // The last manager's catalog was still installed when it was destroyed, so nothing is current
    // now; the fixture's catalog is not brought back.
    EXPECT_EQ(terminal::CurrentSymbolCatalog(), nullptr);
}

TEST_F(LibraryTest, DoSearchUIAsksTheInstalledHandler) {
    SymbolInfo info = Filled(0);
    // The library installs its own search dialog when it is loaded; take it
    // away to see DoSearchUI without any handler.
    auto installed = terminal::SetSymbolSearchHandler({});
    // Only the call between here and GetCapturedStderr is captured, so the message can be compared
    // exactly.
    testing::internal::CaptureStderr();
    EXPECT_EQ(CKtSymbolListMgr::DoSearchUI(&m_mgr, nullptr, "台積", info, 0, nullptr), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "symbol search: no search dialog is available\n");

    CString seen;
    // The handler decides the result and fills the record; DoSearchUI passes both on. It holds a
    // reference to seen, so it must be replaced before this test ends.
    auto previous = terminal::SetSymbolSearchHandler([&](CKtSymbolListMgr* mgr, HWND, const CString& text, SymbolInfo& out) {
        seen = text;
        return mgr->GetSymbolInfo("2330.TW", nullptr, 0, &out);
    });
    EXPECT_EQ(CKtSymbolListMgr::DoSearchUI(&m_mgr, nullptr, "台積", info, 0, nullptr), 1);
    EXPECT_EQ(seen, "台積");
    EXPECT_STREQ(info.szCode, "2330.TW");
    // Restored in reverse order: first the empty handler, then the library's own dialog, which
    // later tests rely on.
    terminal::SetSymbolSearchHandler(std::move(previous));
    terminal::SetSymbolSearchHandler(std::move(installed));
}

// Lists show a code of the default exchange without its suffix, others
// whole; the search dialog shows its rows so too, and chooses a lone match.
TEST_F(LibraryTest, CodesShowWithoutTheDefaultExchangesSuffixInTheSearchToo) {
    SymbolInfo info{};
    ASSERT_EQ(m_mgr.GetSymbolInfo("2330.TW", nullptr, 0, &info), 1);
    EXPECT_EQ(terminal::ShownSymbolCode(&m_mgr, info), "2330");
    ASSERT_EQ(m_mgr.GetSymbolInfo("6488.TWO", nullptr, 0, &info), 1);
    EXPECT_EQ(terminal::ShownSymbolCode(&m_mgr, info), "6488.TWO");
    // Without a manager no default exchange is known, so the code is shown whole.
    EXPECT_EQ(terminal::ShownSymbolCode(nullptr, info), "6488.TWO");

    std::vector<terminal::SearchRow> rows;
    // Starts at a value other than the expected 0, so the check fails if the dialog never appears.
    int lone = -2;
    // Must be in place before DoSearchUI, which does not return until the modal dialog is closed;
    // the Cancel click does that. The rows are read before typing, since new text replaces the
    // results for "2330".
    automation::PushModalHandler([&](automation::ModalWindow& w) {
        rows = terminal::SearchRows(w);
        terminal::TypeSearchText(w, "環球");
        lone = w.Control(IDC_SEARCH_LIST).curSel;
        w.Click(IDCANCEL);
    });
    CKtSymbolListMgr::DoSearchUI(&m_mgr, nullptr, "2330", info, 0, nullptr);
    EXPECT_EQ(rows, (std::vector<terminal::SearchRow>{{"2330", "台積電"}, {"23301", "台積電甲購01"}}));
    EXPECT_EQ(lone, 0) << "a lone match shows chosen";
    // The handler refers to locals of this test, so it must not remain for a later dialog.
    automation::ClearModalHandlers();
}

}  // namespace
