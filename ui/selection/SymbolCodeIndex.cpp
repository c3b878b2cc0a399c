#include "ui/selection/SymbolCodeIndex.h"

#include "symbols/IDList.h"
#include "symbols/IDText.h"

void SymbolCodeIndex::Build(CIDList& list) {
    m_entryOfCode.clear();
    const int nEntries = list.GetEntryCount();
    m_entryOfCode.reserve(static_cast<std::size_t>(nEntries));
    for (int i = 0; i < nEntries; ++i) {
        const SymbolInfo* pRecord = list.RecordAt(i);
        // emplace keeps the first entry of a code.
        if (pRecord && !IsSubtitleRecord(*pRecord)) m_entryOfCode.emplace(symbols::RecordCode(*pRecord), i);
    }
}

int SymbolCodeIndex::Find(std::string_view code) const {
    const auto found = m_entryOfCode.find(code);
    return found == m_entryOfCode.end() ? -1 : found->second;
}
