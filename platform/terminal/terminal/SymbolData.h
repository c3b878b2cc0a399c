// The symbol data of the two market sets as plain rows, in database order:
// what a data bundle holds, what the symbol database stores and what the
// symbol library builds its catalog from. Texts are UTF-8 as stored.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace terminal {

// The market sets, numbered by the symbol library's market flag.
constexpr int kMarketSetTW = 0;
constexpr int kMarketSetCN = 1;
constexpr int kMarketSetCount = 2;

// "TW" or "CN"; the set number for a name, or -1 for any other text.
std::string_view MarketSetName(int set);
int MarketSetFromName(std::string_view name);

// Limits of the stored texts, in bytes. Each fits the fixed field of the
// record that later carries it (SymbolInfo, GroupInfo, CSymbolList).
constexpr std::size_t kMaxExchangeSuffixBytes = 8;
constexpr std::size_t kMaxCodeBytes = 39;
constexpr std::size_t kMaxSymbolNameBytes = 50;
constexpr std::size_t kMaxGroupIdBytes = 16;
constexpr std::size_t kMaxGroupNameBytes = 52;
constexpr std::size_t kMaxListIdBytes = 36;
constexpr std::size_t kMaxListNameBytes = 64;
constexpr std::size_t kMaxCaptionBytes = 30;

struct ExchangeRow {
    std::int16_t id = 0;
    std::string suffix;  // the exchange part of its codes, e.g. "TW"
    std::string name;
    bool isDefault = false;
    bool operator==(const ExchangeRow&) const = default;
};

struct SymbolRow {
    std::int16_t exchangeId = 0;
    std::string code;  // symbol part "." suffix
    std::string name;
    bool operator==(const SymbolRow&) const = default;
};

struct GroupRow {
    std::string id;
    std::string name;
    std::vector<std::string> memberCodes;  // display order
    bool operator==(const GroupRow&) const = default;
};

struct MarketRow {
    std::string id;
    std::string name;
    std::vector<GroupRow> groups;  // display order
    bool operator==(const MarketRow&) const = default;
};

struct UserListRow {
    std::string id;
    std::string name;
    std::string entries;  // an id text: codes and "caption:" subtitles joined by ","
    bool operator==(const UserListRow&) const = default;
};

struct MarketSetData {
    std::vector<ExchangeRow> exchanges;
    std::vector<SymbolRow> symbols;  // database order
    std::vector<MarketRow> markets;  // display order
    std::vector<UserListRow> userLists;
    bool operator==(const MarketSetData&) const = default;

    // A set without symbols is absent from the database: nothing can open it.
    bool IsEmpty() const { return symbols.empty(); }
    std::size_t GroupCount() const;
};

struct SymbolData {
    std::array<MarketSetData, kMarketSetCount> sets;  // indexed by market flag
    bool operator==(const SymbolData&) const = default;
};

}  // namespace terminal
