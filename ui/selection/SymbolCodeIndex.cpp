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

std::string_view SymbolCodeIndex::CodeOf(std::size_t nEntry) const { return symbols::RecordCode(m_pRecords[nEntry]); }

void SymbolCodeIndex::Insert(int nEntry, std::string_view code, std::uint64_t hash) {
    for (std::size_t slot = FirstSlot(hash);; slot = (slot + 1) & m_mask) {
        const std::uint64_t held = m_slots[slot];
        if (held == 0) {
            m_slots[slot] = Tag(hash) | static_cast<std::uint64_t>(nEntry + 1);
            return;
        }
        // The first entry of a code stays.
        if ((held & ~kEntryMask) == Tag(hash) && CodeOf((held & kEntryMask) - 1) == code) return;
    }
}

void SymbolCodeIndex::Build(CIDList& list) {
    const int nEntries = list.GetEntryCount();
    m_pRecords = list.RecordAt(0);
    // At most three quarters full: probe runs stay short, and the table
    // stays small enough for the processor's caches as long as it can.
    std::size_t size = 16;
    while (3 * size < 4 * static_cast<std::size_t>(nEntries)) size *= 2;
    m_slots.assign(size, 0);
    m_mask = size - 1;
    if (!m_pRecords) return;
    // Entries are inserted in order, each a few entries after its slot was
    // fetched, so that the misses of a large table overlap.
    constexpr int kAhead = 8;
    struct Pending {
        std::string_view code;  // empty: the entry is not indexed
        std::uint64_t hash = 0;
    };
    Pending pending[kAhead] = {};
    for (int i = 0; i < nEntries + kAhead; ++i) {
        if (i >= kAhead) {
            const Pending& ahead = pending[(i - kAhead) % kAhead];
            if (!ahead.code.empty()) Insert(i - kAhead, ahead.code, ahead.hash);
        }
        if (i >= nEntries) continue;
        Pending& entry = pending[i % kAhead];
        entry = {};
        const SymbolInfo& record = m_pRecords[i];
        if (IsSubtitleRecord(record)) continue;
        entry.code = symbols::RecordCode(record);
        if (entry.code.empty()) continue;
        entry.hash = HashOf(entry.code);
        __builtin_prefetch(&m_slots[FirstSlot(entry.hash)]);
    }
}

int SymbolCodeIndex::Find(std::string_view code) const {
    if (!m_pRecords || code.empty()) return -1;
    const std::uint64_t hash = HashOf(code);
    for (std::size_t slot = FirstSlot(hash);; slot = (slot + 1) & m_mask) {
        const std::uint64_t held = m_slots[slot];
        if (held == 0) return -1;
        if ((held & ~kEntryMask) != Tag(hash)) continue;
        const std::size_t entry = (held & kEntryMask) - 1;
        if (CodeOf(entry) == code) return static_cast<int>(entry);
    }
}
