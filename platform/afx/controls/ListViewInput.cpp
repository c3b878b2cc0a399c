// User input on report list views: clicks with Ctrl and Shift, double-clicks,
// the keyboard, the scroll bar, the focus and the header's dividers.
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <string>

#include "afx/ControlMessages.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"
#include "controls/KeyToRow.h"
#include "controls/ListView.h"
#include "controls/Utf8Char.h"

namespace {

// The longest pause between two characters typed into one find text.
constexpr std::chrono::milliseconds kTypedRunGap{1000};
// How far either side of a column's right edge a press takes its divider.
constexpr int kDividerReach = 4;

ListViewState* State(HWND hWnd) { return AfxGetControlState<ListViewState>(hWnd); }

// The row under a client point; -1 off any row. Without full-row select only
// the first column's cell counts as the item.
int HitTest(HWND hWnd, POINT pt) {
    ListViewState* pState = State(hWnd);
    if (pt.y < pState->nHeaderHeight || pt.x < 0) return -1;
    const int row = pState->nTopIndex + (pt.y - pState->nHeaderHeight) / std::max(1, pState->nRowHeight);
    if (row < 0 || row >= pState->Count()) return -1;
    int width = 0;
    if (pState->dwExStyle & LVS_EX_FULLROWSELECT) {
        for (const ListViewColumn& column : pState->columns) width += column.nWidth;
    } else if (!pState->columns.empty()) {
        width = pState->columns.front().nWidth;
    }
    return pt.x < width ? row : -1;
}

// The first selected row above nAfter; -1 when there is none.
int NextSelected(HWND hWnd, int nAfter) {
    ListViewState* pState = State(hWnd);
    return pState ? pState->selectedRows.Next(nAfter) : -1;
}

// Deselects every other row in ascending order, then selects and focuses
// nItem. Only rows that are selected change, so only they are visited; the
// set is asked again after each change, as a handler may change rows too.
void SelectOnly(HWND hWnd, int nItem) {
    // An owner-data view deselects many rows at once, with one notification.
    ListViewState* pState = State(hWnd);
    const int nOthers = pState->selectedRows.Size() - (nItem >= 0 && pState->selectedRows.Contains(nItem) ? 1 : 0);
    if (pState->bOwnerData && nOthers > 1) AfxListViewSetState(hWnd, -1, 0, LVIS_SELECTED);
    for (int i = NextSelected(hWnd, -1); i >= 0; i = NextSelected(hWnd, i))
        if (i != nItem) AfxListViewSetState(hWnd, i, 0, LVIS_SELECTED);
    if (nItem >= 0) AfxListViewSetState(hWnd, nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Selects the rows from..to in ascending order; without bAdd the selected rows
// outside them are deselected in the same pass. Then focuses to.
void SelectRange(HWND hWnd, int from, int to, bool bAdd) {
    const int lo = std::min(from, to), hi = std::max(from, to);
    if (State(hWnd)->bOwnerData) {
        // The rows outside lose the selection together, the range gains it
        // together: LVN_ITEMCHANGED for item -1, then LVN_ODSTATECHANGED.
        const RowIndexSet& selected = State(hWnd)->selectedRows;
        if (!bAdd && selected.Size() > selected.CountIn(lo, hi)) AfxListViewSetState(hWnd, -1, 0, LVIS_SELECTED);
        if (State(hWnd)) AfxListViewSetRangeState(hWnd, lo, hi, LVIS_SELECTED, true);
        if (State(hWnd)) AfxListViewSetState(hWnd, to, LVIS_FOCUSED, LVIS_FOCUSED);
        return;
    }
    for (int i = -1;;) {
        // The next row the pass changes: the next one of the range, or a
        // selected one outside it.
        int next = i + 1 <= hi ? std::max(i + 1, lo) : INT_MAX;
        if (!bAdd) {
            const int selected = NextSelected(hWnd, i);
            if (selected >= 0) next = std::min(next, selected);
        }
        if (next == INT_MAX || !State(hWnd) || next >= State(hWnd)->Count()) break;
        AfxListViewSetState(hWnd, next, next >= lo && next <= hi ? LVIS_SELECTED : 0, LVIS_SELECTED);
        i = next;
    }
    AfxListViewSetState(hWnd, to, LVIS_FOCUSED, LVIS_FOCUSED);
}

// Applies a click or key move to nItem with the modifier keys.
void Choose(HWND hWnd, int nItem, bool bCtrl, bool bShift, bool bToggle) {
    ListViewState* pState = State(hWnd);
    const bool bSingle = GetWindowLongPtr(hWnd, GWL_STYLE) & LVS_SINGLESEL;
    if (nItem < 0) {
        if (!bCtrl && !bShift) SelectOnly(hWnd, -1);
        return;
    }
    if (bSingle || (!bCtrl && !bShift)) {
        SelectOnly(hWnd, nItem);
        if (State(hWnd)) State(hWnd)->nAnchor = nItem;
    } else if (bShift) {
        SelectRange(hWnd, pState->nAnchor >= 0 ? pState->nAnchor : nItem, nItem, bCtrl);
    } else {
        const UINT nOld = pState->RowState(nItem);
        const UINT nSel = bToggle ? ((nOld & LVIS_SELECTED) ^ LVIS_SELECTED) : (nOld & LVIS_SELECTED);
        AfxListViewSetState(hWnd, nItem, nSel | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        if (State(hWnd)) State(hWnd)->nAnchor = nItem;
    }
    AfxListViewEnsureVisible(hWnd, nItem);
}

void SendActivate(HWND hWnd, UINT nCode, int nItem, POINT pt, WPARAM wParam) {
    NMITEMACTIVATE nm{};
    nm.iItem = nItem;
    nm.ptAction = pt;
    nm.uKeyFlags = (wParam & MK_CONTROL ? 1u : 0u) | (wParam & MK_SHIFT ? 2u : 0u);
    AfxSendNotify(hWnd, &nm.hdr, nCode);
}

// A press in the header: on a divider it starts dragging it, or sizes its
// column to its texts when it is the second press of a double click. The
// header takes neither the focus nor a row's selection.
void OnHeaderButton(HWND hWnd, POINT pt, bool bDouble) {
    ListViewState* pState = State(hWnd);
    const int nColumn = AfxListViewDividerAt(hWnd, pt);
    if (nColumn < 0) return;
    if (bDouble) {
        pState->nTrackedColumn = -1;
        SendMessage(hWnd, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nColumn), MAKELPARAM(LVSCW_AUTOSIZE, 0));
        return;
    }
    // The divider keeps its distance from the pointer as it was taken.
    pState->nTrackedColumn = nColumn;
    pState->nTrackedLeft = static_cast<int>(pt.x) - pState->columns[static_cast<size_t>(nColumn)].nWidth;
}

// The dragged divider follows the pointer; the drag ends with the button.
void TrackDivider(HWND hWnd, POINT pt, bool bEnd) {
    ListViewState* pState = State(hWnd);
    const int nColumn = pState->nTrackedColumn;
    if (nColumn < 0 || nColumn >= static_cast<int>(pState->columns.size())) {
        pState->nTrackedColumn = -1;
        return;
    }
    if (bEnd) pState->nTrackedColumn = -1;
    const int width = std::max(0, static_cast<int>(pt.x) - pState->nTrackedLeft);
    if (width != pState->columns[static_cast<size_t>(nColumn)].nWidth)
        SendMessage(hWnd, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nColumn), MAKELPARAM(width, 0));
}

void OnButton(HWND hWnd, WPARAM wParam, LPARAM lParam, bool bDouble) {
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (pt.y >= 0 && pt.y < State(hWnd)->nHeaderHeight) {
        OnHeaderButton(hWnd, pt, bDouble);
        return;
    }
    if (GetFocus() != hWnd) SetFocus(hWnd);
    if (!State(hWnd)) return;
    const int nItem = HitTest(hWnd, pt);
    if (!bDouble) Choose(hWnd, nItem, wParam & MK_CONTROL, wParam & MK_SHIFT, true);
    if (IsWindow(hWnd)) SendActivate(hWnd, bDouble ? NM_DBLCLK : NM_CLICK, nItem, pt, wParam);
}

int FocusedRow(HWND hWnd) { return static_cast<int>(SendMessage(hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)); }

void OnKeyDown(HWND hWnd, UINT vk) {
    ListViewState* pState = State(hWnd);
    const int n = pState->Count();
    if (n == 0) return;
    const bool bCtrl = GetKeyState(VK_CONTROL) < 0, bShift = GetKeyState(VK_SHIFT) < 0;
    const int focus = FocusedRow(hWnd);
    if (vk == VK_SPACE) {
        if (focus >= 0) Choose(hWnd, focus, bCtrl, false, bCtrl);
        return;
    }
    const int target = AfxKeyToRow(vk, n, focus, AfxListViewRowsPerPage(hWnd));
    if (target < 0) return;
    if (bCtrl && !bShift) {
        AfxListViewSetState(hWnd, target, LVIS_FOCUSED, LVIS_FOCUSED);
        AfxListViewEnsureVisible(hWnd, target);
    } else {
        Choose(hWnd, target, false, bShift, false);
    }
}

// Typing finds the next row whose item text starts with what was typed:
// characters typed within kTypedRunGap of each other make one text, which
// looks from the focused row on (the row found stays while it matches); a
// first character looks past it. The row found is chosen as by a click.
void OnChar(HWND hWnd, UINT ch) {
    ListViewState* pState = State(hWnd);
    if (ch < 0x20 || ch == 0x7F || pState->Count() == 0) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - pState->lastTyped > kTypedRunGap) pState->typedText.clear();
    pState->lastTyped = now;
    const bool bFirst = pState->typedText.empty();
    pState->typedText += AfxEncodeUtf8(ch);
    const int focus = FocusedRow(hWnd);
    const int after = bFirst ? focus : std::max(-1, focus - 1);
    LVFINDINFO find{};
    find.flags = LVFI_STRING | LVFI_PARTIAL | LVFI_WRAP;
    const std::string text = pState->typedText;
    find.psz = text.c_str();
    const int found =
        static_cast<int>(SendMessage(hWnd, LVM_FINDITEM, static_cast<WPARAM>(after), reinterpret_cast<LPARAM>(&find)));
    if (found >= 0 && State(hWnd) && found < State(hWnd)->Count()) Choose(hWnd, found, false, false, false);
}

void OnScroll(HWND hWnd, WPARAM wParam) {
    ListViewState* pState = State(hWnd);
    const int page = AfxListViewRowsPerPage(hWnd);
    int top = pState->nTopIndex;
    switch (LOWORD(wParam)) {
    case SB_LINEUP: --top; break;
    case SB_LINEDOWN: ++top; break;
    case SB_PAGEUP: top -= page; break;
    case SB_PAGEDOWN: top += page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: top = HIWORD(wParam); break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = pState->Count(); break;
    default: return;
    }
    pState->nTopIndex = std::clamp(top, 0, std::max(0, pState->Count() - page));
    AfxNotifyWindowChanged(hWnd);
}

}  // namespace

// Of dividers in reach the rightmost wins, so that a column dragged down to
// nothing can be widened again.
int AfxListViewDividerAt(HWND hWnd, POINT pt) {
    ListViewState* pState = State(hWnd);
    if (!pState || pt.y < 0 || pt.y >= pState->nHeaderHeight) return -1;
    int right = 0, found = -1;
    for (size_t i = 0; i < pState->columns.size(); ++i) {
        right += pState->columns[i].nWidth;
        if (std::abs(pt.x - right) <= kDividerReach) found = static_cast<int>(i);
    }
    return found;
}

LRESULT ListViewInput(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN: OnButton(hWnd, wParam, lParam, false); return 0;
    case WM_LBUTTONDBLCLK: OnButton(hWnd, wParam, lParam, true); return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (State(hWnd)->nTrackedColumn >= 0) TrackDivider(hWnd, pt, message == WM_LBUTTONUP || !(wParam & MK_LBUTTON));
        return 0;
    }
    case WM_CANCELMODE: State(hWnd)->nTrackedColumn = -1; return 0;
    case WM_KEYDOWN: {
        // The parent hears of the key before the list view acts on it.
        NMLVKEYDOWN nm{};
        nm.wVKey = static_cast<WORD>(wParam);
        AfxSendNotify(hWnd, &nm.hdr, LVN_KEYDOWN);
        if (State(hWnd)) OnKeyDown(hWnd, static_cast<UINT>(wParam));
        return 0;
    }
    case WM_CHAR: OnChar(hWnd, static_cast<UINT>(wParam)); return 0;
    case WM_VSCROLL: OnScroll(hWnd, wParam); return 0;
    case LVM_HITTEST: {
        LVHITTESTINFO* pInfo = reinterpret_cast<LVHITTESTINFO*>(lParam);
        if (!pInfo) return -1;
        pInfo->iItem = HitTest(hWnd, pInfo->pt);
        pInfo->flags = pInfo->iItem >= 0 ? LVHT_ONITEM : LVHT_NOWHERE;
        return pInfo->iItem;
    }
    case WM_SETFOCUS: {
        NMHDR nm{};
        AfxSendNotify(hWnd, &nm, NM_SETFOCUS);
        return 0;
    }
    case WM_KILLFOCUS: {
        NMHDR nm{};
        AfxSendNotify(hWnd, &nm, NM_KILLFOCUS);
        return 0;
    }
    default: return DefWindowProc(hWnd, message, wParam, lParam);
    }
}
