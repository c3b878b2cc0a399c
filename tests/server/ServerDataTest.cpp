// The exports over small data folders made by the tests: display texts,
// the market set chosen by the locale, and re-reading the symbol database.
#include <gtest/gtest.h>

#include "SheetPortAp.h"
#include "afx/Resources.h"
#include "terminal/BundleFixture.h"

using testing_support::BundleTest;
using testing_support::TestBundle;

namespace {

class ServerDataTest : public BundleTest {
protected:
    void SetUp() override {
        AfxSetResourceLanguage(LANG_TRADITIONAL_CHINESE);
        ASSERT_TRUE(Import(TestBundle::Small()));
    }
    void TearDown() override {
        FiniExcelAddInServer();
        AfxSetResourceLanguage(LANG_TRADITIONAL_CHINESE);
    }
    CString Folder() const { return CString(DataFolder().string().c_str()); }

    // Display texts of codes, or "<0>" plus the texts made when the call failed.
    static std::string Display(std::initializer_list<const char*> codes) {
        CStringArray in, out;
        for (const char* code : codes) in.Add(code);
        const int result = fnGetSymbolDisplayText(&in, &out);
        std::string joined = result ? "" : "<0>";
        for (const CString& text : out) joined += text.ToStdString() + "|";
        return joined;
    }
};

}  // namespace

TEST_F(ServerDataTest, DisplayTextsOfDefaultAndOtherExchanges) {
    ASSERT_EQ(InitExcelAddInServer(Folder()), 1);
    EXPECT_EQ(Display({"2330.TW", "6488.TWO", "TXF.TF"}), "台積電(2330)|環球晶(6488.TWO)|台指期(TXF.TF)|");
    EXPECT_EQ(Display({"2330.TW", "9999.TW", "2303.TW"}), "<0>台積電(2330)|");
    EXPECT_EQ(Display({}), "");
}

TEST_F(ServerDataTest, SimplifiedChineseOpensTheCnSet) {
    AfxSetResourceLanguage(LANG_SIMPLIFIED_CHINESE);
    ASSERT_EQ(InitExcelAddInServer(Folder()), 1);
    EXPECT_EQ(Display({"600519.SH", "000001.SZ"}), "贵州茅台(600519)|平安银行(000001.SZ)|");
    EXPECT_EQ(Display({"2330.TW"}), "<0>");
}

TEST_F(ServerDataTest, UpdateReReadsTheDatabaseAndSurvivesABrokenOne) {
    ASSERT_EQ(InitExcelAddInServer(Folder()), 1);
    EXPECT_EQ(fnUpdateSymbolList(), 1);

    TestBundle changed = TestBundle::Small();
    changed["symbols.tsv"].push_back("TW\t1\t2412.TW\t中華電");
    ASSERT_TRUE(Import(changed));
    EXPECT_EQ(Display({"2412.TW"}), "<0>");  // not re-read yet
    EXPECT_EQ(fnUpdateSymbolList(), 1);
    EXPECT_EQ(Display({"2412.TW"}), "中華電(2412)|");

    testing_support::WriteFileBytes(Database(), "this is not a database");
    EXPECT_EQ(fnUpdateSymbolList(), 0);
    EXPECT_EQ(Display({"2412.TW", "2330.TW"}), "中華電(2412)|台積電(2330)|");  // the old data answers
}

TEST_F(ServerDataTest, FolderIsPassedAsGiven) {
    EXPECT_EQ(InitExcelAddInServer(Folder() + "/"), 1);  // a trailing separator still names the folder
    EXPECT_EQ(InitExcelAddInServer(Folder() + "/missing"), 0);
}
