// Answers "does this text occur anywhere in the haystack?" for many needles
// against one haystack, each in time proportional to the needle. For every
// needle length asked for, the distinct windows of that length are hashed
// once into an open-addressing table; a hit is confirmed byte for byte, so
// the answers are exactly those of a plain substring search. The haystack is
// an id text: a needle without a comma can only lie inside one of its
// comma-free pieces, so only windows inside a piece are indexed; a needle
// with a comma is searched plainly.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

class SubstringIndex {
public:
    // The haystack must outlive the index.
    explicit SubstringIndex(std::string_view haystack) : m_haystack(haystack) {}

    bool Contains(std::string_view needle);

private:
    struct Slot {
        std::uint32_t start = 0;  // 1 + start of a window, 0 for an empty slot
        std::uint32_t tag = 0;    // the low half of the window's hash
    };
    struct Table {
        std::vector<Slot> slots;  // open addressing, linear probing
        int shift = 0;            // 64 - log2(slot count)
    };
    const Table& TableFor(std::size_t length);
    std::size_t SlotOf(const Table& table, std::uint64_t hash) const;
    static void Insert(Table& table, const char* text, std::size_t start, std::size_t length, std::uint64_t hash);

    std::string_view m_haystack;
    std::unordered_map<std::size_t, Table> m_tables;  // by window length
};
