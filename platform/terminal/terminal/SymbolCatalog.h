// The symbol data of one market set, read once and then only queried: the
// exchanges, every symbol in database order with an index by exact code, and
// the markets, groups and user lists the symbol library serves. The symbol
// database functions answer from the catalog currently in use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/SymbolInfo.h"

namespace terminal {

struct ExchangeRecord {
    std::int16_t id = 0;
    std::string suffix;  // the code's exchange part, e.g. "TW"
    std::string name;
    bool isDefault = false;
};

// A group of a market, or (with no parent) a market. Members are symbols of
// the catalog, held as their indexes: 4 bytes a member instead of a code.
struct GroupRecord {
    std::string id;
    std::string name;
    std::vector<std::uint32_t> members;    // indexes into SymbolCatalog::Symbols(), in order
    std::vector<std::size_t> childGroups;  // indexes into SymbolCatalog::Groups(), in order
};

struct UserListRecord {
    std::string id;
    std::string name;
    std::string idText;  // entries as an id text, subtitles with their ":"
};

class SymbolCatalog {
public:
    void AddExchange(ExchangeRecord exchange);
    // Makes room for count symbols in advance (large sets load faster).
    void ReserveSymbols(std::size_t count);
    // Appends a symbol in database order; the first symbol of a code wins lookups.
    void AddSymbol(std::int16_t exchangeId, std::string_view code, std::string_view name);
    // The quick way for many symbols: append them all, then index them in
    // one pass. FindCode does not see appended symbols before IndexSymbols.
    void AppendSymbol(std::int16_t exchangeId, std::string_view code, std::string_view name);
    void IndexSymbols();
    // Adds a market (parent < 0) or a group of the market at index parent; returns its index.
    std::size_t AddGroup(GroupRecord group, long parent = -1);
    // Adds a market with its groups; the market's own members are those of
    // its groups, in group order, each symbol once.
    void AddMarket(GroupRecord market, std::vector<GroupRecord> groups);
    void AddUserList(UserListRecord list);

    const std::vector<ExchangeRecord>& Exchanges() const { return m_exchanges; }
    const std::vector<SymbolInfo>& Symbols() const { return m_symbols; }
    const std::vector<GroupRecord>& Groups() const { return m_groups; }
    const std::vector<std::size_t>& Markets() const { return m_markets; }
    const std::vector<UserListRecord>& UserLists() const { return m_userLists; }

    // The first symbol whose code equals code exactly, or null.
    const SymbolInfo* FindCode(std::string_view code) const;
    // The index in Symbols() of FindCode's answer; -1 when none.
    long FindCodeIndex(std::string_view code) const;
    // FindCodeIndex for many codes at once, answers in order: the table and
    // the records are fetched a few codes ahead, so that the misses of a
    // large catalog overlap instead of adding up.
    std::vector<long> FindCodeIndexes(const std::vector<std::string_view>& codes) const;
    // A market or group by id (markets first, then groups in order), or null.
    const GroupRecord* FindGroup(std::string_view id) const;
    const ExchangeRecord* FindExchange(std::int16_t id) const;
    const ExchangeRecord* DefaultExchange() const;

private:
    long FindCodeIndex(std::string_view code, std::uint64_t hash) const;
    void IndexSymbol(std::size_t index, std::uint64_t hash);
    void GrowCodeIndex(std::size_t symbols);

    std::vector<ExchangeRecord> m_exchanges;
    std::vector<SymbolInfo> m_symbols;  // database order
    // Open addressing over m_symbols, at most half full, the size a power
    // of two. A slot holds index + 1 of the first symbol of a code (0: free)
    // in its low half and the code's hash in its high half, so that a probe
    // reads a record only when the hashes agree.
    std::vector<std::uint64_t> m_codeSlots;
    std::size_t m_indexed = 0;           // symbols before this index are in m_codeSlots
    std::vector<GroupRecord> m_groups;   // markets and groups
    std::vector<std::size_t> m_markets;  // indexes of the markets, in order
    std::vector<UserListRecord> m_userLists;
};

// The catalog the symbol database functions answer from; null when no symbol
// library is open. The symbol library installs it; tests may install their own.
std::shared_ptr<const SymbolCatalog> CurrentSymbolCatalog();
void SetCurrentSymbolCatalog(std::shared_ptr<const SymbolCatalog> catalog);

}  // namespace terminal
