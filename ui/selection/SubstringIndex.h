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
    explicit SubstringIndex(std::string_view haystack);

    bool Contains(std::string_view needle);
    // Contains for each needle in turn, with the misses of a large table
    // overlapped: the answers are those of Contains.
    std::vector<bool> ContainsEach(const std::vector<std::string_view>& needles);

private:
    // Open addressing, linear probing: 0 for an empty slot, otherwise 1 + the
    // start of a window in the bits of m_startMask and a tag from the
    // window's hash in the bits above, so that a probe reads the haystack
    // only when the tags agree.
    struct Table {
        std::vector<std::uint32_t> slots;
        int shift = 0;  // 64 - log2(slot count)
    };
    const Table& TableFor(std::size_t length);
    // The table a needle is probed in, or null with the answer when none is needed.
    const Table* TableOrAnswer(std::string_view needle, bool& answer);
    bool Probe(const Table& table, std::string_view needle, std::uint64_t hash) const;
    std::size_t SlotOf(const Table& table, std::uint64_t hash) const;
    std::uint32_t Tag(std::uint64_t hash) const { return static_cast<std::uint32_t>(hash) & ~m_startMask; }
    void Insert(Table& table, std::size_t start, std::size_t length, std::uint64_t hash) const;

    std::string_view m_haystack;
    std::uint32_t m_startMask = 0;
    std::unordered_map<std::size_t, Table> m_tables;  // by window length
    const Table* m_pLastTable = nullptr;              // the table TableFor gave last (its nodes stay put)
    std::size_t m_lastLength = 0;
};
