// What an owner-data list view (LVS_OWNERDATA) does differently from a
// normal one: it asks its parent for texts and finds, keeps its row count
// and its row sets only, and tells range changes at once.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "afx/ControlMessages.h"
#include "afx/Resources.h"
#include "afx/Window.h"
#include "controls/ListView.h"

namespace {

ListViewState* State(HWND hWnd) { return AfxGetControlState<ListViewState>(hWnd); }

// Copies text cut at a character boundary to fit; returns the bytes copied.
size_t CopyOut(std::string_view text, LPSTR pszBuffer, int cchMax) {
    if (!pszBuffer || cchMax <= 0) return 0;
    return AfxCopyTextBounded(pszBuffer, static_cast<size_t>(cchMax), text);
}

}  // namespace

const char* AfxListViewAskText(HWND hWnd, int nItem, int nSubItem, char* buffer, int cchBuffer) {
    NMLVDISPINFO info{};
    info.item.mask = LVIF_TEXT;
    info.item.iItem = nItem;
    info.item.iSubItem = nSubItem;
    info.item.pszText = buffer;
    info.item.cchTextMax = cchBuffer;
    if (buffer && cchBuffer > 0) buffer[0] = '\0';
    AfxSendNotify(hWnd, &info.hdr, LVN_GETDISPINFO);
    return info.item.pszText && info.item.pszText != LPSTR_TEXTCALLBACK ? info.item.pszText : "";
}

// An owner-data view's item: texts and item data are the parent's answer to
// LVN_GETDISPINFO, copied into the caller's buffer; states are the view's.
LRESULT AfxListViewGetOwnerDataItem(HWND hWnd, LVITEM* pItem) {
    const UINT nMask = pItem->mask;
    if (nMask & (LVIF_TEXT | LVIF_PARAM)) {
        NMLVDISPINFO info{};
        info.item = *pItem;
        info.item.mask = nMask & (LVIF_TEXT | LVIF_PARAM);
        if (pItem->pszText && pItem->cchTextMax > 0) pItem->pszText[0] = '\0';
        AfxSendNotify(hWnd, &info.hdr, LVN_GETDISPINFO);
        if ((nMask & LVIF_TEXT) && info.item.pszText != pItem->pszText && info.item.pszText != LPSTR_TEXTCALLBACK)
            CopyOut(info.item.pszText ? info.item.pszText : "", pItem->pszText, pItem->cchTextMax);
        if (nMask & LVIF_PARAM) pItem->lParam = info.item.lParam;
    }
    ListViewState* pState = State(hWnd);
    if (!pState || pItem->iItem >= pState->Count()) return FALSE;
    if (nMask & LVIF_STATE) pItem->state = pState->RowState(pItem->iItem) & pItem->stateMask;
    return TRUE;
}

LRESULT AfxListViewAskFindItem(HWND hWnd, int nStart, const LVFINDINFO& find) {
    NMLVFINDITEM nm{};
    nm.iStart = nStart + 1;
    nm.lvfi = find;
    return AfxSendNotify(hWnd, &nm.hdr, LVN_ODFINDITEM);
}

// LVM_SETITEMSTATE on every row of an owner-data view: one
// LVN_ITEMCHANGING/LVN_ITEMCHANGED pair for item -1 when any row changes.
void AfxListViewSetEveryOwnerDataRow(HWND hWnd, UINT nState, UINT nMask) {
    ListViewState* pState = State(hWnd);
    const int n = pState->Count();
    bool bChanges = false;
    for (RowIndexSet* pSet : {&pState->selectedRows, &pState->focusedRows}) {
        const UINT nBit = pSet == &pState->selectedRows ? LVIS_SELECTED : LVIS_FOCUSED;
        if (nMask & nBit) bChanges |= (nState & nBit) ? pSet->Size() < n : pSet->Size() > 0;
    }
    if (!bChanges) return;
    NMLISTVIEW nm{};
    nm.iItem = -1;
    nm.uNewState = nState & nMask;
    nm.uChanged = LVIF_STATE;
    if (AfxSendNotify(hWnd, &nm.hdr, LVN_ITEMCHANGING) || !(pState = State(hWnd))) return;
    if (nMask & LVIS_SELECTED) pState->selectedRows.SetRange(0, pState->Count() - 1, nState & LVIS_SELECTED);
    if (nMask & LVIS_FOCUSED) pState->focusedRows.SetRange(0, pState->Count() - 1, nState & LVIS_FOCUSED);
    AfxNotifyWindowChanged(hWnd);
    NMLISTVIEW changed = nm;
    AfxSendNotify(hWnd, &changed.hdr, LVN_ITEMCHANGED);
}

// LVM_SETITEMCOUNT: an owner-data view's rows; rows past the new end lose
// their states. A normal view only makes room, which needs nothing here.
LRESULT AfxListViewSetItemCount(HWND hWnd, int nCount, LPARAM nFlags) {
    ListViewState* pState = State(hWnd);
    if (!pState->bOwnerData) return TRUE;
    if (nCount < 0) return FALSE;
    pState->nOwnerDataCount = nCount;
    pState->selectedRows.Truncate(nCount);
    pState->focusedRows.Truncate(nCount);
    if (pState->nAnchor >= nCount) pState->nAnchor = -1;
    const int maxTop = std::max(0, nCount - AfxListViewRowsPerPage(hWnd));
    if (!(nFlags & LVSICF_NOSCROLL) || pState->nTopIndex > maxTop) pState->nTopIndex = std::min(pState->nTopIndex, maxTop);
    AfxNotifyWindowChanged(hWnd);
    return TRUE;
}

std::vector<std::string> AfxListViewRowTexts(HWND hWnd, int nItem) {
    ListViewState* pState = State(hWnd);
    if (!pState || nItem < 0 || nItem >= pState->Count()) return {};
    if (!pState->bOwnerData) return pState->rows[static_cast<size_t>(nItem)].texts.ToVector();
    std::vector<std::string> texts;
    char buffer[1024];
    for (size_t i = 0; i < pState->columns.size(); ++i)
        texts.emplace_back(AfxListViewCellText(hWnd, nItem, static_cast<int>(i), buffer, sizeof buffer));
    return texts;
}

void AfxListViewSetRangeState(HWND hWnd, int lo, int hi, UINT nBits, bool bSet) {
    ListViewState* pState = State(hWnd);
    if (!pState || !pState->bOwnerData) return;
    lo = std::max(lo, 0);
    hi = std::min(hi, pState->Count() - 1);
    if (lo > hi) return;
    bool bChanges = false;
    for (RowIndexSet* pSet : {&pState->selectedRows, &pState->focusedRows}) {
        const UINT nBit = pSet == &pState->selectedRows ? LVIS_SELECTED : LVIS_FOCUSED;
        if (!(nBits & nBit)) continue;
        const int nIn = pSet->CountIn(lo, hi);
        if (bSet ? nIn == hi - lo + 1 : nIn == 0) continue;
        pSet->SetRange(lo, hi, bSet);
        bChanges = true;
    }
    if (!bChanges) return;
    AfxNotifyWindowChanged(hWnd);
    NMLVODSTATECHANGE nm{};
    nm.iFrom = lo;
    nm.iTo = hi;
    nm.uNewState = bSet ? nBits : 0;
    nm.uOldState = bSet ? 0 : nBits;
    AfxSendNotify(hWnd, &nm.hdr, LVN_ODSTATECHANGED);
}
