// A symbol library shaped as users have it, at any number of symbols (see
// bench/README.md): two exchanges, 20 markets, one group per 100 symbols
// whose members add up to the number of symbols (group G0000 holds 10,000,
// G0001 1,000, the others share the rest), and three user lists of 10,000
// entries with a subtitle every 1,000. Every 20th symbol's name holds "QX"
// and every 200th "QY", so that a search for them returns n/20 and n/200 rows.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "terminal/SymbolData.h"
#include "terminal/SymbolStore.h"

namespace bench_data {

constexpr int kSymbols = 200000;  // the size users have
constexpr int kMarkets = 20;
constexpr int kSymbolsPerGroup = 100;
constexpr int kBigGroup = 10000;   // members of G0000
constexpr int kSmallGroup = 1000;  // members of G0001
constexpr int kUserLists = 3;
constexpr int kListEntries = 10000;

// The library's size for the symbol page's benchmarks: kSymbols, or the
// number in SHEETPORT_BENCH_SYMBOLS (e.g. 1000000).
inline int SymbolCount() {
    const char* text = std::getenv("SHEETPORT_BENCH_SYMBOLS");
    const int n = text ? std::atoi(text) : 0;
    return n >= 20000 ? n : kSymbols;
}

inline std::string CodeOf(int i) { return std::to_string(100000 + i) + (i % 2 ? ".TWO" : ".TW"); }

inline std::string NameOf(int i) {
    std::string name = "商品" + std::to_string(i);
    if (i % 20 == 0) name += "QX";
    if (i % 200 == 0) name += "QY";
    return name;
}

inline std::string GroupIdOf(int index) {
    char id[16];
    std::snprintf(id, sizeof id, "G%04d", index);
    return id;
}

// The TW set of n symbols (n >= 20,000).
inline terminal::MarketSetData MakeSet(int n) {
    terminal::MarketSetData tw;
    tw.exchanges = {{1, "TW", "上市", true}, {2, "TWO", "上櫃", false}};
    tw.symbols.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) tw.symbols.push_back({static_cast<std::int16_t>(i % 2 ? 2 : 1), CodeOf(i), NameOf(i)});
    const int groups = n / kSymbolsPerGroup;
    const int groupsPerMarket = groups / kMarkets;
    // Members of the other groups: consecutive symbols from 11,000 on, so
    // that all members together number n (the last group takes the rest).
    const int others = groups - 2;
    const int rest = n - kBigGroup - kSmallGroup;
    int next = kBigGroup + kSmallGroup;
    for (int m = 0; m < kMarkets; ++m) {
        terminal::MarketRow market{"M" + std::to_string(m), "市場" + std::to_string(m), {}};
        for (int g = 0; g < groupsPerMarket; ++g) {
            const int index = m * groupsPerMarket + g;
            terminal::GroupRow group{GroupIdOf(index), "類別" + std::to_string(index), {}};
            int first = next, count = 0;
            if (index == 0) {
                first = 0;
                count = kBigGroup;
            } else if (index == 1) {
                first = kBigGroup;
                count = kSmallGroup;
            } else {
                count = index == groups - 1 ? n - next : rest / others;
                next += count;
            }
            group.memberCodes.reserve(static_cast<std::size_t>(count));
            for (int i = first; i < first + count; ++i) group.memberCodes.push_back(CodeOf(i % n));
            market.groups.push_back(std::move(group));
        }
        tw.markets.push_back(std::move(market));
    }
    for (int l = 0; l < kUserLists; ++l) {
        std::string entries;
        for (int i = 0; i < kListEntries; ++i) {
            if (!entries.empty()) entries += ',';
            if (i % 1000 == 0) entries += "段" + std::to_string(i / 1000) + ":,";
            entries += CodeOf((n / 4 * l + i) % n);
        }
        tw.userLists.push_back({"L" + std::to_string(l), "清單" + std::to_string(l), entries});
    }
    return tw;
}

inline terminal::SymbolData MakeLibrary(int n = kSymbols) {
    terminal::SymbolData data;
    data.sets[terminal::kMarketSetTW] = MakeSet(n);
    return data;
}

// A library of n symbols written as a symbol database into a new temporary
// folder, removed again with the object.
class LibraryFolder {
public:
    explicit LibraryFolder(int n = kSymbols) {
        std::string pattern = (std::filesystem::temp_directory_path() / "sheetport-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        m_folder = pattern;
        std::string error;
        if (!terminal::WriteSymbolData(terminal::SymbolDatabasePath(m_folder), MakeLibrary(n), error)) {
            throw std::runtime_error("cannot write the bench library: " + error);
        }
    }
    ~LibraryFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    LibraryFolder(const LibraryFolder&) = delete;
    LibraryFolder& operator=(const LibraryFolder&) = delete;
    const std::filesystem::path& Folder() const { return m_folder; }
    std::filesystem::path Database() const { return terminal::SymbolDatabasePath(m_folder); }

private:
    std::filesystem::path m_folder;
};

}  // namespace bench_data
