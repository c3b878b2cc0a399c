/*
 * Keeps the rows, selection, caret, anchor and scroll position of a list box and answers the LB_
 * messages. ListBoxWndProc looks up the ListBoxState of the window and passes the larger jobs to
 * helpers; messages it has no case for go to ListBoxInput. The selection has two homes, nCurSel in
 * single-selection boxes and bSelected on each row in the others, and AfxListBoxMode tells which
 * one counts. Redraws are requested through AfxListBoxRedrawItem. Messages to the parent can run
 * code that removes rows or destroys the window, so helpers that carry on after one fetch the
 * state and check the index again.
 */
#include "controls/ListBox.h"

#include <algorithm>
#include <cstring>

#include "afx/ControlMessages.h"
#include "afx/Dialogs.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"

namespace {

DWORD Style(HWND hWnd) { return static_cast<DWORD>(GetWindowLongPtr(hWnd, GWL_STYLE)); }

// Only an owner-drawn box without LBS_HASSTRINGS has no strings; the lParam of an added row is
// then its item data, not a text pointer.
bool HasStrings(HWND hWnd) {
    const DWORD style = Style(hWnd);
    return !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || (style & LBS_HASSTRINGS);
}

ListBoxState* State(HWND hWnd) { return AfxGetControlState<ListBoxState>(hWnd); }

// height goes both ways: the current value is offered to the parent and its answer comes back, so
// a parent that leaves the field alone keeps the old height.
void SendMeasure(HWND hWnd, int nItem, int& height) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    MEASUREITEMSTRUCT mis{ODT_LISTBOX, static_cast<UINT>(pRecord->id), static_cast<UINT>(nItem), 0, static_cast<UINT>(height), 0};
    // A fixed-height list measures its rows once at creation, before it has any.
    const auto& items = State(hWnd)->items;
    if (nItem >= 0 && static_cast<size_t>(nItem) < items.size()) mis.itemData = items[static_cast<size_t>(nItem)].data;
    SendMessage(pRecord->parent, WM_MEASUREITEM, static_cast<WPARAM>(pRecord->id), reinterpret_cast<LPARAM>(&mis));
    // At least one pixel, since the loops that add up row heights need each row to bring them
    // nearer the bottom of the view.
    height = std::max(1, static_cast<int>(mis.itemHeight));
}

// Must run while the row is still in the list, because it reads the item data from there. Rows
// whose data is 0 are not announced.
void SendDeleteItem(HWND hWnd, int nItem) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    ULONG_PTR data = State(hWnd)->items[static_cast<size_t>(nItem)].data;
    if (!data || !pRecord->parent) return;
    DELETEITEMSTRUCT dis{ODT_LISTBOX, static_cast<UINT>(pRecord->id), static_cast<UINT>(nItem), hWnd, data};
    SendMessage(pRecord->parent, WM_DELETEITEM, static_cast<WPARAM>(pRecord->id), reinterpret_cast<LPARAM>(&dis));
}

// An index keeps pointing at its row when one is inserted before it: with at 2, 2 becomes 3 and 1
// stays. -1 stays too, as at is never negative here.
void ShiftForInsert(int& index, int at) {
    if (index >= at) ++index;
}

// An index on the deleted row stays in place and so names the row after it, or the new last row.
// Deleting row 4 of 5 turns 4 into min(4, 3) = 3; deleting the only row gives min(0, -1) = -1.
void ShiftForDelete(int& index, int at, int newCount) {
    if (index > at) --index;
    else if (index == at) index = std::min(at, newCount - 1);
}

LRESULT InsertItem(HWND hWnd, int at, const char* psz, LPARAM lParam) {
    ListBoxState* pState = State(hWnd);
    ListBoxItem item;
    if (HasStrings(hWnd)) item.text = psz ? psz : "";
    else item.data = static_cast<ULONG_PTR>(lParam);
    if (at == -1) at = pState->Count();
    // at may equal the count, which appends; LB_ERR leaves the list untouched.
    if (at < 0 || at > pState->Count()) return LB_ERR;
    pState->items.Insert(at, std::move(item));
    if (pState->nCurSel >= at) ++pState->nCurSel;
    ShiftForInsert(pState->nCaret, at);
    ShiftForInsert(pState->nAnchor, at);
    if (Style(hWnd) & LBS_OWNERDRAWVARIABLE) {
        int height = pState->nItemHeight;
        // Measured after the insertion because SendMeasure takes the item data from the stored
        // row.
        SendMeasure(hWnd, at, height);
        // The parent's handler may have destroyed the window or removed rows, so the old pointer
        // and index cannot be relied on.
        if ((pState = State(hWnd)) == nullptr || at >= pState->Count()) return LB_ERR;
        pState->items[static_cast<size_t>(at)].nHeight = height;
    }
    // The rows from the new one down move: those in view are drawn again
    // (walked in place: this runs for every row of a fill).
    RECT rc;
    GetClientRect(hWnd, &rc);
    const bool bVariable = Style(hWnd) & LBS_OWNERDRAWVARIABLE;
    int y = 0;
    // y is the top of row i, so a row cut off by the bottom edge still counts. A view of 50 pixels
    // with 16-pixel rows takes in four, at 0, 16, 32 and 48.
    for (int i = pState->nTopIndex; i < pState->Count() && y < rc.bottom; ++i) {
        y += bVariable ? pState->items[static_cast<size_t>(i)].nHeight : pState->nItemHeight;
        if (i >= at) {
            AfxListBoxRedrawItem(hWnd, i, ODA_DRAWENTIRE);
            if ((pState = State(hWnd)) == nullptr) return at;
        }
    }
    return at;
}

LRESULT DeleteItem(HWND hWnd, int at) {
    ListBoxState* pState = State(hWnd);
    if (at < 0 || at >= pState->Count()) return LB_ERR;
    // The parent hears of the row before it goes, while its data can still be read; the next line
    // checks that the row survived the call.
    SendDeleteItem(hWnd, at);
    if ((pState = State(hWnd)) == nullptr || at >= pState->Count()) return LB_ERR;
    pState->items.Erase(at);
    const int n = pState->Count();
    // Deleting the selected row leaves nothing selected, whereas caret and anchor pass to a
    // neighbour.
    if (pState->nCurSel == at) pState->nCurSel = -1;
    else if (pState->nCurSel > at) --pState->nCurSel;
    ShiftForDelete(pState->nCaret, at, n);
    ShiftForDelete(pState->nAnchor, at, n);
    // Fewer rows can leave the view scrolled too far. With four rows in view, 10 rows allow a top
    // index of 6 and 9 rows only 5.
    pState->nTopIndex = std::min(pState->nTopIndex, pState->MaxTopIndex(hWnd));
    // Queued requests name rows by their index before the deletion, so they are dropped and the
    // visible rows requested afresh.
    pState->draws.Clear();
    for (int i : pState->VisibleItems(hWnd)) AfxListBoxRedrawItem(hWnd, i, ODA_DRAWENTIRE);
    return n;
}

void ResetContent(HWND hWnd) {
    // State and count are read again on each pass because a WM_DELETEITEM handler may destroy the
    // window or change the rows. The rows are cleared only after the last one is announced.
    for (int i = 0; State(hWnd) && i < State(hWnd)->Count(); ++i) SendDeleteItem(hWnd, i);
    ListBoxState* pState = State(hWnd);
    if (!pState) return;
    pState->items.Clear();
    pState->nCurSel = pState->nCaret = pState->nAnchor = -1;
    pState->nTopIndex = 0;
    // Row -1 stands for the empty box, as in VisibleItems.
    AfxListBoxRedrawItem(hWnd, -1, ODA_DRAWENTIRE);
}

LRESULT FindString(HWND hWnd, int start, const char* psz, bool bExact) {
    if (!psz) return LB_ERR;
    const int found = State(hWnd)->items.Find(start, psz, bExact);
    return found >= 0 ? found : LB_ERR;
}

// LB_SETCURSEL: single-selection boxes only. -1 clears the selection (and
// answers LB_ERR all the same); another index outside the rows changes
// nothing. The caret follows the selection; the anchor stays.
LRESULT SetCurSel(HWND hWnd, int nItem) {
    ListBoxState* pState = State(hWnd);
    if (AfxListBoxMode(hWnd) != ListBoxMode::Single) return LB_ERR;
    const int old = pState->nCurSel;
    if (nItem == -1) {
        pState->nCurSel = -1;
        if (old >= 0) AfxListBoxRedrawItem(hWnd, old, ODA_SELECT);
        return LB_ERR;
    }
    if (nItem < 0 || nItem >= pState->Count()) return LB_ERR;
    // With nothing selected the focus showed on the caret row; it moves.
    if (old < 0 && pState->nCaret >= 0 && pState->nCaret != nItem && pState->nCaret < pState->Count())
        AfxListBoxRedrawItem(hWnd, pState->nCaret, ODA_FOCUS);
    pState->nCurSel = pState->nCaret = nItem;
    // Choosing the row that is already selected queues no drawing, but it is still scrolled into
    // view.
    if (old != nItem) {
        if (old >= 0) AfxListBoxRedrawItem(hWnd, old, ODA_SELECT);
        AfxListBoxRedrawItem(hWnd, nItem, ODA_SELECT);
    }
    AfxListBoxEnsureVisible(hWnd, nItem);
    return nItem;
}

// The caller must have checked nItem against the rows. A row already in the wanted state is not
// redrawn, so selecting everything requests only the rows that change.
void SetItemSelected(HWND hWnd, int nItem, bool bSelect) {
    ListBoxItem& item = State(hWnd)->items[static_cast<size_t>(nItem)];
    if (item.bSelected == bSelect) return;
    item.bSelected = bSelect;
    AfxListBoxRedrawItem(hWnd, nItem, ODA_SELECT);
}

// Moves the focus rectangle to nItem and scrolls it into view.
void SetCaret(HWND hWnd, int nItem) {
    ListBoxState* pState = State(hWnd);
    if (pState->nCaret != nItem) {
        // The row losing the focus rectangle needs drawing as much as the one gaining it.
        if (pState->nCaret >= 0 && pState->nCaret < pState->Count()) AfxListBoxRedrawItem(hWnd, pState->nCaret, ODA_FOCUS);
        pState->nCaret = nItem;
        AfxListBoxRedrawItem(hWnd, nItem, ODA_FOCUS);
    }
    AfxListBoxEnsureVisible(hWnd, nItem);
}

// LB_SETSEL: multi-selection boxes only; -1 is every row. Selecting one row
// makes it the anchor and the caret; selecting all clears the anchor;
// deselecting moves neither.
LRESULT SetSel(HWND hWnd, BOOL bSelect, int nItem) {
    ListBoxState* pState = State(hWnd);
    if (AfxListBoxMode(hWnd) == ListBoxMode::Single || nItem < -1 || nItem >= pState->Count()) return LB_ERR;
    if (nItem == -1) {
        for (int i = 0; i < pState->Count(); ++i) SetItemSelected(hWnd, i, bSelect != FALSE);
    } else {
        SetItemSelected(hWnd, nItem, bSelect != FALSE);
    }
    if (bSelect) {
        // For nItem -1 this stores -1, which is what clears the anchor.
        pState->nAnchor = nItem;
        if (nItem >= 0) SetCaret(hWnd, nItem);
    }
    return LB_OKAY;
}

// LB_SELITEMRANGE and LB_SELITEMRANGEEX: rows first..last, clipped to the
// rows there are; a range wholly outside them changes nothing. Caret and
// anchor stay.
LRESULT SelectItemRange(HWND hWnd, int first, int last, bool bSelect) {
    ListBoxState* pState = State(hWnd);
    if (AfxListBoxMode(hWnd) == ListBoxMode::Single) return LB_ERR;
    // With 10 rows, 7..20 becomes 7..9, while 12..20 becomes 12..9 and the loop does not run,
    // though the answer is still LB_OKAY.
    first = std::max(first, 0);
    last = std::min(last, pState->Count() - 1);
    for (int i = first; i <= last; ++i) SetItemSelected(hWnd, i, bSelect);
    return LB_OKAY;
}

// LB_SETCARETINDEX: a single-selection box with a selected row refuses it.
LRESULT SetCaretIndex(HWND hWnd, int nItem) {
    ListBoxState* pState = State(hWnd);
    if (nItem < 0 || nItem >= pState->Count()) return LB_ERR;
    if (AfxListBoxMode(hWnd) == ListBoxMode::Single && pState->nCurSel >= 0) return LB_ERR;
    SetCaret(hWnd, nItem);
    return LB_OKAY;
}

// With no buffer this counts the selected rows, as LB_GETSELCOUNT needs; with one it writes at
// most nMax indexes in ascending order. Rows 1, 4 and 6 with nMax 2 store 1 and 4 and answer 2.
LRESULT GetSelItems(HWND hWnd, int nMax, int* pItems) {
    ListBoxState* pState = State(hWnd);
    if (AfxListBoxMode(hWnd) == ListBoxMode::Single) return LB_ERR;
    int n = 0;
    for (int i = 0; i < pState->Count() && (!pItems || n < nMax); ++i)
        if (pState->items[static_cast<size_t>(i)].bSelected) {
            if (pItems) pItems[n] = i;
            ++n;
        }
    return n;
}

LRESULT GetText(HWND hWnd, int nItem, char* pBuffer) {
    ListBoxState* pState = State(hWnd);
    if (nItem < 0 || nItem >= pState->Count() || !pBuffer) return LB_ERR;
    const ListBoxItem& item = pState->items[static_cast<size_t>(nItem)];
    // A box without strings hands out the raw item data, with no terminator.
    if (!HasStrings(hWnd)) {
        std::memcpy(pBuffer, &item.data, sizeof(item.data));
        return sizeof(item.data);
    }
    // Copies the terminating null but does not count it in the answer. No buffer size is passed
    // in, so the caller must provide LB_GETTEXTLEN plus one bytes.
    std::memcpy(pBuffer, item.text.c_str(), item.text.size() + 1);
    return static_cast<LRESULT>(item.text.size());
}

LRESULT SetItemHeight(HWND hWnd, int nItem, int height) {
    ListBoxState* pState = State(hWnd);
    if (height <= 0 || height > 255) return LB_ERR;
    // The row index matters only in variable-height boxes; in the others one height serves every
    // row and nItem is ignored.
    if (Style(hWnd) & LBS_OWNERDRAWVARIABLE) {
        if (nItem < 0 || nItem >= pState->Count()) return LB_ERR;
        pState->items[static_cast<size_t>(nItem)].nHeight = height;
    } else {
        pState->nItemHeight = height;
    }
    pState->draws.Clear();
    for (int i : pState->VisibleItems(hWnd)) AfxListBoxRedrawItem(hWnd, i, ODA_DRAWENTIRE);
    return LB_OKAY;
}

}  // namespace

bool AfxListBoxHasNoSelection(HWND hWnd) { return Style(hWnd) & LBS_NOSEL; }

// The order of the tests ranks the styles: LBS_NOSEL overrides the others, and a box with both
// LBS_EXTENDEDSEL and LBS_MULTIPLESEL is extended.
ListBoxMode AfxListBoxMode(HWND hWnd) {
    const DWORD style = Style(hWnd);
    if (style & LBS_NOSEL) return ListBoxMode::Single;
    if (style & LBS_EXTENDEDSEL) return ListBoxMode::Extended;
    if (style & LBS_MULTIPLESEL) return ListBoxMode::Multiple;
    return ListBoxMode::Single;
}

bool ListBoxState::IsOwnerDrawn(HWND hWnd) const { return Style(hWnd) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE); }

bool ListBoxState::IsSelected(HWND hWnd, int nItem) const {
    // Without this test item -1 of an empty box would equal an nCurSel of -1 and pass for selected
    // in DescribeItem.
    if (nItem < 0 || nItem >= Count()) return false;
    return AfxListBoxMode(hWnd) == ListBoxMode::Single ? nItem == nCurSel : items[static_cast<size_t>(nItem)].bSelected;
}

// An index outside the rows, such as the -1 of an empty box, gets the common height even in a
// variable-height box.
int ListBoxState::RowHeight(HWND hWnd, int nItem) const {
    if ((Style(hWnd) & LBS_OWNERDRAWVARIABLE) && nItem >= 0 && nItem < Count()) return items[static_cast<size_t>(nItem)].nHeight;
    return nItemHeight;
}

// At most one of the loops runs, downwards or upwards from the top index. With top index 3 and
// 16-pixel rows, row 5 is at 32 and row 1 at -32.
int ListBoxState::RowTop(HWND hWnd, int nItem) const {
    int y = 0;
    for (int i = nTopIndex; i < nItem; ++i) y += RowHeight(hWnd, i);
    for (int i = nItem; i < nTopIndex; ++i) y -= RowHeight(hWnd, i);
    return y;
}

int ListBoxState::RowAt(HWND hWnd, int y) const {
    if (y < 0) return -1;
    int top = 0;
    for (int i = nTopIndex; i < Count(); ++i) {
        top += RowHeight(hWnd, i);
        // top is by now the bottom edge of row i, and that edge belongs to the next row: with
        // 16-pixel rows, y 15 is the first visible row and y 16 the second.
        if (y < top) return i;
    }
    return -1;
}

// Counts whole rows upwards from the last one while they fit. For 10 rows of 16 pixels in a view
// of 50, room falls to 34, 18 and 2, which gives 7.
int ListBoxState::MaxTopIndex(HWND hWnd) const {
    RECT rc;
    GetClientRect(hWnd, &rc);
    int room = rc.bottom;
    int top = Count();
    while (top > 0 && room - RowHeight(hWnd, top - 1) >= 0) room -= RowHeight(hWnd, --top);
    // When the last row is taller than the view, top is still the count and drops to the last row;
    // an empty box gives min(0, -1), raised to 0.
    return std::max(0, std::min(top, Count() - 1));
}

std::vector<int> ListBoxState::VisibleItems(HWND hWnd) const {
    RECT rc;
    GetClientRect(hWnd, &rc);
    std::vector<int> visible;
    // The style is read once: this runs for every inserted row.
    const bool bVariable = Style(hWnd) & LBS_OWNERDRAWVARIABLE;
    int y = 0;
    for (int i = nTopIndex; i < Count() && y < rc.bottom; ++i) {
        visible.push_back(i);
        y += bVariable ? items[static_cast<size_t>(i)].nHeight : nItemHeight;
    }
    // An empty box reports the pseudo-row -1, so that an owner-drawn one can still show its focus.
    if (Count() == 0) visible.push_back(-1);
    return visible;
}

// Fills in the type, index, state, rectangle and data; the other fields of dis stay as the caller
// left them.
void ListBoxState::DescribeItem(HWND hWnd, int nItem, DRAWITEMSTRUCT& dis) const {
    dis.CtlType = ODT_LISTBOX;
    dis.itemID = static_cast<UINT>(nItem);
    // In a single-selection box the selected row carries the focus, and the caret row does so only
    // while nothing is selected.
    const int caret = (AfxListBoxMode(hWnd) == ListBoxMode::Single && nCurSel >= 0) ? nCurSel : nCaret;
    const bool bFocus = GetFocus() == hWnd && (nItem == caret || (nItem == -1 && Count() == 0));
    // An LBS_NOSEL box keeps its selection but never shows it.
    const bool bHighlight = IsSelected(hWnd, nItem) && !AfxListBoxHasNoSelection(hWnd);
    dis.itemState = (bHighlight ? ODS_SELECTED : 0) | (bFocus ? ODS_FOCUS : 0) | (IsWindowEnabled(hWnd) ? 0 : ODS_DISABLED);
    RECT rc;
    GetClientRect(hWnd, &rc);
    const int top = nItem >= 0 ? RowTop(hWnd, nItem) : 0;
    dis.rcItem = RECT{0, top, rc.right, top + RowHeight(hWnd, nItem)};
    dis.itemData = (nItem >= 0 && nItem < Count()) ? items[static_cast<size_t>(nItem)].data : 0;
}

void AfxListBoxRedrawItem(HWND hWnd, int nItem, UINT nAction) {
    ListBoxState* pState = State(hWnd);
    if (!pState) return;
    // Only owner-drawn boxes record which row changed and why; for the others the window is just
    // reported as changed.
    if (pState->IsOwnerDrawn(hWnd)) {
        pState->draws.Request(nItem, nAction);
        AfxRequestOwnerDrawPaint(hWnd);
    }
    AfxNotifyWindowChanged(hWnd);
}

void AfxListBoxEnsureVisible(HWND hWnd, int nItem) {
    ListBoxState* pState = State(hWnd);
    if (!pState || nItem < 0 || nItem >= pState->Count()) return;
    RECT rc;
    GetClientRect(hWnd, &rc);
    if (nItem < pState->nTopIndex) {
        pState->nTopIndex = nItem;
        return;
    }
    // At or below the view: scroll down just far enough that nItem shows
    // whole (nItem becomes the top row when it is taller than the view).
    // Walking up from nItem visits no more rows than the view holds.
    int top = nItem, bottom = pState->RowHeight(hWnd, nItem);
    // With 16-pixel rows, a view of 50 and top index 0, row 5 takes in rows 4 and 3 (48 pixels)
    // and stops at row 2 (64), so 3 becomes the top. For row 2 the walk gets back to 0 and nothing
    // scrolls.
    while (top > pState->nTopIndex && bottom + pState->RowHeight(hWnd, top - 1) <= rc.bottom)
        bottom += pState->RowHeight(hWnd, --top);
    pState->nTopIndex = top;
}

LRESULT ListBoxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ListBoxState* pState = State(hWnd);
    if (!pState) return DefWindowProc(hWnd, message, wParam, lParam);
    const int nItem = static_cast<int>(static_cast<LONG_PTR>(wParam));
    // Holds the pointer as it is now; a case that fetches pState again must not use this check
    // afterwards.
    auto inRange = [pState](int i) { return i >= 0 && i < pState->Count(); };
    switch (message) {
    case WM_CREATE:
        // Without a positive height from the parent's dialog units, the default in ListBoxState
        // stands.
        if (DialogBaseUnits base = AfxGetDialogBaseUnitsOf(GetParent(hWnd)); base.cy > 0) pState->nItemHeight = base.cy;
        if (Style(hWnd) & LBS_OWNERDRAWFIXED) {
            int height = pState->nItemHeight;
            SendMeasure(hWnd, 0, height);
            // The parent has just handled WM_MEASUREITEM and may have destroyed the window, hence
            // the new lookup.
            if ((pState = State(hWnd)) != nullptr) pState->nItemHeight = height;
        }
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LB_ADDSTRING: {
        const char* psz = reinterpret_cast<const char*>(lParam);
        // Sorting needs text to compare, so a box without strings appends even with LBS_SORT.
        const bool bSorted = (Style(hWnd) & LBS_SORT) && HasStrings(hWnd);
        return InsertItem(hWnd, bSorted ? pState->items.SortedPosition(psz ? psz : "") : -1, psz, lParam);
    }
    // Puts the row where asked, even in an LBS_SORT box. lParam is passed twice because HasStrings
    // decides whether it is text or item data.
    case LB_INSERTSTRING: return InsertItem(hWnd, nItem, reinterpret_cast<const char*>(lParam), lParam);
    case LB_DELETESTRING: return DeleteItem(hWnd, nItem);
    case LB_RESETCONTENT: ResetContent(hWnd); return 0;
    case LB_GETCOUNT: return pState->Count();
    case LB_GETTEXT: return GetText(hWnd, nItem, reinterpret_cast<char*>(lParam));
    case LB_GETTEXTLEN:
        if (!inRange(nItem)) return LB_ERR;
        // Matches the length GetText answers, which excludes the terminator.
        return HasStrings(hWnd) ? static_cast<LRESULT>(pState->items[static_cast<size_t>(nItem)].text.size())
                                : static_cast<LRESULT>(sizeof(ULONG_PTR));
    case LB_SETITEMDATA:
        // Windows answers TRUE here, not LB_OKAY.
        if (!inRange(nItem)) return LB_ERR;
        pState->items[static_cast<size_t>(nItem)].data = static_cast<ULONG_PTR>(lParam);
        return TRUE;
    case LB_GETITEMDATA: return inRange(nItem) ? static_cast<LRESULT>(pState->items[static_cast<size_t>(nItem)].data) : LB_ERR;
    case LB_SETCURSEL: return SetCurSel(hWnd, nItem);
    case LB_GETCURSEL:
        // Multi-selection boxes answer the caret row (0 before there is one).
        if (AfxListBoxMode(hWnd) == ListBoxMode::Single) return pState->nCurSel;
        if (pState->Count() == 0) return LB_ERR;
        return pState->nCaret >= 0 ? pState->nCaret : 0;
    // Here wParam is the flag and lParam the row, so nItem does not apply.
    case LB_SETSEL: return SetSel(hWnd, static_cast<BOOL>(wParam), static_cast<int>(lParam));
    case LB_SELITEMRANGE: {
        // Both ends are packed into 16 bits, so rows past 65535 need LB_SELITEMRANGEEX. The ends
        // may come in either order.
        const int first = LOWORD(static_cast<ULONG_PTR>(lParam)), last = HIWORD(static_cast<ULONG_PTR>(lParam));
        return SelectItemRange(hWnd, std::min(first, last), std::max(first, last), wParam != 0);
    }
    case LB_SELITEMRANGEEX: {
        // first < last selects first..last; otherwise last..first is deselected.
        const int first = static_cast<int>(static_cast<LONG_PTR>(wParam)), last = static_cast<int>(lParam);
        // Equal ends deselect: 4 and 4 clear row 4.
        return first < last ? SelectItemRange(hWnd, first, last, true) : SelectItemRange(hWnd, last, first, false);
    }
    case LB_GETSEL: return inRange(nItem) ? (pState->IsSelected(hWnd, nItem) ? 1 : 0) : LB_ERR;
    case LB_GETSELCOUNT: return GetSelItems(hWnd, 0, nullptr);
    case LB_GETSELITEMS: return GetSelItems(hWnd, nItem, reinterpret_cast<int*>(lParam));
    case LB_SETCARETINDEX: return SetCaretIndex(hWnd, nItem);
    case LB_GETCARETINDEX:
        if (AfxListBoxMode(hWnd) == ListBoxMode::Single && pState->nCurSel >= 0) return pState->nCurSel;
        return pState->nCaret >= 0 ? pState->nCaret : 0;
    case LB_SETANCHORINDEX:
        if (!inRange(nItem) && nItem != -1) return LB_ERR;
        pState->nAnchor = nItem;
        return LB_OKAY;
    case LB_GETANCHORINDEX: return pState->nAnchor;
    case LB_SETTOPINDEX:
        // An empty box accepts 0, the one top index it can have.
        if (!inRange(nItem) && !(nItem == 0 && pState->Count() == 0)) return LB_ERR;
        // Never scrolls further than the last screenful: a request for 9 with a maximum of 7 sets
        // 7.
        pState->nTopIndex = std::min(nItem, pState->MaxTopIndex(hWnd));
        pState->draws.Clear();
        for (int i : pState->VisibleItems(hWnd)) AfxListBoxRedrawItem(hWnd, i, ODA_DRAWENTIRE);
        return LB_OKAY;
    case LB_GETTOPINDEX: return pState->nTopIndex;
    case LB_GETITEMRECT: {
        if (!inRange(nItem) || !lParam) return LB_ERR;
        DRAWITEMSTRUCT dis{};
        // Uses the same rectangle as owner drawing, so a row above the view has a negative top.
        pState->DescribeItem(hWnd, nItem, dis);
        *reinterpret_cast<RECT*>(lParam) = dis.rcItem;
        return LB_OKAY;
    }
    case LB_ITEMFROMPOINT: {
        const int y = GET_Y_LPARAM(lParam);
        int row = pState->RowAt(hWnd, y);
        const bool outside = row < 0;
        // A point below the last row answers that row with 1 in the high word; an empty box
        // answers row 0 with the same mark.
        if (outside) row = std::max(0, pState->Count() - 1);
        return MAKELONG(static_cast<WORD>(row), outside ? 1 : 0);
    }
    case LB_SETITEMHEIGHT: return SetItemHeight(hWnd, nItem, static_cast<int>(LOWORD(static_cast<ULONG_PTR>(lParam))));
    case LB_GETITEMHEIGHT:
        if ((Style(hWnd) & LBS_OWNERDRAWVARIABLE) && !inRange(nItem)) return LB_ERR;
        return pState->RowHeight(hWnd, nItem);
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: return FindString(hWnd, nItem, reinterpret_cast<const char*>(lParam), message == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
        LRESULT found = FindString(hWnd, nItem, reinterpret_cast<const char*>(lParam), false);
        // SetCurSel refuses multi-selection boxes, so there the answer is LB_ERR even when a row
        // matches.
        return found == LB_ERR ? LB_ERR : SetCurSel(hWnd, static_cast<int>(found));
    }
    // Gives the parent its WM_DELETEITEM for the remaining rows while their state still exists.
    case WM_DESTROY: ResetContent(hWnd); return 0;
    default: return ListBoxInput(hWnd, message, wParam, lParam);
    }
}

// The factory makes the ListBoxState that State looks up for each list box window.
const AfxClassRegistration g_listBoxClass(WC_LISTBOX, ListBoxWndProc,
                                          [] { return std::unique_ptr<ControlState>(new ListBoxState); });
