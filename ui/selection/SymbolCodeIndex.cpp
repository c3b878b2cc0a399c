#include "ui/selection/SymbolCodeIndex.h"

#include <functional>

#include "symbols/IDList.h"
#include "symbols/IDText.h"

std::size_t SymbolCodeIndex::FirstSlot(std::string_view code) const {
    return (std::hash<std::string_view>{}(code) * 0x9E3779B97F4A7C15ull >> 20) & m_mask;
}

void SymbolCodeIndex::Build(CIDList& list) {
    const int nEntries = list.GetEntryCount();
    m_codes.assign(static_cast<std::size_t>(nEntries), {});
    std::size_t size = 16;
    while (size < 2 * static_cast<std::size_t>(nEntries)) size *= 2;
    m_slots.assign(size, 0);
    m_mask = size - 1;
    for (int i = 0; i < nEntries; ++i) {
        const SymbolInfo* pRecord = list.RecordAt(i);
        if (!pRecord || IsSubtitleRecord(*pRecord)) continue;
        const std::string_view code = symbols::RecordCode(*pRecord);
        m_codes[static_cast<std::size_t>(i)] = code;
        for (std::size_t slot = FirstSlot(code);; slot = (slot + 1) & m_mask) {
            const std::int32_t held = m_slots[slot];
            if (held == 0) {
                m_slots[slot] = i + 1;
                break;
            }
            if (m_codes[static_cast<std::size_t>(held - 1)] == code) break;  // the first entry of a code stays
        }
    }
}

int SymbolCodeIndex::Find(std::string_view code) const {
    if (m_slots.empty() || code.empty()) return -1;
    for (std::size_t slot = FirstSlot(code);; slot = (slot + 1) & m_mask) {
        const std::int32_t held = m_slots[slot];
        if (held == 0) return -1;
        if (m_codes[static_cast<std::size_t>(held - 1)] == code) return held - 1;
    }
}
