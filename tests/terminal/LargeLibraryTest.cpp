// A symbol library of 200,000 symbols opens and answers lookups.
#include "terminal/BundleFixture.h"
#include "terminal/KtSymbolListMgr.h"
#include "terminal/SymbolDatabase.h"
#include "terminal/SymbolStore.h"

namespace {

constexpr int kSymbols = 200000;

// Codes run from 100000 to 299999, and one symbol in four goes to exchange 2 with the suffix .TWO:
// i = 3 gives 100003.TWO, while i = 199998 leaves remainder 2 and gives 299998.TW. The lookups in
// the test rest on this numbering.
terminal::SymbolData LargeData() {
    terminal::SymbolData data;
    terminal::MarketSetData& tw = data.sets[terminal::kMarketSetTW];
    tw.exchanges = {{1, "TW", "臺灣證券交易所", true}, {2, "TWO", "證券櫃檯買賣中心", false}};
    tw.symbols.reserve(kSymbols);
    for (int i = 0; i < kSymbols; ++i) {
        const bool otc = i % 4 == 3;
        tw.symbols.push_back({static_cast<std::int16_t>(otc ? 2 : 1), std::to_string(100000 + i) + (otc ? ".TWO" : ".TW"),
                              "股票" + std::to_string(i)});
    }
    terminal::MarketRow market{"TSE", "上市", {}};
    for (int g = 0; g < 10; ++g) {
        terminal::GroupRow group{"G" + std::to_string(g + 1), "類股" + std::to_string(g), {}};
        // The groups take consecutive runs of 100 symbols from the front of the list, so the last
        // one, G10, holds symbols 900 to 999.
        for (int k = 0; k < 100; ++k) group.memberCodes.push_back(tw.symbols[g * 100 + k].code);
        market.groups.push_back(std::move(group));
    }
    tw.markets.push_back(std::move(market));
    tw.userLists.push_back({"L1", "自選", "100000.TW,299998.TW"});
    return data;
}

TEST(LargeLibraryTest, TwoHundredThousandSymbolsOpenAndAnswer) {
    testing_support::TempFolder folder;
    std::string error;
    ASSERT_TRUE(terminal::WriteSymbolData(terminal::SymbolDatabasePath(folder.Path()), LargeData(), error)) << error;

    CKtSymbolListMgr mgr;
    ASSERT_EQ(mgr.Init(folder.Path().c_str(), 0, 1, 0, nullptr, 0, 0), 1);
    SymbolInfo info{};
    // A code without its suffix has to find the full one.
    ASSERT_EQ(mgr.GetSymbolInfo("299998", nullptr, 0, &info), 1);
    EXPECT_STREQ(info.szCode, "299998.TW");
    EXPECT_STREQ(info.szName, "股票199998");
    ASSERT_EQ(mgr.GetSymbolInfo("100003.TWO", nullptr, 0, &info), 1);
    EXPECT_EQ(info.nExchID, 2);

    SymbolInfo* found = nullptr;
    int count = 0;
    // The two name matches have the codes 129999 and 229999, outside the prefix range, so no
    // symbol is counted twice: 10 + 2.
    EDBFindSymbol("29999", &found, &count, 1);
    EXPECT_EQ(count, 12);  // the codes 299990 to 299999, and the names 股票29999 and 股票129999
    // The caller owns the returned array and frees it with delete[].
    delete[] found;

    SymbolInfo* all = nullptr;
    mgr.GetAllSymbolInfos(&all, &count);
    EXPECT_EQ(count, kSymbols);
    delete[] all;

    void* group = nullptr;
    mgr.GetGroupHandle(1, "G10", &group, 0);
    EXPECT_EQ(mgr.GetGroupSymbolCount(group), 100);
    EXPECT_EQ(mgr.UpdateKtSymbolList(), 1);
}

}  // namespace
