// The first entry of a symbol list holding each code, for duplicate tests in
// constant time. Built from the list's records in one pass into a flat
// open-addressing table; the views point into the list's records, so the
// index is rebuilt after every change of the list (which also moves or
// reallocates the records).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class CIDList;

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
    void Insert(int nEntry, std::uint64_t hash);

    std::vector<std::string_view> m_codes;  // code of entry i (empty when not indexed)
    // Open addressing: 1 + entry in the low half (0 for an empty slot) and
    // the code's hash in the high half, so that a probe reads an entry's
    // code only when the hashes agree.
    std::vector<std::uint64_t> m_slots;
    std::size_t m_mask = 0;  // slot count - 1
};
