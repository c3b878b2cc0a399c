/*
 * Adds a fixed-size id and name to an id list that loads on demand.
 */
#include "symbols/SymbolList.h"

#include <cstring>
#include <string_view>

CSymbolList::CSymbolList() : CIDList(TRUE), m_szID{}, m_szName{} {}

CSymbolList::~CSymbolList() { ClearRecords(); }

CString CSymbolList::GetListName() const { return CString(std::string_view(m_szName, strnlen(m_szName, sizeof(m_szName)))); }

BOOL CSymbolList::CopyFrom(const CSymbolList& src) {
    const BOOL bResult = CIDList::CopyFrom(src);
    // Both arrays are copied even when the records could not be allocated; a self-copy is skipped
    // because memcpy must not overlap.
    if (&src != this) {
        std::memcpy(m_szID, src.m_szID, sizeof(m_szID));
        std::memcpy(m_szName, src.m_szName, sizeof(m_szName));
    }
    return bResult;
}

void CSymbolList::ResetList() {
    std::memset(m_szID, 0, sizeof(m_szID));
    std::memset(m_szName, 0, sizeof(m_szName));
    ClearRecords();
}
