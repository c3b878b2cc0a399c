// Opening the symbol library on a 200,000-symbol database (Init) and
// re-reading it (UpdateKtSymbolList), each against a bare SQLite scan of the
// same symbols; the integrity digest's share; one search over all symbols.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>
#include <stdexcept>
#include <string>

#include "platform/terminal/ContentDigest.h"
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

// The floor any start-up is measured against: one plain SQLite scan of the
// set's symbols into an array of records, nothing else.
std::size_t BareScan(const std::filesystem::path& database) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        throw std::runtime_error("cannot open the database");
    }
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT exchange_id, code, name FROM symbols WHERE market_set = 'TW' ORDER BY position", -1,
                       &statement, nullptr);
    std::vector<SymbolInfo> symbols;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        SymbolInfo& info = symbols.emplace_back();
        std::memset(&info, 0, sizeof info);
        info.nExchID = static_cast<std::int16_t>(sqlite3_column_int(statement, 0));
        std::memcpy(info.szCode, sqlite3_column_text(statement, 1),
                    std::min<std::size_t>(sqlite3_column_bytes(statement, 1), sizeof info.szCode - 1));
        std::memcpy(info.szName, sqlite3_column_text(statement, 2),
                    std::min<std::size_t>(sqlite3_column_bytes(statement, 2), sizeof info.szName - 1));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return symbols.size();
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

double TimeBareScan() {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(BareScan(terminal::SymbolDatabasePath(Database().Folder())));
    return Seconds(std::chrono::steady_clock::now() - start);
}

void BM_BareScan(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(BareScan(terminal::SymbolDatabasePath(Database().Folder())));
}
BENCHMARK(BM_BareScan)->Unit(benchmark::kMillisecond);

// Times each call by hand, with a bare scan before each one (not counted),
// and reports the calls' time as a multiple of the scans' time
// ("x_bare_scan", measured under the same load); the goal is at most 1.5.
template <class Call>
void TimeAgainstBareScan(benchmark::State& state, Call call) {
    double total = 0;
    double bare = 0;
    for (auto _ : state) {
        bare += TimeBareScan();
        const auto start = std::chrono::steady_clock::now();
        if (!call()) state.SkipWithError("the call failed");
        const double seconds = Seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    if (bare > 0) state.counters["x_bare_scan"] = total / bare;
}

void BM_Init(benchmark::State& state) {
    const std::string folder = Database().Folder().string();
    TimeAgainstBareScan(state, [&] {
        CKtSymbolListMgr mgr;
        return mgr.Init(folder.c_str(), 0, 1, 0, nullptr, 0, 0) != 0;
    });
}
BENCHMARK(BM_Init)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_Update(benchmark::State& state) {
    CKtSymbolListMgr mgr;
    if (!mgr.Init(Database().Folder().c_str(), 0, 1, 0, nullptr, 0, 0)) state.SkipWithError("Init failed");
    TimeAgainstBareScan(state, [&] { return mgr.UpdateKtSymbolList() != 0; });
}
BENCHMARK(BM_Update)->Unit(benchmark::kMillisecond)->UseManualTime();

// The integrity check's share of a start-up: the digest of every value of
// the set's symbols, as the reader computes it while reading.
void BM_ContentDigest(benchmark::State& state) {
    CKtSymbolListMgr mgr;
    if (!mgr.Init(Database().Folder().c_str(), 0, 1, 0, nullptr, 0, 0)) state.SkipWithError("Init failed");
    SymbolInfo* infos = nullptr;
    int count = 0;
    mgr.GetAllSymbolInfos(&infos, &count);
    for (auto _ : state) {
        terminal::ContentDigest digest;
        for (int i = 0; i < count; ++i) {
            digest.Add(static_cast<long long>(infos[i].nExchID));
            digest.Add(SymbolCode(infos[i]));
            digest.Add(SymbolName(infos[i]));
        }
        benchmark::DoNotOptimize(digest.Value());
    }
    delete[] infos;
}
BENCHMARK(BM_ContentDigest)->Unit(benchmark::kMillisecond);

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
