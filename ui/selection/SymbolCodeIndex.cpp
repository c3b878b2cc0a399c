#include "ui/selection/SymbolCodeIndex.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <stdexcept>

#include "symbols/IDList.h"
#include "symbols/IDText.h"
#include "ui/selection/ShortText.h"

namespace {

constexpr std::size_t kWord = sizeof(std::uint32_t);
// The words of one record: the entry number, then the length byte and the code.
constexpr std::size_t RecordWords(std::size_t length) { return 1 + (1 + length + kWord - 1) / kWord; }
// Room kept past the last record: codes are copied in whole 8-byte pieces.
constexpr std::size_t kSlackWords = 2;

}  // namespace

// The slot comes from the hash's high half, the tag from its low half.
inline std::size_t SymbolCodeIndex::FirstSlot(std::uint64_t hash) const {
    return static_cast<std::size_t>(hash >> 32) & (m_slots.size() - 1);
}

inline std::uint32_t SymbolCodeIndex::Tag(std::uint64_t hash) const { return static_cast<std::uint32_t>(hash) & ~m_wordMask; }

inline std::string_view SymbolCodeIndex::CodeAt(std::uint32_t word) const {
    const auto* bytes = reinterpret_cast<const char*>(&m_arena[word + 1]);
    return {bytes + 1, static_cast<unsigned char>(bytes[0])};
}

inline void SymbolCodeIndex::Insert(std::uint32_t word, std::uint64_t hash) {
    const std::uint32_t tag = Tag(hash);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = FirstSlot(hash);; slot = (slot + 1) & mask) {
        const std::uint32_t held = m_slots[slot];
        if (held == 0) {
            m_slots[slot] = tag | (word + 1);
            return;
        }
        // The first entry of a code stays.
        if ((held & ~m_wordMask) == tag && selection::SameText(CodeAt((held & m_wordMask) - 1), CodeAt(word))) return;
    }
}

void SymbolCodeIndex::Build(CIDList& list) {
    const int nEntries = list.GetEntryCount();
    const auto count = static_cast<std::size_t>(nEntries);
    // The slots must be able to name the last record of the largest codes.
    const std::size_t maxWords = count * RecordWords(sizeof(SymbolInfo::szCode)) + 1;
    if (std::bit_width(maxWords) > 32) throw std::length_error("too many entries for the symbol code index");
    m_wordMask = static_cast<std::uint32_t>(std::bit_ceil(maxWords + 1) - 1);
    m_arenaWords = 0;
    // At most half full, so that probe runs stay short.
    m_slots.assign(std::bit_ceil(std::max<std::size_t>(16, 2 * count)), 0);
    // Entries are inserted in order, each a few entries after its slot was
    // fetched, so that the misses of a large table overlap.
    constexpr int kAhead = 8;
    std::uint32_t words[kAhead] = {};
    std::uint64_t hashes[kAhead] = {};
    int nPending = 0;
    for (int i = 0; i < nEntries; ++i) {
        const SymbolInfo* pRecord = list.RecordAt(i);
        if (!pRecord || IsSubtitleRecord(*pRecord)) continue;
        const std::string_view code = symbols::RecordCode(*pRecord);
        if (code.empty()) continue;
        // The record: its entry, its length and its code, copied in whole
        // 8-byte pieces that may read past the code field but stay inside the
        // record and land in the room kept past the arena's last record.
        static_assert(offsetof(SymbolInfo, szCode) + sizeof(SymbolInfo::szCode) + 8 <= sizeof(SymbolInfo));
        const std::size_t recordWords = RecordWords(code.size());
        if (m_arenaWords + recordWords + kSlackWords > m_arena.size()) {
            m_arena.resize(std::max(2 * m_arena.size(), count * RecordWords(10) + recordWords + kSlackWords));
        }
        const auto word = static_cast<std::uint32_t>(m_arenaWords);
        m_arena[word] = static_cast<std::uint32_t>(i);
        auto* bytes = reinterpret_cast<char*>(&m_arena[word + 1]);
        bytes[0] = static_cast<char>(code.size());
        for (std::size_t at = 0; at < code.size(); at += 8) std::memcpy(bytes + 1 + at, code.data() + at, 8);
        m_arenaWords += recordWords;

        const std::uint64_t hash = selection::CodeHash(code);
        __builtin_prefetch(&m_slots[FirstSlot(hash)]);
        const int k = nPending % kAhead;
        if (nPending >= kAhead) Insert(words[k], hashes[k]);
        words[k] = word;
        hashes[k] = hash;
        ++nPending;
    }
    // The last ones, in the order they came.
    for (int n = std::max(0, nPending - kAhead); n < nPending; ++n) Insert(words[n % kAhead], hashes[n % kAhead]);
}

int SymbolCodeIndex::Find(std::string_view code) const {
    if (m_arenaWords == 0 || code.empty()) return -1;
    const std::uint64_t hash = selection::CodeHash(code);
    const std::uint32_t tag = Tag(hash);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = FirstSlot(hash);; slot = (slot + 1) & mask) {
        const std::uint32_t held = m_slots[slot];
        if (held == 0) return -1;
        if ((held & ~m_wordMask) != tag) continue;
        const std::uint32_t word = (held & m_wordMask) - 1;
        if (selection::SameText(CodeAt(word), code)) return static_cast<int>(m_arena[word]);
    }
}
