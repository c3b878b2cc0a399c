/*
 * Keeps the columns, rows and row states of a report list view and answers its LVM_ messages,
 * handing what it doesn't handle to ListViewInput. A row's state change goes from
 * AfxListViewSetState to ChangeOne, which asks the parent, stores the bits through SetRowState and
 * tells the parent. Notifications run the parent's code, which may delete rows or the window, so
 * the state is fetched and checked again before further use. The selected and focused row sets
 * repeat bits of the rows and must move with them. With owner data there are no rows here, and
 * texts and finds are asked of the parent.
 */
#include "controls/ListView.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "afx/ControlMessages.h"
#include "afx/ListViewFind.h"
#include "afx/Resources.h"
#include "afx/TextMeasure.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"

namespace {

constexpr int kCellPadding = 12;  // pixels around a cell's text when a column is auto-sized

ListViewState* State(HWND hWnd) { return AfxGetControlState<ListViewState>(hWnd); }

// With owner data rows is empty and must not be indexed, so notifications carry 0 as item data.
LPARAM ItemData(const ListViewState& state, int nItem) {
    return state.bOwnerData ? 0 : state.rows[static_cast<size_t>(nItem)].lParam;
}

// Changes one row to exactly nNew and returns true only if it happened. An unchanged state sends
// no notification, and a refusal leaves the row and both row sets as they were. nItem must be an
// existing row.
bool ChangeOne(HWND hWnd, int nItem, UINT nNew) {
    ListViewState* pState = State(hWnd);
    const UINT nOld = pState->RowState(nItem);
    if (nOld == nNew) return false;
    NMLISTVIEW nm{};
    nm.iItem = nItem;
    nm.iSubItem = 0;
    nm.uNewState = nNew;
    nm.uOldState = nOld;
    nm.uChanged = LVIF_STATE;
    nm.lParam = ItemData(*pState, nItem);
    if (AfxSendNotify(hWnd, &nm.hdr, LVN_ITEMCHANGING)) return false;
    // The parent may have destroyed the view or removed rows while answering, so neither the old
    // pointer nor the index can be relied on.
    if (!(pState = State(hWnd)) || nItem >= pState->Count()) return false;
    pState->SetRowState(nItem, nNew);
    AfxNotifyWindowChanged(hWnd);
    NMLISTVIEW changed = nm;
    AfxSendNotify(hWnd, &changed.hdr, LVN_ITEMCHANGED);
    return true;
}

void SetText(ListViewRow& row, int nSubItem, const char* psz) {
    if (nSubItem < 0) return;
    // Cells are made on demand: writing subitem 3 of a row with one text grows it to four, the
    // ones between empty. A null text is stored as an empty one.
    if (row.texts.size() <= static_cast<size_t>(nSubItem)) row.texts.resize(static_cast<size_t>(nSubItem) + 1);
    row.texts[static_cast<size_t>(nSubItem)] = psz ? psz : "";
}

const std::string& GetText(const ListViewRow& row, int nSubItem) {
    // Static so that a reference to it outlives the call; rows may hold fewer texts than there are
    // columns.
    static const std::string s_empty;
    return (nSubItem >= 0 && static_cast<size_t>(nSubItem) < row.texts.size()) ? row.texts[static_cast<size_t>(nSubItem)]
                                                                               : s_empty;
}

// Copies text cut at a character boundary to fit; returns the bytes copied.
size_t CopyOut(std::string_view text, LPSTR pszBuffer, int cchMax) {
    if (!pszBuffer || cchMax <= 0) return 0;
    return AfxCopyTextBounded(pszBuffer, static_cast<size_t>(cchMax), text);
}

LRESULT InsertItem(HWND hWnd, const LVITEM* pItem) {
    ListViewState* pState = State(hWnd);
    if (!pItem || pItem->iSubItem != 0 || pState->bOwnerData) return -1;
    // An index past the end appends: item 99 in a view of 3 rows lands at 3, and the caller learns
    // the real place from the return value.
    int at = std::clamp(pItem->iItem, 0, pState->Count());
    ListViewRow row;
    row.texts.resize(std::max<size_t>(1, pState->columns.size()));
    if (pItem->mask & LVIF_TEXT) SetText(row, 0, pItem->pszText);
    if (pItem->mask & LVIF_PARAM) row.lParam = pItem->lParam;
    pState->InsertRow(at, std::move(row));
    // Keeps the anchor on the same row: with anchor 4, an insertion at 2 or at 4 moves it to 5.
    if (pState->nAnchor >= at) ++pState->nAnchor;
    // The state is set once the row is in place, not stored in it beforehand, so that the parent
    // is notified and an exclusive focus or selection leaves its former row.
    if (pItem->mask & LVIF_STATE) AfxListViewSetState(hWnd, at, pItem->state, pItem->stateMask);
    AfxNotifyWindowChanged(hWnd);
    return at;
}

LRESULT SetItem(HWND hWnd, const LVITEM* pItem) {
    ListViewState* pState = State(hWnd);
    if (!pItem || pItem->iItem < 0 || pItem->iItem >= pState->Count()) return FALSE;
    if (pState->bOwnerData) {
        // The parent holds texts and item data; only states are the view's.
        if (pItem->mask & (LVIF_TEXT | LVIF_PARAM)) return FALSE;
        if (pItem->mask & LVIF_STATE) AfxListViewSetState(hWnd, pItem->iItem, pItem->state, pItem->stateMask);
        return TRUE;
    }
    ListViewRow& row = pState->rows[static_cast<size_t>(pItem->iItem)];
    if (pItem->mask & LVIF_TEXT) SetText(row, pItem->iSubItem, pItem->pszText);
    // Item data belongs to the whole row, so it is taken only through subitem 0, while text may go
    // to other subitems.
    if (pItem->mask & LVIF_PARAM && pItem->iSubItem == 0) row.lParam = pItem->lParam;
    if (pItem->mask & LVIF_STATE) AfxListViewSetState(hWnd, pItem->iItem, pItem->state, pItem->stateMask);
    AfxNotifyWindowChanged(hWnd);
    return TRUE;
}

LRESULT GetItem(HWND hWnd, LVITEM* pItem) {
    ListViewState* pState = State(hWnd);
    if (!pItem || pItem->iItem < 0 || pItem->iItem >= pState->Count()) return FALSE;
    if (pState->bOwnerData) return AfxListViewGetOwnerDataItem(hWnd, pItem);
    const ListViewRow& row = pState->rows[static_cast<size_t>(pItem->iItem)];
    if (pItem->mask & LVIF_TEXT) CopyOut(GetText(row, pItem->iSubItem), pItem->pszText, pItem->cchTextMax);
    if (pItem->mask & LVIF_PARAM) pItem->lParam = row.lParam;
    // Only the bits the caller named in stateMask are reported; the others read as 0.
    if (pItem->mask & LVIF_STATE) pItem->state = row.nState & pItem->stateMask;
    return TRUE;
}

LRESULT DeleteItem(HWND hWnd, int nItem) {
    ListViewState* pState = State(hWnd);
    if (nItem < 0 || nItem >= pState->Count()) return FALSE;
    NMLISTVIEW nm{};
    nm.iItem = nItem;
    nm.lParam = ItemData(*pState, nItem);
    // Sent while the row still exists, so the parent can use lParam to release what it attached.
    // The answer is ignored: this notification can't refuse.
    AfxSendNotify(hWnd, &nm.hdr, LVN_DELETEITEM);
    if (!(pState = State(hWnd)) || nItem >= pState->Count()) return FALSE;
    pState->EraseRow(nItem);
    // The anchor follows its row: with anchor 5, deleting row 3 makes it 4, and deleting row 5
    // itself leaves none.
    if (pState->nAnchor > nItem) --pState->nAnchor;
    else if (pState->nAnchor == nItem) pState->nAnchor = -1;
    // Deleting the last of 10 rows while it is the top one moves the top from 9 to 8; an empty
    // view gets 0.
    pState->nTopIndex = std::clamp(pState->nTopIndex, 0, std::max(0, pState->Count() - 1));
    AfxNotifyWindowChanged(hWnd);
    return TRUE;
}

int TextWidth(HWND hWnd, const std::string& text) { return AfxGetTextWidth(hWnd, text.c_str()); }

// Applies the change of one call of AfxListViewSetState to row i.
void ApplyState(HWND hWnd, int i, UINT nState, UINT nMask) {
    ListViewState* pState = State(hWnd);
    // Checked for each row because the loops of AfxListViewSetState call this between
    // notifications, when rows may have gone.
    if (!pState || i < 0 || i >= pState->Count()) return;
    const UINT nOld = pState->RowState(i);
    // Bits outside the mask keep their old value. A selected and focused row (3) under mask
    // LVIS_SELECTED (2) with state 0 becomes (3 & ~2) | 0 = 1, still focused.
    ChangeOne(hWnd, i, (nOld & ~nMask) | (nState & nMask));
}

LRESULT SetColumnWidth(HWND hWnd, int nCol, int cx) {
    ListViewState* pState = State(hWnd);
    if (nCol < 0 || nCol >= static_cast<int>(pState->columns.size())) return FALSE;
    ListViewColumn& column = pState->columns[static_cast<size_t>(nCol)];
    if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER) {
        int width = AfxListViewWidestText(hWnd, *pState, nCol);
        if (cx == LVSCW_AUTOSIZE_USEHEADER) width = std::max(width, TextWidth(hWnd, column.text));
        width += kCellPadding;
        if (cx == LVSCW_AUTOSIZE_USEHEADER && nCol + 1 == static_cast<int>(pState->columns.size())) {
            // The last column fills what the others leave of the client width.
            RECT rc;
            GetClientRect(hWnd, &rc);
            int used = 0;
            for (int i = 0; i < nCol; ++i) used += pState->columns[static_cast<size_t>(i)].nWidth;
            // With a client width of 400 and 250 used by the other columns, a last column needing
            // 92 gets 150; it never gets less than its text needs.
            width = std::max(width, static_cast<int>(rc.right) - used);
        }
        cx = width;
    }
    // The negative LVSCW_ values have been replaced by real widths by now, so other negative
    // widths end as 0.
    column.nWidth = std::max(0, cx);
    AfxNotifyWindowChanged(hWnd);
    return TRUE;
}

LRESULT GetNextItem(HWND hWnd, int nStart, UINT nFlags) {
    ListViewState* pState = State(hWnd);
    UINT nMask = 0;
    if (nFlags & LVNI_SELECTED) nMask |= LVIS_SELECTED;
    if (nFlags & LVNI_FOCUSED) nMask |= LVIS_FOCUSED;
    const int nAfter = std::max(-1, nStart);
    // With neither state asked for, the next row is the answer: after row 3 of 5 comes 4, after
    // row 4 comes -1.
    if (nMask == 0) return nAfter + 1 < pState->Count() ? nAfter + 1 : -1;
    // Walk the smaller of the row sets that every match belongs to.
    const RowIndexSet& rows = (nMask & LVIS_SELECTED) ? pState->selectedRows : pState->focusedRows;
    // When both states are asked for, the selected set only supplies candidates, and the test on
    // RowState drops those without the focus.
    for (int i = rows.Next(nAfter); i >= 0; i = rows.Next(i))
        if ((pState->RowState(i) & nMask) == nMask) return i;
    return -1;
}

// LVM_FINDITEM: the first row after nStart (-1: from the top) whose item
// text is the text (LVFI_STRING) or starts with it (LVFI_PARTIAL), letter
// case ignored, or whose item data matches (LVFI_PARAM); LVFI_WRAP goes on
// from the top. An owner-data view asks its parent (LVN_ODFINDITEM).
LRESULT FindItem(HWND hWnd, int nStart, const LVFINDINFO* pFind) {
    ListViewState* pState = State(hWnd);
    if (!pFind) return -1;
    if (pState->bOwnerData) return AfxListViewAskFindItem(hWnd, nStart, *pFind);
    const int n = pState->Count();
    if (pFind->flags & LVFI_PARAM) {
        const int first = std::clamp(nStart + 1, 0, n);
        // Wrapping tries all n rows, the start row last: with 5 rows and nStart 3 the order is 4,
        // 0, 1, 2, 3, without wrapping just 4. An empty view tries none, so the remainder by n is
        // never taken with n zero.
        const int tried = (pFind->flags & LVFI_WRAP) ? n : n - first;
        for (int k = 0; k < tried; ++k) {
            const int i = (first + k) % n;
            if (pState->rows[static_cast<size_t>(i)].lParam == pFind->lParam) return i;
        }
        return -1;
    }
    return AfxFindRowByText(*pFind, nStart + 1, n,
                            [pState](int i) { return std::string_view(GetText(pState->rows[static_cast<size_t>(i)], 0)); });
}

}  // namespace

const char* AfxListViewCellText(HWND hWnd, int nItem, int nSubItem, char* buffer, int cchBuffer) {
    ListViewState* pState = State(hWnd);
    if (!pState || nItem < 0 || nItem >= pState->Count() || nSubItem < 0) return "";
    if (pState->bOwnerData) return AfxListViewAskText(hWnd, nItem, nSubItem, buffer, cchBuffer);
    return GetText(pState->rows[static_cast<size_t>(nItem)], nSubItem).c_str();
}

UINT ListViewState::RowState(int nItem) const {
    // A normal row returns all its LVIS_ bits. An owner-data view can answer only for the two kept
    // in the sets, so other bits read as 0 there.
    if (!bOwnerData) return rows[static_cast<size_t>(nItem)].nState;
    return (selectedRows.Contains(nItem) ? LVIS_SELECTED : 0u) | (focusedRows.Contains(nItem) ? LVIS_FOCUSED : 0u);
}

// The row's own bits and the two sets must change together: NextWithState, the selected count and
// GetNextItem read the sets, not the rows. With owner data the sets are the only store, and any
// other bits are dropped.
void ListViewState::SetRowState(int nItem, UINT nState) {
    if (!bOwnerData) rows[static_cast<size_t>(nItem)].nState = nState;
    selectedRows.Set(nItem, nState & LVIS_SELECTED);
    focusedRows.Set(nItem, nState & LVIS_FOCUSED);
}

// Merges the two sets by taking the nearer answer. With rows 2 and 7 selected and 5 focused,
// repeated calls from -1 give 2, 5, 7 and then -1. Bits other than these two find nothing.
int ListViewState::NextWithState(int nAfter, UINT nBits) const {
    const int nSelected = (nBits & LVIS_SELECTED) ? selectedRows.Next(nAfter) : -1;
    const int nFocused = (nBits & LVIS_FOCUSED) ? focusedRows.Next(nAfter) : -1;
    if (nSelected < 0) return nFocused;
    return nFocused < 0 ? nSelected : std::min(nSelected, nFocused);
}

void ListViewState::InsertRow(int nAt, ListViewRow row) {
    rows.insert(rows.begin() + nAt, std::move(row));
    // Both sets hold row indices, so they must learn of each insertion or their entries would name
    // the wrong rows.
    selectedRows.OnInsert(nAt);
    focusedRows.OnInsert(nAt);
    // A row that arrives with state bits is entered in the sets here, without a notification.
    if (rows[static_cast<size_t>(nAt)].nState) SetRowState(nAt, rows[static_cast<size_t>(nAt)].nState);
}

// Leaves nAnchor and nTopIndex alone, so the caller has to adjust them as DeleteItem does.
void ListViewState::EraseRow(int nAt) {
    if (bOwnerData) --nOwnerDataCount;
    else rows.erase(rows.begin() + nAt);
    selectedRows.OnErase(nAt);
    focusedRows.OnErase(nAt);
}

// Keeps bOwnerData, so an emptied owner-data view stays one. The caller resets the top row and the
// anchor.
void ListViewState::ClearRows() {
    rows.clear();
    nOwnerDataCount = 0;
    selectedRows.Clear();
    focusedRows.Clear();
}

void AfxListViewSetState(HWND hWnd, int nItem, UINT nState, UINT nMask) {
    ListViewState* pState = State(hWnd);
    if (!pState || nItem < -1 || nItem >= pState->Count()) return;
    const bool bSingle = GetWindowLongPtr(hWnd, GWL_STYLE) & LVS_SINGLESEL;
    // The focus and, in single-selection views, the selection belong to one row.
    UINT nExclusive = 0;
    // Only setting a bit on a single row makes it exclusive. Clearing it, or setting it on every
    // row with -1, takes it from no other row.
    if (nItem >= 0 && (nMask & nState & LVIS_FOCUSED)) nExclusive |= LVIS_FOCUSED;
    if (nItem >= 0 && bSingle && (nMask & nState & LVIS_SELECTED)) nExclusive |= LVIS_SELECTED;
    // Rows lose the exclusive bits in ascending order; only the rows holding
    // them change, and the sets are asked again after every notification.
    if (nItem < 0 && pState->bOwnerData) {
        AfxListViewSetEveryOwnerDataRow(hWnd, nState, nMask);
        return;
    }
    for (int i = nExclusive ? pState->NextWithState(-1, nExclusive) : -1; i >= 0;) {
        // Both exclusive bits go in one change: when row 6 gets focus and selection in a
        // single-selection view, row 2, which held both, sends one pair of notifications before
        // row 6 sends its own.
        if (i != nItem) ChangeOne(hWnd, i, pState->RowState(i) & ~nExclusive);
        if (!(pState = State(hWnd))) return;
        // The search goes on above i, so the loop ends even when the parent refuses and row i
        // keeps its bits.
        i = pState->NextWithState(i, nExclusive);
    }
    if (nItem >= 0) {
        ApplyState(hWnd, nItem, nState, nMask);
        return;
    }
    // Every row: when the change only clears the selected and focused bits,
    // the rows that hold them are the only ones it changes.
    const UINT nTracked = LVIS_SELECTED | LVIS_FOCUSED;
    // True when the mask holds nothing but the two tracked bits and none of them is being set.
    // Deselecting everything in a view of 10,000 rows with 3 selected then visits 3 rows.
    if (!(nMask & ~nTracked) && !(nState & nMask)) {
        for (int i = pState->NextWithState(-1, nMask); i >= 0;) {
            ApplyState(hWnd, i, nState, nMask);
            if (!(pState = State(hWnd))) return;
            i = pState->NextWithState(i, nMask);
        }
        return;
    }
    // Setting bits, or touching bits the sets don't hold, can change any row. The state and the
    // count are read anew at each step because a notification may remove either.
    for (int i = 0; State(hWnd) && i < State(hWnd)->Count(); ++i) ApplyState(hWnd, i, nState, nMask);
}

int AfxListViewRowsPerPage(HWND hWnd) {
    ListViewState* pState = State(hWnd);
    RECT rc;
    GetClientRect(hWnd, &rc);
    int height = static_cast<int>(rc.bottom) - pState->nHeaderHeight;
    // Columns wider than the view bring a horizontal scroll bar below the
    // rows, which takes its height from them.
    int width = 0;
    for (const ListViewColumn& column : pState->columns) width += column.nWidth;
    // A client height of 400 with a 20 pixel header leaves 380, or 363 with the bar; at 17 pixels
    // a row that is 22 or 21 whole rows. The result is at least 1 even if no row fits.
    if (width > rc.right) height -= kListViewHorizontalBarHeight;
    return std::max(1, height / std::max(1, pState->nRowHeight));
}

void AfxListViewEnsureVisible(HWND hWnd, int nItem) {
    ListViewState* pState = State(hWnd);
    if (!pState || nItem < 0 || nItem >= pState->Count()) return;
    const int page = AfxListViewRowsPerPage(hWnd);
    // Scrolls no further than needed: with 10 rows a page and top 0, row 12 makes the top 3, so it
    // becomes the last full row. A row already in view leaves the top as it is.
    if (nItem < pState->nTopIndex) pState->nTopIndex = nItem;
    else if (nItem >= pState->nTopIndex + page) pState->nTopIndex = nItem - page + 1;
    AfxNotifyWindowChanged(hWnd);
}

LRESULT ListViewWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ListViewState* pState = State(hWnd);
    if (!pState) return DefWindowProc(hWnd, message, wParam, lParam);
    // Most messages carry a row or column in wParam. The signed cast brings back -1, which stands
    // for every row or for a search from the top.
    const int nIndex = static_cast<int>(static_cast<LONG_PTR>(wParam));
    switch (message) {
    case WM_CREATE:
        // LVS_NOCOLUMNHEADER and LVS_OWNERDATA are read only here, so changing them later has no
        // effect on these fields; LVS_SINGLESEL is read at each state change.
        if (GetWindowLongPtr(hWnd, GWL_STYLE) & LVS_NOCOLUMNHEADER) pState->nHeaderHeight = 0;
        pState->bOwnerData = GetWindowLongPtr(hWnd, GWL_STYLE) & LVS_OWNERDATA;
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LVM_INSERTCOLUMN: {
        const LVCOLUMN* pCol = reinterpret_cast<const LVCOLUMN*>(lParam);
        if (!pCol) return -1;
        const int at = std::clamp(nIndex, 0, static_cast<int>(pState->columns.size()));
        ListViewColumn column;
        if (pCol->mask & LVCF_TEXT) column.text = pCol->pszText ? pCol->pszText : "";
        if (pCol->mask & LVCF_WIDTH) column.nWidth = pCol->cx;
        if (pCol->mask & LVCF_FMT) column.nFormat = pCol->fmt;
        pState->columns.insert(pState->columns.begin() + at, column);
        // Texts are stored by column position, so each row gets an empty cell at the same place to
        // keep later texts under their headers. Shorter rows need none, as a missing cell reads as
        // empty.
        for (ListViewRow& row : pState->rows)
            if (row.texts.size() > static_cast<size_t>(at)) row.texts.insert(static_cast<size_t>(at), std::string());
        AfxNotifyWindowChanged(hWnd);
        return at;
    }
    case LVM_DELETECOLUMN:
        if (nIndex < 0 || nIndex >= static_cast<int>(pState->columns.size())) return FALSE;
        pState->columns.erase(pState->columns.begin() + nIndex);
        // Removes the matching cell so that the texts to its right move along with their columns.
        for (ListViewRow& row : pState->rows)
            if (row.texts.size() > static_cast<size_t>(nIndex)) row.texts.erase(static_cast<size_t>(nIndex));
        return TRUE;
    case LVM_GETCOLUMN: {
        LVCOLUMN* pCol = reinterpret_cast<LVCOLUMN*>(lParam);
        if (!pCol || nIndex < 0 || nIndex >= static_cast<int>(pState->columns.size())) return FALSE;
        const ListViewColumn& column = pState->columns[static_cast<size_t>(nIndex)];
        if (pCol->mask & LVCF_TEXT) CopyOut(column.text, pCol->pszText, pCol->cchTextMax);
        if (pCol->mask & LVCF_WIDTH) pCol->cx = column.nWidth;
        if (pCol->mask & LVCF_FMT) pCol->fmt = column.nFormat;
        return TRUE;
    }
    case LVM_SETCOLUMNWIDTH:
        // The width is a signed 16-bit value in the low word: 0xFFFF must become -1 to be
        // recognised as LVSCW_AUTOSIZE.
        return SetColumnWidth(hWnd, nIndex, static_cast<int>(static_cast<short>(LOWORD(static_cast<ULONG_PTR>(lParam)))));
    case LVM_GETCOLUMNWIDTH:
        return (nIndex >= 0 && nIndex < static_cast<int>(pState->columns.size()))
                   ? pState->columns[static_cast<size_t>(nIndex)].nWidth
                   : 0;
    case LVM_INSERTITEM: return InsertItem(hWnd, reinterpret_cast<const LVITEM*>(lParam));
    case LVM_SETITEM: return SetItem(hWnd, reinterpret_cast<const LVITEM*>(lParam));
    case LVM_SETITEMTEXT: {
        // Works on a copy because the row comes from wParam and only text may change, whatever
        // iItem and mask the caller left in the structure.
        LVITEM item = *reinterpret_cast<const LVITEM*>(lParam);
        item.iItem = nIndex;
        item.mask = LVIF_TEXT;
        return SetItem(hWnd, &item);
    }
    case LVM_GETITEM: return GetItem(hWnd, reinterpret_cast<LVITEM*>(lParam));
    case LVM_GETITEMTEXT: {
        LVITEM* pItem = reinterpret_cast<LVITEM*>(lParam);
        if (!pItem || nIndex < 0 || nIndex >= pState->Count()) return 0;
        const char* pszText = AfxListViewCellText(hWnd, nIndex, pItem->iSubItem, pItem->pszText, pItem->cchTextMax);
        // An answer written into the caller's buffer is there already.
        if (pszText == pItem->pszText) return static_cast<LRESULT>(std::strlen(pszText));
        // Returns the bytes copied, which is less than the text's length when the buffer is too
        // short.
        return static_cast<LRESULT>(CopyOut(pszText, pItem->pszText, pItem->cchTextMax));
    }
    case LVM_SETITEMCOUNT: return AfxListViewSetItemCount(hWnd, nIndex, lParam);
    case LVM_FINDITEM: return FindItem(hWnd, nIndex, reinterpret_cast<const LVFINDINFO*>(lParam));
    case LVM_DELETEITEM: return DeleteItem(hWnd, nIndex);
    case LVM_DELETEALLITEMS: {
        // One notification with item -1 stands for the whole view; no LVN_DELETEITEM is sent for
        // the single rows. It goes out before the rows are cleared.
        NMLISTVIEW nm{};
        nm.iItem = -1;
        AfxSendNotify(hWnd, &nm.hdr, LVN_DELETEALLITEMS);
        if (!(pState = State(hWnd))) return FALSE;
        pState->ClearRows();
        pState->nTopIndex = 0;
        pState->nAnchor = -1;
        AfxNotifyWindowChanged(hWnd);
        return TRUE;
    }
    case LVM_GETITEMCOUNT: return pState->Count();
    case LVM_SETITEMSTATE: {
        const LVITEM* pItem = reinterpret_cast<const LVITEM*>(lParam);
        if (!pItem || nIndex < -1 || nIndex >= pState->Count()) return FALSE;
        AfxListViewSetState(hWnd, nIndex, pItem->state, pItem->stateMask);
        return TRUE;
    }
    case LVM_GETITEMSTATE:
        return (nIndex >= 0 && nIndex < pState->Count()) ? (pState->RowState(nIndex) & static_cast<UINT>(lParam)) : 0;
    case LVM_GETNEXTITEM: return GetNextItem(hWnd, nIndex, static_cast<UINT>(LOWORD(static_cast<ULONG_PTR>(lParam))));
    case LVM_GETSELECTEDCOUNT: return pState->selectedRows.Size();
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const DWORD old = pState->dwExStyle;
        // A zero mask means that all styles are replaced. Otherwise only masked bits change, so a
        // mask of LVS_EX_GRIDLINES with lParam 0 removes the grid lines and keeps the rest.
        const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
        pState->dwExStyle = (old & ~mask) | (static_cast<DWORD>(lParam) & mask);
        AfxNotifyWindowChanged(hWnd);
        return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return pState->dwExStyle;
    case LVM_GETTOPINDEX: return pState->nTopIndex;
    case LVM_GETCOUNTPERPAGE: return AfxListViewRowsPerPage(hWnd);
    case LVM_ENSUREVISIBLE: AfxListViewEnsureVisible(hWnd, nIndex); return TRUE;
    case LVM_SCROLL: {
        // The distance comes in pixels but the view scrolls by whole rows, cutting the remainder:
        // at 17 pixels a row, 40 moves 2 rows and 16 none. The top stops where the last page is
        // full.
        const int rows = static_cast<int>(lParam) / std::max(1, pState->nRowHeight);
        const int maxTop = std::max(0, pState->Count() - AfxListViewRowsPerPage(hWnd));
        pState->nTopIndex = std::clamp(pState->nTopIndex + rows, 0, maxTop);
        AfxNotifyWindowChanged(hWnd);
        return TRUE;
    }
    case LVM_GETITEMRECT: {
        RECT* pRect = reinterpret_cast<RECT*>(lParam);
        if (!pRect || nIndex < 0 || nIndex >= pState->Count()) return FALSE;
        int width = 0;
        for (const ListViewColumn& column : pState->columns) width += column.nWidth;
        // Counted from the top row: with header 20, rows of 17 and top 3, row 5 starts at 54. Rows
        // scrolled off above get smaller or negative values, and nothing is clipped to the view.
        const int top = pState->nHeaderHeight + (nIndex - pState->nTopIndex) * pState->nRowHeight;
        *pRect = RECT{0, top, width, top + pState->nRowHeight};
        return TRUE;
    }
    default: return ListViewInput(hWnd, message, wParam, lParam);
    }
}

// Registers the class when this object is constructed; the factory makes a new ListViewState at
// each call, so windows need not share one.
const AfxClassRegistration g_listViewClass(WC_LISTVIEW, ListViewWndProc,
                                           [] { return std::unique_ptr<ControlState>(new ListViewState); });
