// The first entry of a symbol list holding each code, for duplicate tests in
// constant time. Built from the list's records in one pass: the codes are
// copied, in entry order, into one compact arena next to their entry number,
// and a flat open-addressing table of 32-bit slots points into the arena. A
// probe reads a slot and one arena record, never the list's 93-byte records,
// so large lists keep the table and the codes in the processor's caches. The
// index holds copies, so it stays exact only until the list changes; the page
// rebuilds it after every change.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class CIDList;
struct SymbolInfo;

class SymbolCodeIndex {
public:
    // Indexes every symbol entry of a loaded list (subtitle records and the
    // records of codes the database did not answer are left out).
    void Build(CIDList& list);
    // The first entry, in entry order, whose record's code is code byte for
    // byte; -1 when none.
    int Find(std::string_view code) const;

private:
    std::size_t FirstSlot(std::uint64_t hash) const;
    std::uint32_t Tag(std::uint64_t hash) const;
    std::string_view CodeAt(std::uint32_t word) const;
    void Insert(std::uint32_t word, std::uint64_t hash);

    // One record per indexed entry, in entry order, each starting on a word:
    // the entry number, then the code's length in one byte and its bytes,
    // padded to a whole word. Only the first m_arenaWords words are in use;
    // the rest is room kept from earlier builds.
    std::vector<std::uint32_t> m_arena;
    std::size_t m_arenaWords = 0;
    // Open addressing, linear probing: 0 for an empty slot, otherwise 1 + the
    // word where a record starts in the bits of m_wordMask and a tag from the
    // code's hash in the bits above, so that a probe reads a record only when
    // the tags agree.
    std::vector<std::uint32_t> m_slots;
    std::uint32_t m_wordMask = 0;
};
