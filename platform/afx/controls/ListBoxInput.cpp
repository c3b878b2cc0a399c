// User input on list boxes: mouse clicks and double-clicks with Ctrl and
// Shift, the keyboard, the scroll bar and the focus.
#include <algorithm>

#include "afx/ControlMessages.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"
#include "controls/KeyToRow.h"
#include "controls/ListBox.h"

namespace {

// The state can be gone once a notification has run the parent's code, so callers that send one
// either stop using the pointer afterwards or fetch it again here.
ListBoxState* State(HWND hWnd) { return AfxGetControlState<ListBoxState>(hWnd); }

// Gates LBN_SELCHANGE and LBN_DBLCLK only; OnFocus sends its two notifications whatever this
// answers.
bool Notifies(HWND hWnd) { return GetWindowLongPtr(hWnd, GWL_STYLE) & LBS_NOTIFY; }

// Returns early when nothing changes, so SelectRange can pass over every row and redraw only those
// that flip. nItem must be an existing row: it indexes items unchecked.
void SetSelected(HWND hWnd, int nItem, bool bSelected) {
    ListBoxItem& item = State(hWnd)->items[static_cast<size_t>(nItem)];
    if (item.bSelected == bSelected) return;
    item.bSelected = bSelected;
    AfxListBoxRedrawItem(hWnd, nItem, ODA_SELECT);
}

void MoveCaret(HWND hWnd, int nItem) {
    ListBoxState* pState = State(hWnd);
    if (pState->nCaret == nItem) return;
    // The old caret is -1 before there is one and may lie past the end, so it is checked before
    // its row is redrawn.
    if (pState->nCaret >= 0 && pState->nCaret < pState->Count()) AfxListBoxRedrawItem(hWnd, pState->nCaret, ODA_FOCUS);
    pState->nCaret = nItem;
    AfxListBoxRedrawItem(hWnd, nItem, ODA_FOCUS);
}

// Selects exactly the rows from..to (either order) in a multi-selection box;
// bAdd keeps the rows selected outside the range.
void SelectRange(HWND hWnd, int from, int to, bool bAdd) {
    // Shift selections run either way from the anchor: anchor 7 and a click on 3 give lo 3, hi 7.
    const int lo = std::min(from, to), hi = std::max(from, to);
    for (int i = 0; i < State(hWnd)->Count(); ++i) {
        const bool inRange = i >= lo && i <= hi;
        if (inRange) SetSelected(hWnd, i, true);
        else if (!bAdd) SetSelected(hWnd, i, false);
    }
}

// Applies a click or a key's move to nItem under the box's selection mode.
void Choose(HWND hWnd, int nItem, bool bCtrl, bool bShift, bool bToggle) {
    ListBoxState* pState = State(hWnd);
    switch (AfxListBoxMode(hWnd)) {
    case ListBoxMode::Single: {
        const int old = pState->nCurSel;
        pState->nCurSel = nItem;
        // Single mode keeps its selection in nCurSel alone and leaves bSelected untouched, so
        // SetSelected can't do the redrawing. Both rows are redrawn here, the old one only if
        // there was one.
        if (old != nItem) {
            if (old >= 0) AfxListBoxRedrawItem(hWnd, old, ODA_SELECT);
            AfxListBoxRedrawItem(hWnd, nItem, ODA_SELECT);
        }
        pState->nCaret = pState->nAnchor = nItem;
        break;
    }
    case ListBoxMode::Multiple:
        // Without bToggle only the anchor and caret move, and no row changes its selection.
        if (bToggle) SetSelected(hWnd, nItem, !pState->items[static_cast<size_t>(nItem)].bSelected);
        pState->nAnchor = nItem;
        MoveCaret(hWnd, nItem);
        break;
    case ListBoxMode::Extended:
        if (bShift) {
            // The anchor stays put during Shift, so the range pivots on it: with anchor 2,
            // Shift-clicking 5 selects 2..5 and Shift-clicking 1 then leaves 1..2. Ctrl also keeps
            // the rows outside the range.
            SelectRange(hWnd, pState->nAnchor >= 0 ? pState->nAnchor : nItem, nItem, bCtrl);
        } else if (bCtrl) {
            if (bToggle) SetSelected(hWnd, nItem, !pState->items[static_cast<size_t>(nItem)].bSelected);
            pState->nAnchor = nItem;
        } else {
            // A range of one row without bAdd clears every other row.
            SelectRange(hWnd, nItem, nItem, false);
            pState->nAnchor = nItem;
        }
        MoveCaret(hWnd, nItem);
        break;
    }
    AfxListBoxEnsureVisible(hWnd, nItem);
}

void OnButtonDown(HWND hWnd, WPARAM wParam, LPARAM lParam, bool bDouble) {
    // Changing the focus runs OnFocus and so the parent's handler, which is why the state is
    // fetched and tested only afterwards.
    if (GetFocus() != hWnd) SetFocus(hWnd);
    ListBoxState* pState = State(hWnd);
    if (!pState) return;
    const int nItem = pState->RowAt(hWnd, GET_Y_LPARAM(lParam));
    if (nItem < 0) return;
    Choose(hWnd, nItem, (wParam & MK_CONTROL) != 0, (wParam & MK_SHIFT) != 0,
           AfxListBoxMode(hWnd) == ListBoxMode::Multiple || (wParam & MK_CONTROL));
    // Only a plain press sets bCaptured. A double-click thus gives press, release with
    // LBN_SELCHANGE, second press with LBN_DBLCLK, and a release that sends nothing.
    if (bDouble) {
        if (Notifies(hWnd)) AfxNotifyParent(hWnd, LBN_DBLCLK);
    } else {
        pState->bCaptured = true;
    }
}

void OnButtonUp(HWND hWnd) {
    ListBoxState* pState = State(hWnd);
    if (!pState->bCaptured) return;
    // Cleared before the parent is told, because its handler may run other messages on this box.
    pState->bCaptured = false;
    if (Notifies(hWnd)) AfxNotifyParent(hWnd, LBN_SELCHANGE);
}

int PageRows(HWND hWnd) {
    ListBoxState* pState = State(hWnd);
    RECT rc;
    GetClientRect(hWnd, &rc);
    // Counts whole rows: a client height of 100 with rows of 16 gives 6. The inner max prevents a
    // division by zero, the outer one makes a page key move at least one row.
    return std::max(1, static_cast<int>(rc.bottom) / std::max(1, pState->nItemHeight));
}

void OnKeyDown(HWND hWnd, UINT vk) {
    ListBoxState* pState = State(hWnd);
    const int n = pState->Count();
    if (n == 0) return;
    const bool bMulti = AfxListBoxMode(hWnd) != ListBoxMode::Single;
    int caret = AfxListBoxMode(hWnd) == ListBoxMode::Single ? pState->nCurSel : pState->nCaret;
    // A multiple-selection box shows its focus on row 0 before it has a
    // caret (LB_GETCARETINDEX answers 0), so the keys start from there.
    if (caret < 0 && AfxListBoxMode(hWnd) == ListBoxMode::Multiple) caret = 0;
    const bool bCtrl = GetKeyState(VK_CONTROL) < 0, bShift = GetKeyState(VK_SHIFT) < 0;
    if (vk == VK_SPACE) {
        if (!bMulti) return;
        if (caret < 0) caret = 0;
        // Ctrl counts only in Extended mode, where it toggles the caret row; plain Space there
        // selects that row alone. In Multiple mode Space toggles.
        Choose(hWnd, caret, AfxListBoxMode(hWnd) == ListBoxMode::Extended && bCtrl, false, true);
        if (Notifies(hWnd)) AfxNotifyParent(hWnd, LBN_SELCHANGE);
        return;
    }
    const int target = AfxKeyToRow(vk, n, caret, PageRows(hWnd));
    if (target < 0) return;
    const bool bChanged = target != caret;
    // These moves carry the caret without touching the selection, so that Space can then act on a
    // distant row.
    if (AfxListBoxMode(hWnd) == ListBoxMode::Multiple || (bMulti && bCtrl && !bShift)) {
        MoveCaret(hWnd, target);
        AfxListBoxEnsureVisible(hWnd, target);
    } else {
        Choose(hWnd, target, false, bShift, false);
    }
    // A single-selection box notifies only when the row differs from the old one; the other modes
    // notify for each key that yields a target, even a caret move alone.
    if (Notifies(hWnd) && (bChanged || bMulti)) AfxNotifyParent(hWnd, LBN_SELCHANGE);
}

void OnScroll(HWND hWnd, WPARAM wParam) {
    ListBoxState* pState = State(hWnd);
    int top = pState->nTopIndex;
    switch (LOWORD(wParam)) {
    case SB_LINEUP: --top; break;
    case SB_LINEDOWN: ++top; break;
    case SB_PAGEUP: top -= PageRows(hWnd); break;
    case SB_PAGEDOWN: top += PageRows(hWnd); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: top = HIWORD(wParam); break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = pState->Count(); break;
    default: return;
    }
    // The cases above may overshoot, as this clamp brings them back: top 2 less a page of 6 is -4
    // and becomes 0, and SB_BOTTOM's row count becomes the last allowed top.
    SendMessage(hWnd, LB_SETTOPINDEX, static_cast<WPARAM>(std::clamp(top, 0, pState->MaxTopIndex(hWnd))), 0);
}

void OnFocus(HWND hWnd, bool bGained) {
    ListBoxState* pState = State(hWnd);
    const int caret = (AfxListBoxMode(hWnd) == ListBoxMode::Single && pState->nCurSel >= 0) ? pState->nCurSel : pState->nCaret;
    // An empty box has no row to carry the focus, so item -1 is redrawn instead.
    if (pState->Count() == 0) AfxListBoxRedrawItem(hWnd, -1, ODA_FOCUS);
    else if (caret >= 0) AfxListBoxRedrawItem(hWnd, caret, ODA_FOCUS);
    AfxNotifyParent(hWnd, bGained ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

}  // namespace

LRESULT ListBoxInput(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN: OnButtonDown(hWnd, wParam, lParam, false); return 0;
    case WM_LBUTTONDBLCLK: OnButtonDown(hWnd, wParam, lParam, true); return 0;
    case WM_LBUTTONUP: OnButtonUp(hWnd); return 0;
    case WM_KEYDOWN: OnKeyDown(hWnd, static_cast<UINT>(wParam)); return 0;
    case WM_VSCROLL: OnScroll(hWnd, wParam); return 0;
    case WM_SETFOCUS: OnFocus(hWnd, true); return 0;
    case WM_KILLFOCUS: OnFocus(hWnd, false); return 0;
    case WM_ENABLE: {
        ListBoxState* pState = State(hWnd);
        // Emptied first, since each visible row is asked for again in full just below.
        pState->draws.Clear();
        for (int i : pState->VisibleItems(hWnd)) AfxListBoxRedrawItem(hWnd, i, ODA_DRAWENTIRE);
        return 0;
    }
    default: return DefWindowProc(hWnd, message, wParam, lParam);
    }
}
