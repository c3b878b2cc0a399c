// Opening the symbol library (Init) and re-reading it (UpdateKtSymbolList)
// on libraries shaped as users have them (bench/UserLibrary.h) at 200,000
// and 1,000,000 symbols, each against a bare SQLite scan of every table they
// read, into plain records; the peak memory of an Init against the records'
// own size; the integrity digest's share; one search over all symbols.
// Before timing, each benchmark checks the library it opened against the
// generated rows, read the slow way through the library's public calls.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "UserLibrary.h"
#include "afx/Collections.h"
#include "platform/terminal/ContentDigest.h"
#include "symbols/SymbolList.h"
#include "terminal/GroupInfo.h"
#include "terminal/KtSymbolListMgr.h"
#include "terminal/SymbolDatabase.h"

// Bytes held through operator new, and the most held since the last reset:
// the memory a start-up builds its records in (SQLite's own page cache,
// taken with malloc, is not counted).
namespace {
std::size_t g_heldBytes = 0;
std::size_t g_peakBytes = 0;
void* Allocate(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    g_heldBytes += malloc_usable_size(p);
    g_peakBytes = std::max(g_peakBytes, g_heldBytes);
    return p;
}
void Release(void* p) noexcept {
    if (!p) return;
    g_heldBytes -= malloc_usable_size(p);
    std::free(p);
}
}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace {

const bench_data::LibraryFolder& Library(int n) {
    static std::map<int, std::unique_ptr<bench_data::LibraryFolder>> libraries;
    auto& library = libraries[n];
    if (!library) library = std::make_unique<bench_data::LibraryFolder>(n);
    return *library;
}

// What the records of a set take as plain data: one SymbolInfo per symbol,
// the bytes of every member code, group and list text.
std::size_t RecordBytes(const terminal::MarketSetData& set) {
    std::size_t bytes = set.symbols.size() * sizeof(SymbolInfo);
    for (const terminal::MarketRow& market : set.markets) {
        bytes += market.id.size() + market.name.size();
        for (const terminal::GroupRow& group : market.groups) {
            bytes += group.id.size() + group.name.size();
            for (const std::string& code : group.memberCodes) bytes += code.size();
        }
    }
    for (const terminal::UserListRow& list : set.userLists) bytes += list.id.size() + list.name.size() + list.entries.size();
    return bytes;
}

// The floor any start-up is measured against: one plain SQLite scan of
// every table a start-up reads, each row copied into a plain record.
struct BareRecords {
    std::vector<SymbolInfo> symbols;
    std::vector<std::string> texts;      // every other text read
    std::vector<std::uint32_t> members;  // every group's member positions, one group after another
    std::size_t Rows() const { return symbols.size() + texts.size() + members.size(); }
};

BareRecords BareScan(const std::filesystem::path& database) {
    sqlite3* db = nullptr;
    // One thread uses the connection, as the library's own: no locking of it.
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        throw std::runtime_error("cannot open the database");
    }
    BareRecords records;
    const auto scan = [&](const char* sql, auto row) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) throw std::runtime_error(sql);
        while (sqlite3_step(statement) == SQLITE_ROW) row(statement);
        sqlite3_finalize(statement);
    };
    const auto text = [](sqlite3_stmt* s, int column) {
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, column)),
                           static_cast<std::size_t>(sqlite3_column_bytes(s, column)));
    };
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    scan("SELECT digest, symbol_count FROM set_digests WHERE market_set = 'TW'", [](sqlite3_stmt*) {});
    scan("SELECT id, suffix, name, is_default FROM exchanges WHERE market_set = 'TW' ORDER BY position",
         [&](sqlite3_stmt* s) { records.texts.push_back(text(s, 1) + text(s, 2)); });
    records.symbols.reserve(1 << 20);
    scan("SELECT exchange_id, code, name FROM symbols WHERE market_set = 'TW' ORDER BY position", [&](sqlite3_stmt* s) {
        SymbolInfo& info = records.symbols.emplace_back();
        std::memset(&info, 0, sizeof info);
        info.nExchID = static_cast<std::int16_t>(sqlite3_column_int(s, 0));
        std::memcpy(info.szCode, sqlite3_column_text(s, 1),
                    std::min<std::size_t>(sqlite3_column_bytes(s, 1), sizeof info.szCode - 1));
        std::memcpy(info.szName, sqlite3_column_text(s, 2),
                    std::min<std::size_t>(sqlite3_column_bytes(s, 2), sizeof info.szName - 1));
    });
    scan("SELECT market_id, id, name FROM market_groups WHERE market_set = 'TW' ORDER BY market_id, position",
         [&](sqlite3_stmt* s) { records.texts.push_back(text(s, 1) + text(s, 2)); });
    scan("SELECT group_id, symbols FROM group_members WHERE market_set = 'TW' ORDER BY group_id", [&](sqlite3_stmt* s) {
        records.texts.push_back(text(s, 0));
        const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(s, 1));
        const std::size_t count = static_cast<std::size_t>(sqlite3_column_bytes(s, 1)) / 4;
        for (std::size_t k = 0; k < count; ++k, bytes += 4) {
            records.members.push_back(static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                                      static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24);
        }
    });
    scan("SELECT id, name, entries FROM user_lists WHERE market_set = 'TW' ORDER BY position",
         [&](sqlite3_stmt* s) { records.texts.push_back(text(s, 2)); });
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return records;
}

// The slow, obviously right check: every symbol, market, group member and
// user list entry the opened library answers equals the generated rows.
bool SameAsGenerated(CKtSymbolListMgr& mgr, const terminal::MarketSetData& set) {
    SymbolInfo* infos = nullptr;
    int count = 0;
    mgr.GetAllSymbolInfos(&infos, &count);
    const std::unique_ptr<SymbolInfo[]> owned(infos);
    if (count != static_cast<int>(set.symbols.size())) return false;
    for (int i = 0; i < count; ++i) {
        const terminal::SymbolRow& row = set.symbols[static_cast<std::size_t>(i)];
        if (infos[i].nExchID != row.exchangeId || SymbolCode(infos[i]) != row.code || SymbolName(infos[i]) != row.name) {
            return false;
        }
    }
    if (mgr.GetGroupCount(1, nullptr) != static_cast<int>(set.markets.size())) return false;
    for (const terminal::MarketRow& market : set.markets) {
        void* pMarket = nullptr;
        mgr.GetGroupHandle(1, market.id.c_str(), &pMarket, 0);
        if (mgr.GetGroupCount(1, pMarket) != static_cast<int>(market.groups.size())) return false;
        for (std::size_t g = 0; g < market.groups.size(); ++g) {
            GroupInfo info{};
            mgr.GetGroupInfo(1, pMarket, static_cast<int>(g), &info);
            if (market.groups[g].id != info.szID) return false;
            void* pGroup = nullptr;
            mgr.GetGroupHandle(1, info.szID, &pGroup, 0);
            const std::vector<std::string>& members = market.groups[g].memberCodes;
            if (mgr.GetGroupSymbolCount(pGroup) != static_cast<int>(members.size())) return false;
            for (std::size_t k = 0; k < members.size(); ++k) {
                SymbolInfo member{};
                if (!mgr.GetGroupSymbolInfo(pGroup, static_cast<int>(k), &member) || SymbolCode(member) != members[k]) {
                    return false;
                }
            }
        }
    }
    CPtrArray lists;
    if (mgr.GetSymbolList(lists, 1) != static_cast<int>(set.userLists.size())) return false;
    for (std::size_t l = 0; l < set.userLists.size(); ++l) {
        auto* list = static_cast<CSymbolList*>(lists[static_cast<INT_PTR>(l)]);
        if (std::string(list->GetIDText()->View()) != set.userLists[l].entries) return false;
    }
    return true;
}

const terminal::MarketSetData& Generated(int n) {
    static std::map<int, terminal::MarketSetData> sets;
    auto found = sets.find(n);
    if (found == sets.end()) found = sets.emplace(n, bench_data::MakeSet(n)).first;
    return found->second;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

double TimeBareScan(int n) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(BareScan(Library(n).Database()).Rows());
    return Seconds(std::chrono::steady_clock::now() - start);
}

// The bare scan's symbols and member positions against the generated rows
// (the members come ordered by group id).
bool BareSameAsGenerated(const BareRecords& records, const terminal::MarketSetData& set) {
    if (records.symbols.size() != set.symbols.size()) return false;
    std::unordered_map<std::string, std::uint32_t> positions;
    for (std::size_t i = 0; i < set.symbols.size(); ++i) {
        const terminal::SymbolRow& row = set.symbols[i];
        const SymbolInfo& info = records.symbols[i];
        if (info.nExchID != row.exchangeId || SymbolCode(info) != row.code || SymbolName(info) != row.name) return false;
        positions.emplace(row.code, static_cast<std::uint32_t>(i));
    }
    std::map<std::string, std::vector<std::uint32_t>> byGroup;
    for (const terminal::MarketRow& market : set.markets) {
        for (const terminal::GroupRow& group : market.groups) {
            for (const std::string& code : group.memberCodes) byGroup[group.id].push_back(positions.at(code));
        }
    }
    std::vector<std::uint32_t> members;
    for (const auto& [id, groupMembers] : byGroup) members.insert(members.end(), groupMembers.begin(), groupMembers.end());
    return members == records.members;
}

void BM_BareScanAllTables(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    if (!BareSameAsGenerated(BareScan(Library(n).Database()), Generated(n))) {
        state.SkipWithError("the bare scan read other rows than were generated");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(BareScan(Library(n).Database()).Rows());
    state.SetComplexityN(n);
}
BENCHMARK(BM_BareScanAllTables)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Times each call by hand, with a bare scan before each one (not counted),
// and reports the calls' time as a multiple of the scans' time
// ("x_bare_scan", measured under the same load); the goal is at most 1.3
// at 200,000 symbols and 1.5 at 1,000,000.
template <class Call>
void TimeAgainstBareScan(benchmark::State& state, int n, Call call) {
    double total = 0;
    double bare = 0;
    for (auto _ : state) {
        bare += TimeBareScan(n);
        const auto start = std::chrono::steady_clock::now();
        if (!call()) state.SkipWithError("the call failed");
        const double seconds = Seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    if (bare > 0) state.counters["x_bare_scan"] = total / bare;
    state.SetComplexityN(n);
}

// Opens the library of n symbols once and checks it; false (the benchmark
// fails) when it differs from what was generated.
bool OpenAndCheck(benchmark::State& state, CKtSymbolListMgr& mgr, int n) {
    if (!mgr.Init(Library(n).Folder().c_str(), 0, 1, 0, nullptr, 0, 0)) {
        state.SkipWithError("Init failed");
        return false;
    }
    if (!SameAsGenerated(mgr, Generated(n))) {
        state.SkipWithError("the opened library differs from the generated rows");
        return false;
    }
    return true;
}

void BM_Init(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string folder = Library(n).Folder().string();
    {
        CKtSymbolListMgr checked;
        if (!OpenAndCheck(state, checked, n)) return;
    }
    // The peak of one Init above what was held before it, against the
    // records' own size; the goal is at most 2.
    {
        const std::size_t before = g_heldBytes;
        g_peakBytes = before;
        CKtSymbolListMgr measured;
        measured.Init(folder.c_str(), 0, 1, 0, nullptr, 0, 0);
        state.counters["peak_x_records"] =
            static_cast<double>(g_peakBytes - before) / static_cast<double>(RecordBytes(Generated(n)));
    }
    TimeAgainstBareScan(state, n, [&] {
        CKtSymbolListMgr mgr;
        return mgr.Init(folder.c_str(), 0, 1, 0, nullptr, 0, 0) != 0;
    });
}
BENCHMARK(BM_Init)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_Update(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CKtSymbolListMgr mgr;
    if (!OpenAndCheck(state, mgr, n)) return;
    TimeAgainstBareScan(state, n, [&] { return mgr.UpdateKtSymbolList() != 0; });
    if (!SameAsGenerated(mgr, Generated(n))) state.SkipWithError("the re-read library differs from the generated rows");
}
BENCHMARK(BM_Update)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime();

// The integrity check's share of a start-up: the digest of every value of
// the set's symbols, as the reader computes it while reading.
void BM_ContentDigest(benchmark::State& state) {
    CKtSymbolListMgr mgr;
    if (!mgr.Init(Library(bench_data::kSymbols).Folder().c_str(), 0, 1, 0, nullptr, 0, 0)) state.SkipWithError("Init failed");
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

// EDBFindSymbol runs per keystroke in the search dialog; checked once
// against a scan of the generated names.
void BM_FindSymbol(benchmark::State& state) {
    const int n = bench_data::kSymbols;
    CKtSymbolListMgr mgr;
    if (!mgr.Init(Library(n).Folder().c_str(), 0, 1, 0, nullptr, 0, 0)) state.SkipWithError("Init failed");
    const char* text = "商品19999";
    std::vector<std::string> expected;
    for (const terminal::SymbolRow& row : Generated(n).symbols) {
        if (row.name.find(text) != std::string::npos || row.code.rfind(text, 0) == 0) {
            expected.push_back(row.code);
        }
    }
    {
        SymbolInfo* infos = nullptr;
        int count = 0;
        EDBFindSymbol(text, &infos, &count, 1);
        std::vector<std::string> found;
        for (int i = 0; i < count; ++i) found.emplace_back(SymbolCode(infos[i]));
        delete[] infos;
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        if (found != expected) state.SkipWithError("the search found other symbols than a scan of the names");
    }
    for (auto _ : state) {
        SymbolInfo* infos = nullptr;
        int count = 0;
        EDBFindSymbol(text, &infos, &count, 1);
        benchmark::DoNotOptimize(count);
        delete[] infos;
    }
}
BENCHMARK(BM_FindSymbol)->Unit(benchmark::kMillisecond);

}  // namespace
