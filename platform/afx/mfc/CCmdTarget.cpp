// CCmdTarget: the run-time class root, the message map search and the
// routing of commands through a target's map.
#include "afx/CCmdTarget.h"

#include <cstddef>
#include <cstdint>

const CRuntimeClass CCmdTarget::classCCmdTarget = {"CCmdTarget", nullptr};
const CRuntimeClass* CCmdTarget::GetRuntimeClass() const { return &classCCmdTarget; }
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY s_entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP s_map = {nullptr, s_entries};
    return &s_map;
}
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

namespace {

// The answers of recent searches, found (an entry) or not (null). Maps are
// static tables, so an answer never goes stale; a message sent for every row
// of a list (a notification asking for its texts) then searches its maps once.
struct FoundEntry {
    const AFX_MSGMAP* pMap = nullptr;
    UINT nMessage = 0;
    UINT nCode = 0;
    UINT nID = 0;
    bool bAnyId = false;
    const AFX_MSGMAP_ENTRY* pEntry = nullptr;
};
constexpr size_t kFoundEntries = 256;
FoundEntry s_found[kFoundEntries];  // by a hash of the search; used from the one UI thread

size_t FoundSlot(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID) {
    uint64_t h = reinterpret_cast<uintptr_t>(pMap);
    h = (h ^ nMessage) * 0x9E3779B97F4A7C15ull;
    h = (h ^ nCode) * 0x9E3779B97F4A7C15ull;
    h = (h ^ nID) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 56);  // the top 8 bits: one of 256 slots
}

const AFX_MSGMAP_ENTRY* SearchMaps(const AFX_MSGMAP* pFirst, UINT nMessage, UINT nCode, UINT nID, bool bAnyId) {
    for (const AFX_MSGMAP* pMap = pFirst; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* p = pMap->lpEntries; p->pfn; ++p)
            if (p->nMessage == nMessage && p->nCode == nCode && (bAnyId || (nID >= p->nID && nID <= p->nLastID))) return p;
    }
    return nullptr;
}

}  // namespace

const AFX_MSGMAP_ENTRY* CCmdTarget::FindEntry(UINT nMessage, UINT nCode, UINT nID, bool bAnyId) const {
    const AFX_MSGMAP* pMap = GetMessageMap();
    if (bAnyId) nID = 0;
    FoundEntry& found = s_found[FoundSlot(pMap, nMessage, nCode, nID)];
    if (found.pMap == pMap && found.nMessage == nMessage && found.nCode == nCode && found.nID == nID && found.bAnyId == bAnyId)
        return found.pEntry;
    found = FoundEntry{pMap, nMessage, nCode, nID, bAnyId, SearchMaps(pMap, nMessage, nCode, nID, bAnyId)};
    return found.pEntry;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void*, AFX_CMDHANDLERINFO* pHandlerInfo) {
    const AFX_MSGMAP_ENTRY* pEntry = FindEntry(WM_COMMAND, static_cast<UINT>(nCode), nID, false);
    if (!pEntry) return FALSE;
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    LRESULT lResult = 0;
    return pEntry->pfn(this, MAKEWPARAM(static_cast<WORD>(nID), static_cast<WORD>(nCode)), 0, &lResult);
}
