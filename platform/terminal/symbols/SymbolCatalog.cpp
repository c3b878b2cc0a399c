/*
 * Holds the exchanges, symbols, groups and user lists of a market set in memory and finds symbols
 * by code through an open-addressing hash table. Symbols live in one vector, and the table, the
 * groups and the lookups refer to them by position. AppendSymbol only stores a record, so
 * IndexSymbols has to run before the code lookups can find it; AddSymbol does both. One shared
 * slot holds the catalog that is current for the process.
 */
#include "terminal/SymbolCatalog.h"

#include <cstring>

#include "ContentDigest.h"

namespace terminal {

namespace {
// Never destroyed: a library object may still remove its catalog while the
// process exits (a product library freeing its server as it is unloaded).
std::shared_ptr<const SymbolCatalog>& CurrentCatalogSlot() {
    static auto* current = new std::shared_ptr<const SymbolCatalog>();
    return *current;
}
}  // namespace

std::shared_ptr<const SymbolCatalog> CurrentSymbolCatalog() { return CurrentCatalogSlot(); }

// Replacing the slot drops only its own reference; whoever took the earlier catalog from
// CurrentSymbolCatalog keeps it alive.
void SetCurrentSymbolCatalog(std::shared_ptr<const SymbolCatalog> catalog) { CurrentCatalogSlot() = std::move(catalog); }

void SymbolCatalog::AddExchange(ExchangeRecord exchange) { m_exchanges.push_back(std::move(exchange)); }

void SymbolCatalog::ReserveSymbols(std::size_t count) { m_symbols.reserve(count); }

namespace {
// A slot packs the upper 32 bits of the hash with the symbol's position plus one in the lower 32,
// so position + 1 must fit in 32 bits. Hash 0x1234567800000005 for symbol 0 is stored as
// 0x1234567800000001.
constexpr std::uint64_t kIndexMask = 0xFFFFFFFFull;
std::uint64_t HashTag(std::uint64_t hash) { return hash & ~kIndexMask; }
}  // namespace

void SymbolCatalog::AppendSymbol(std::int16_t exchangeId, std::string_view code, std::string_view name) {
    SymbolInfo& info = m_symbols.emplace_back();  // value-initialised: all zero
    info.nExchID = exchangeId;
    SetSymbolCode(info, code);
    SetSymbolName(info, name);
}

void SymbolCatalog::AddSymbol(std::int16_t exchangeId, std::string_view code, std::string_view name) {
    AppendSymbol(exchangeId, code, name);
    IndexSymbols();
}

void SymbolCatalog::IndexSymbols() {
    // The table is kept at most half full, so every probe reaches an empty slot and ends. Without
    // symbols it may stay empty; the mask then wraps around, but the loop touches no slot.
    if (m_symbols.size() * 2 > m_codeSlots.size()) GrowCodeIndex(m_symbols.size());
    // The slots are read in random order: each one is fetched a few symbols
    // ahead, so that the misses overlap instead of adding up.
    constexpr std::size_t kAhead = 8;
    const std::size_t mask = m_codeSlots.size() - 1;
    std::uint64_t hashes[kAhead];
    // Must be read after GrowCodeIndex, which sets m_indexed to 0 so that all symbols enter the
    // new table again.
    const std::size_t first = m_indexed;
    const std::size_t end = m_symbols.size();
    for (std::size_t i = first; i < end + kAhead; ++i) {
        // This has to come before the new hash is stored, because symbols i - 8 and i share a ring
        // cell. The 8 extra rounds drain the ring: with 3 symbols from 0, they are entered at i =
        // 8, 9 and 10.
        if (i >= first + kAhead) IndexSymbol(i - kAhead, hashes[(i - kAhead) % kAhead]);
        if (i < end) {
            const std::uint64_t hash = ContentDigest::Of(SymbolCode(m_symbols[i]));
            hashes[i % kAhead] = hash;
            __builtin_prefetch(&m_codeSlots[hash & mask]);
        }
    }
    m_indexed = end;
}

// Walks from the hash's home slot to the first empty one. A repeated code gets no slot of its own,
// though its record stays in m_symbols and can still be reached by position.
void SymbolCatalog::IndexSymbol(std::size_t index, std::uint64_t hash) {
    const std::string_view code = SymbolCode(m_symbols[index]);
    const std::size_t mask = m_codeSlots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint64_t held = m_codeSlots[slot];
        if (held == 0) {
            m_codeSlots[slot] = HashTag(hash) | static_cast<std::uint64_t>(index + 1);
            return;
        }
        // The first symbol of a code wins.
        if (HashTag(held) == HashTag(hash) && SymbolCode(m_symbols[(held & kIndexMask) - 1]) == code) return;
    }
}

void SymbolCatalog::GrowCodeIndex(std::size_t symbols) {
    // The size stays a power of two so that size - 1 works as a bit mask: 100 symbols need 200
    // slots and get 256.
    std::size_t size = 16;
    while (size < symbols * 2) size *= 2;
    m_codeSlots.assign(size, 0);
    m_indexed = 0;
}

std::size_t SymbolCatalog::AddGroup(GroupRecord group, long parent) {
    const std::size_t index = m_groups.size();
    m_groups.push_back(std::move(group));
    if (parent < 0) {
        m_markets.push_back(index);
    } else {
        // The parent is looked up after the push_back, which may have moved the records in
        // m_groups.
        m_groups.at(static_cast<std::size_t>(parent)).childGroups.push_back(index);
    }
    return index;
}

// Builds the market's member list as the union of its groups' members, in order of first
// appearance: groups {2, 0} and {0, 5} give {2, 0, 5}. Members the caller put in market are
// discarded. Positions beyond m_symbols are left out, so the symbols must be appended first.
void SymbolCatalog::AddMarket(GroupRecord market, std::vector<GroupRecord> groups) {
    std::vector<bool> inMarket(m_symbols.size());  // by symbol index
    market.members.clear();
    for (const GroupRecord& group : groups) {
        for (const std::uint32_t symbol : group.members) {
            if (symbol < inMarket.size() && !inMarket[symbol]) {
                inMarket[symbol] = true;
                market.members.push_back(symbol);
            }
        }
    }
    // The market goes in before its groups because they need its position as their parent.
    const std::size_t index = AddGroup(std::move(market));
    m_groups.reserve(m_groups.size() + groups.size());
    for (GroupRecord& group : groups) AddGroup(std::move(group), static_cast<long>(index));
}

void SymbolCatalog::AddUserList(UserListRecord list) { m_userLists.push_back(std::move(list)); }

// The pointer leads into m_symbols and is valid only until that vector reallocates.
const SymbolInfo* SymbolCatalog::FindCode(std::string_view code) const {
    const long index = FindCodeIndex(code);
    return index < 0 ? nullptr : &m_symbols[static_cast<std::size_t>(index)];
}

long SymbolCatalog::FindCodeIndex(std::string_view code) const {
    // Without slots the mask would wrap around and the probe would read outside the table.
    if (m_codeSlots.empty()) return -1;
    return FindCodeIndex(code, ContentDigest::Of(code));
}

std::vector<long> SymbolCatalog::FindCodeIndexes(const std::vector<std::string_view>& codes) const {
    std::vector<long> found(codes.size(), -1);
    if (m_codeSlots.empty()) return found;
    // Three steps per code, kAhead codes apart: hash and fetch its first
    // slot; read the slot and fetch the record it names; look it up.
    constexpr std::size_t kAhead = 8;
    // A hash written in round i is last read in round i + 16, after that round has stored its own,
    // so 17 cells are needed; with 16 it would be overwritten just before use.
    constexpr std::size_t kRing = 2 * kAhead + 1;
    std::uint64_t hashes[kRing];
    const std::size_t mask = m_codeSlots.size() - 1;
    const std::size_t n = codes.size();
    for (std::size_t i = 0; i < n + 2 * kAhead; ++i) {
        if (i < n) {
            hashes[i % kRing] = ContentDigest::Of(codes[i]);
            __builtin_prefetch(&m_codeSlots[hashes[i % kRing] & mask]);
        }
        if (i >= kAhead && i - kAhead < n) {
            const std::uint64_t hash = hashes[(i - kAhead) % kRing];
            const std::uint64_t held = m_codeSlots[hash & mask];
            // Only the first slot is looked at here. If the code sits further along the probe, the
            // lookup still finds it, just without the early fetch.
            if (held != 0 && HashTag(held) == HashTag(hash)) __builtin_prefetch(&m_symbols[(held & kIndexMask) - 1]);
        }
        if (i >= 2 * kAhead) {
            const std::size_t j = i - 2 * kAhead;
            found[j] = FindCodeIndex(codes[j], hashes[j % kRing]);
        }
    }
    return found;
}

// Requires a non-empty table. Equal tags are only a hint, so the full code is compared, byte for
// byte and with case, before a position is returned.
long SymbolCatalog::FindCodeIndex(std::string_view code, std::uint64_t hash) const {
    const std::size_t mask = m_codeSlots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint64_t held = m_codeSlots[slot];
        if (held == 0) return -1;
        if (HashTag(held) != HashTag(hash)) continue;  // no need to read the record
        const std::size_t index = (held & kIndexMask) - 1;
        if (SymbolCode(m_symbols[index]) == code) return static_cast<long>(index);
    }
}

const GroupRecord* SymbolCatalog::FindGroup(std::string_view id) const {
    // Markets are searched first, so a market wins over a group with the same id even if that
    // group was added earlier.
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

// The first exchange marked as default wins; null means none is marked, and callers have to check
// for it.
const ExchangeRecord* SymbolCatalog::DefaultExchange() const {
    for (const ExchangeRecord& exchange : m_exchanges) {
        if (exchange.isDefault) return &exchange;
    }
    return nullptr;
}

}  // namespace terminal
