// The first entry of a symbol list holding each code, for duplicate tests in
// constant time. Built from the list's records in one pass; the views point
// into the list's records, so the index is rebuilt after every change of the
// list (which also moves or reallocates the records).
#pragma once

#include <string_view>
#include <unordered_map>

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
    std::unordered_map<std::string_view, int> m_entryOfCode;
};
