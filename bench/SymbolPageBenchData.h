// A large symbol library for the symbol page's benchmarks, written as a
// symbol database into a temporary data folder: 200,000 symbols over two
// exchanges, 20 markets of 100 groups (2,000 groups; group G0000 holds 10,000
// symbols, G0001 1,000, the others 95 each), and three user lists of 10,000
// entries. Every 20th symbol's name holds "QX" and every 200th "QY", so a
// search for them returns 10,000 and 1,000 rows.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "terminal/SymbolData.h"
#include "terminal/SymbolStore.h"

namespace bench_data {

constexpr int kSymbols = 200000;
constexpr int kMarkets = 20;
constexpr int kGroupsPerMarket = 100;

inline std::string CodeOf(int i) { return std::to_string(100000 + i) + (i % 2 ? ".TWO" : ".TW"); }

inline std::string NameOf(int i) {
    std::string name = "商品" + std::to_string(i);
    if (i % 20 == 0) name += "QX";
    if (i % 200 == 0) name += "QY";
    return name;
}

inline terminal::SymbolData MakeLibrary() {
    terminal::SymbolData data;
    terminal::MarketSetData& tw = data.sets[terminal::kMarketSetTW];
    tw.exchanges = {{1, "TW", "上市", true}, {2, "TWO", "上櫃", false}};
    tw.symbols.reserve(kSymbols);
    for (int i = 0; i < kSymbols; ++i) tw.symbols.push_back({static_cast<std::int16_t>(i % 2 ? 2 : 1), CodeOf(i), NameOf(i)});
    int next = 11000;
    for (int m = 0; m < kMarkets; ++m) {
        terminal::MarketRow market{"M" + std::to_string(m), "市場" + std::to_string(m), {}};
        for (int g = 0; g < kGroupsPerMarket; ++g) {
            const int index = m * kGroupsPerMarket + g;
            char id[8];
            std::snprintf(id, sizeof id, "G%04d", index);
            terminal::GroupRow group{id, "類別" + std::to_string(index), {}};
            if (index == 0) {
                for (int i = 0; i < 10000; ++i) group.memberCodes.push_back(CodeOf(i));
            } else if (index == 1) {
                for (int i = 0; i < 1000; ++i) group.memberCodes.push_back(CodeOf(10000 + i));
            } else {
                for (int i = 0; i < 95; ++i) group.memberCodes.push_back(CodeOf(next++ % kSymbols));
            }
            market.groups.push_back(std::move(group));
        }
        tw.markets.push_back(std::move(market));
    }
    for (int l = 0; l < 3; ++l) {
        std::string entries;
        for (int i = 0; i < 10000; ++i) {
            if (!entries.empty()) entries += ',';
            if (i % 1000 == 0) entries += "段" + std::to_string(i / 1000) + ":,";
            entries += CodeOf(50000 * l + i);
        }
        tw.userLists.push_back({"L" + std::to_string(l), "清單" + std::to_string(l), entries});
    }
    return data;
}

// Writes the library into a new temporary folder and returns the folder.
inline std::filesystem::path WriteLibrary() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sheetport-page-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string error;
    if (!terminal::WriteSymbolData(terminal::SymbolDatabasePath(folder), MakeLibrary(), error)) {
        throw std::runtime_error("cannot write the bench library: " + error);
    }
    return folder;
}

}  // namespace bench_data
