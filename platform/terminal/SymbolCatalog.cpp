/*
 * Keeps the symbols, exchanges, groups and user lists of a catalog in memory and answers lookups
 * on them. Symbols and groups sit in vectors and refer to each other by index, which stays valid
 * as the vectors grow. One shared slot holds the current catalog.
 */
#include "terminal/SymbolCatalog.h"

#include <cstring>

namespace terminal {

namespace {
std::shared_ptr<const SymbolCatalog>& CurrentCatalogSlot() {
    static std::shared_ptr<const SymbolCatalog> current;
    return current;
}
}  // namespace

// Returns a shared copy, so a caller's catalog stays alive after the slot is given another one.
std::shared_ptr<const SymbolCatalog> CurrentSymbolCatalog() { return CurrentCatalogSlot(); }

void SetCurrentSymbolCatalog(std::shared_ptr<const SymbolCatalog> catalog) {
    CurrentCatalogSlot() = std::move(catalog);
}

void SymbolCatalog::AddExchange(ExchangeRecord exchange) { m_exchanges.push_back(std::move(exchange)); }

void SymbolCatalog::ReserveSymbols(std::size_t count) {
    m_symbols.reserve(count);
    m_byCode.reserve(count);
}

void SymbolCatalog::AddSymbol(std::int16_t exchangeId, std::string_view code, std::string_view name) {
    SymbolInfo info;
    std::memset(&info, 0, sizeof info);
    info.nExchID = exchangeId;
    SetSymbolCode(info, code);
    SetSymbolName(info, name);
    // The key is the code as stored in the record. For a duplicate code the first symbol stays the
    // one found, though both are in m_symbols.
    m_byCode.try_emplace(std::string(SymbolCode(info)), m_symbols.size());
    m_symbols.push_back(info);
}

// A negative parent makes a market; otherwise parent is the index an earlier call returned. If a
// market gets index 0, its groups are added with parent 0.
std::size_t SymbolCatalog::AddGroup(GroupRecord group, long parent) {
    const std::size_t index = m_groups.size();
    m_groups.push_back(std::move(group));
    if (parent < 0) {
        m_markets.push_back(index);
    } else {
        m_groups.at(static_cast<std::size_t>(parent)).childGroups.push_back(index);
    }
    return index;
}

void SymbolCatalog::AddUserList(UserListRecord list) { m_userLists.push_back(std::move(list)); }

const SymbolInfo* SymbolCatalog::FindCode(std::string_view code) const {
    auto it = m_byCode.find(std::string(code));
    // The pointer is into m_symbols, so it holds only until that vector reallocates.
    return it == m_byCode.end() ? nullptr : &m_symbols[it->second];
}

const GroupRecord* SymbolCatalog::FindGroup(std::string_view id) const {
    // Markets are searched first, so a market wins over a group with the same id.
    for (std::size_t market : m_markets) {
        if (m_groups[market].id == id) return &m_groups[market];
    }
    for (const GroupRecord& group : m_groups) {
        if (group.id == id) return &group;
    }
    return nullptr;
}

const ExchangeRecord* SymbolCatalog::FindExchange(std::int16_t id) const {
    for (const ExchangeRecord& exchange : m_exchanges) {
        if (exchange.id == id) return &exchange;
    }
    return nullptr;
}

const ExchangeRecord* SymbolCatalog::DefaultExchange() const {
    for (const ExchangeRecord& exchange : m_exchanges) {
        if (exchange.isDefault) return &exchange;
    }
    return nullptr;
}

}  // namespace terminal
