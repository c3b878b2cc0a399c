// The symbol database functions over an open symbol library.
#include <memory>

#include "terminal/BundleFixture.h"
#include "terminal/KtSymbolListMgr.h"
#include "terminal/SymbolDatabase.h"

namespace {

using testing_support::BundleTest;
using testing_support::TestBundle;

// Searches the open library and returns the codes in the order handed out. Both outputs start with
// values that no search result has, so a call that leaves them untouched shows up; a count of zero
// must come with a null array.
std::vector<std::string> Find(const char* text) {
    SymbolInfo* infos = reinterpret_cast<SymbolInfo*>(1);
    int count = -1;
    EDBFindSymbol(text, &infos, &count, 1);
    std::vector<std::string> codes;
    if (count == 0) {
        EXPECT_EQ(infos, nullptr);
    }
    for (int i = 0; i < count; ++i) codes.emplace_back(infos[i].szCode);
    delete[] infos;
    return codes;
}

// Opens the small bundle for each test. The search functions take no library argument: they answer
// from the library that m_mgr holds open.
class SymbolDatabaseTest : public BundleTest {
protected:
    void SetUp() override { Open(TestBundle::Small()); }
    void Open(const TestBundle& bundle) {
        // The import has to come first, because Init opens the database that it writes into the
        // data folder.
        ASSERT_TRUE(Import(bundle)) << m_errors.Report();
        m_mgr = std::make_unique<CKtSymbolListMgr>();
        ASSERT_EQ(m_mgr->Init(DataFolder().c_str(), 0, 1, 0, nullptr, 0, 0), 1);
    }
    std::unique_ptr<CKtSymbolListMgr> m_mgr;
};

TEST_F(SymbolDatabaseTest, FindSymbolMatchesCodePrefixesAndNamePartsInDatabaseOrder) {
    using Codes = std::vector<std::string>;
    // 2330 is a prefix of two codes, but with the suffix typed it fits one. The matches for 電 put
    // 2303.TW after 2330.TW, which shows that the result is not sorted by code.
    const std::pair<const char*, Codes> cases[] = {
        {"2330", {"2330.TW", "23301.TW"}},
        {"2330.tw", {"2330.TW"}},
        {"  2330.TW\t", {"2330.TW"}},
        {"6488.TWO", {"6488.TWO"}},
        {"tx", {"TXF.TF"}},
        {"台積", {"2330.TW", "23301.TW"}},
        {"電", {"2330.TW", "2303.TW", "23301.TW"}},
        {"01", {"23301.TW"}},  // in a name only
        {"TW", {}},            // a suffix alone begins no code
        {"xyz", {}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Find(text), expected) << "'" << text << "'";
}

// Names with ASCII letters are searched without case: every place where the
// first letter stands, in either case, is a start to try.
class SymbolDatabaseLettersTest : public SymbolDatabaseTest {
protected:
    // Replaces the base SetUp, so that the extra rows are in the bundle before its one import.
    void SetUp() override {
        TestBundle bundle = TestBundle::Small();
        bundle.rows["symbols.tsv"].push_back("TW\t1\t0056.TW\t元大MsCi金融");
        bundle.rows["symbols.tsv"].push_back("TW\t1\t9001.TW\taAab-ETF");
        Open(bundle);
    }
};

TEST_F(SymbolDatabaseLettersTest, FindSymbolMatchesLettersInNamesWithoutCase) {
    using Codes = std::vector<std::string>;
    // In aAab-ETF the text aab fails at the first letter, where the name reads aAa, and fits from
    // the second. A search that gave up after the first start would miss it. The text etfx runs
    // past the end of the name and finds nothing.
    const std::pair<const char*, Codes> cases[] = {
        {"msci", {"0056.TW"}}, {"MSCI", {"0056.TW"}}, {"sCi金", {"0056.TW"}},
        {"大m", {"0056.TW"}},  {"aab", {"9001.TW"}},  {"AAB", {"9001.TW"}},
        {"ab-e", {"9001.TW"}}, {"f", {"9001.TW"}},    {"aAab-ETF", {"9001.TW"}},
        {"b-etf!", {}},        {"etfx", {}},          {"aaa", {"9001.TW"}},
        {"aba", {}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Find(text), expected) << "'" << text << "'";
}

TEST_F(SymbolDatabaseTest, FindSymbolAlwaysSetsBothOutputs) {
    SymbolInfo* infos = reinterpret_cast<SymbolInfo*>(1);
    int count = -1;
    EDBFindSymbol(nullptr, &infos, &count, 1);
    EXPECT_EQ(infos, nullptr);
    EXPECT_EQ(count, 0);
    EDBFindSymbol("2330", &infos, nullptr, 1);  // no count to report into: nothing handed out
    EXPECT_EQ(infos, nullptr);

    // Destroying the manager closes its library, after which a search has to report zero matches
    // and a null array.
    m_mgr.reset();  // no library open any more
    EXPECT_EQ(Find("2330"), std::vector<std::string>{});
}

// A code without an answer leaves no gap: 2330.TW is asked third but returned second, so positions
// in the result do not line up with positions in the request.
TEST_F(SymbolDatabaseTest, GetSymbolInfosAnswersFromTheOpenSet) {
    SymbolInfo* infos = nullptr;
    int count = 0;
    EXPECT_EQ(EDBGetSymbolInfos("2454.TW,600519.SH,2330.TW", &infos, &count), 1);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(infos[0].szCode, "2454.TW");
    EXPECT_STREQ(infos[1].szCode, "2330.TW");
    delete[] infos;
}

}  // namespace
