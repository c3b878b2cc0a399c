// The symbol page's duplicate rules and line links written out literally, as
// plain scans: the reference that the indexed forms of the page must match
// (tests) and the baseline they are measured against (benchmarks).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "symbols/IDList.h"
#include "symbols/IDText.h"

namespace literal {

// New and duplicate codes of a run: a code is a duplicate when it occurs
// anywhere in the id text, or when it repeats a code taken as new earlier in
// the run. Each test searches the whole id text.
inline void SplitNewAndDuplicate(std::string_view idText, std::string_view run, std::string& newCodes,
                                 std::string& duplicateCodes) {
    std::vector<std::string_view> taken;
    newCodes.clear();
    duplicateCodes.clear();
    for (std::string_view code : symbols::SplitIDText(run)) {
        if (code.empty()) continue;
        bool present = idText.find(code) != std::string_view::npos;
        for (std::string_view earlier : taken) present = present || earlier == code;
        if (!present) taken.push_back(code);
        std::string& target = present ? duplicateCodes : newCodes;
        target += code;
        target += ',';
    }
    if (!newCodes.empty()) newCodes.pop_back();
    if (!duplicateCodes.empty()) duplicateCodes.pop_back();
}

// The first entry whose record is a symbol record with this code: a walk
// over every entry.
inline int FindEntry(CIDList& list, std::string_view code) {
    const int n = list.GetEntryCount();
    for (int i = 0; i < n; ++i) {
        const SymbolInfo* pRecord = list.RecordAt(i);
        if (pRecord && !IsSubtitleRecord(*pRecord) && symbols::RecordCode(*pRecord) == code) return i;
    }
    return -1;
}

// The record each line links to, found by the line's code through the
// list's own search: one walk of the entries per line.
inline std::vector<const SymbolInfo*> LinkLines(CIDList& list) {
    std::vector<const SymbolInfo*> links;
    const int n = list.GetEntryCount();
    for (int i = 0; i < n; ++i) links.push_back(list.FindRecord(list.GetIDAt(i), FALSE));
    return links;
}

}  // namespace literal
