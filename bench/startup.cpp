// Opening the symbol library on a 200,000-symbol database (Init), re-reading
// it (UpdateKtSymbolList), and one search over all its symbols.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "terminal/KtSymbolListMgr.h"
#include "terminal/SymbolDatabase.h"
#include "terminal/SymbolStore.h"

namespace {

constexpr int kSymbols = 200000;

// The database is generated once per process in a temporary folder.
class LargeDatabase {
public:
    LargeDatabase() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sheetport-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        m_folder = pattern;
        std::string error;
        if (!terminal::WriteSymbolData(terminal::SymbolDatabasePath(m_folder), Data(), error)) {
            throw std::runtime_error(error);
        }
    }
    ~LargeDatabase() {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    const std::filesystem::path& Folder() const { return m_folder; }

private:
    static terminal::SymbolData Data() {
        terminal::SymbolData data;
        terminal::MarketSetData& tw = data.sets[terminal::kMarketSetTW];
        tw.exchanges = {{1, "TW", "臺灣證券交易所", true}, {2, "TWO", "證券櫃檯買賣中心", false}};
        for (int i = 0; i < kSymbols; ++i) {
            const bool otc = i % 4 == 3;
            tw.symbols.push_back({static_cast<std::int16_t>(otc ? 2 : 1),
                                  std::to_string(100000 + i) + (otc ? ".TWO" : ".TW"), "上市股票" + std::to_string(i)});
        }
        terminal::MarketRow market{"TSE", "上市", {}};
        for (int g = 0; g < 40; ++g) {
            terminal::GroupRow group{"G" + std::to_string(g), "類股" + std::to_string(g), {}};
            for (int k = 0; k < 500; ++k) group.memberCodes.push_back(tw.symbols[g * 500 + k].code);
            market.groups.push_back(std::move(group));
        }
        tw.markets.push_back(std::move(market));
        return data;
    }

    std::filesystem::path m_folder;
};

const LargeDatabase& Database() {
    static const LargeDatabase database;
    return database;
}

void BM_Init(benchmark::State& state) {
    const std::string folder = Database().Folder().string();
    for (auto _ : state) {
        CKtSymbolListMgr mgr;
        if (!mgr.Init(folder.c_str(), 0, 1, 0, nullptr, 0, 0)) state.SkipWithError("Init failed");
    }
}
BENCHMARK(BM_Init)->Unit(benchmark::kMillisecond);

void BM_Update(benchmark::State& state) {
    CKtSymbolListMgr mgr;
    if (!mgr.Init(Database().Folder().c_str(), 0, 1, 0, nullptr, 0, 0)) state.SkipWithError("Init failed");
    for (auto _ : state) {
        if (!mgr.UpdateKtSymbolList()) state.SkipWithError("UpdateKtSymbolList failed");
    }
}
BENCHMARK(BM_Update)->Unit(benchmark::kMillisecond);

// EDBFindSymbol runs per keystroke in the search dialog.
void BM_FindSymbol(benchmark::State& state) {
    CKtSymbolListMgr mgr;
    if (!mgr.Init(Database().Folder().c_str(), 0, 1, 0, nullptr, 0, 0)) state.SkipWithError("Init failed");
    for (auto _ : state) {
        SymbolInfo* infos = nullptr;
        int count = 0;
        EDBFindSymbol("股票19999", &infos, &count, 1);
        benchmark::DoNotOptimize(count);
        delete[] infos;
    }
}
BENCHMARK(BM_FindSymbol)->Unit(benchmark::kMillisecond);

}  // namespace
