#include "ui/selection/SymbolCodeIndex.h"

#include <functional>

#include "symbols/IDList.h"
#include "symbols/IDText.h"

namespace {
constexpr std::uint64_t kEntryMask = 0xFFFFFFFFull;
std::uint64_t HashOf(std::string_view code) { return std::hash<std::string_view>{}(code)*0x9E3779B97F4A7C15ull; }
// The slot comes from the hash's high bits, the tag from its low ones.
std::uint64_t Tag(std::uint64_t hash) { return hash << 32; }
}  // namespace

std::size_t SymbolCodeIndex::FirstSlot(std::uint64_t hash) const { return (hash >> 20) & m_mask; }

void SymbolCodeIndex::Insert(int nEntry, std::uint64_t hash) {
    const std::string_view code = m_codes[static_cast<std::size_t>(nEntry)];
    for (std::size_t slot = FirstSlot(hash);; slot = (slot + 1) & m_mask) {
        const std::uint64_t held = m_slots[slot];
        if (held == 0) {
            m_slots[slot] = Tag(hash) | static_cast<std::uint64_t>(nEntry + 1);
            return;
        }
        // The first entry of a code stays.
        if ((held & ~kEntryMask) == Tag(hash) && m_codes[(held & kEntryMask) - 1] == code) return;
    }
}

void SymbolCodeIndex::Build(CIDList& list) {
    const int nEntries = list.GetEntryCount();
    m_codes.assign(static_cast<std::size_t>(nEntries), {});
    std::size_t size = 16;
    while (size < 2 * static_cast<std::size_t>(nEntries)) size *= 2;
    m_slots.assign(size, 0);
    m_mask = size - 1;
    // Entries are inserted in order, each a few entries after its slot was
    // fetched, so that the misses of a large table overlap.
    constexpr int kAhead = 8;
    std::uint64_t hashes[kAhead] = {};
    for (int i = 0; i < nEntries + kAhead; ++i) {
        if (i >= kAhead && !m_codes[static_cast<std::size_t>(i - kAhead)].empty())
            Insert(i - kAhead, hashes[(i - kAhead) % kAhead]);
        if (i >= nEntries) continue;
        const SymbolInfo* pRecord = list.RecordAt(i);
        if (!pRecord || IsSubtitleRecord(*pRecord)) continue;
        const std::string_view code = symbols::RecordCode(*pRecord);
        m_codes[static_cast<std::size_t>(i)] = code;
        const std::uint64_t hash = HashOf(code);
        hashes[i % kAhead] = hash;
        __builtin_prefetch(&m_slots[FirstSlot(hash)]);
    }
}

int SymbolCodeIndex::Find(std::string_view code) const {
    if (m_slots.empty() || code.empty()) return -1;
    const std::uint64_t hash = HashOf(code);
    for (std::size_t slot = FirstSlot(hash);; slot = (slot + 1) & m_mask) {
        const std::uint64_t held = m_slots[slot];
        if (held == 0) return -1;
        if ((held & ~kEntryMask) != Tag(hash)) continue;
        const std::size_t entry = (held & kEntryMask) - 1;
        if (m_codes[entry] == code) return static_cast<int>(entry);
    }
}
