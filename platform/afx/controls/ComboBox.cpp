/*
 * Runs the combo box: messages reach ComboBoxWndProc, which answers from the window's
 * ComboBoxState or hands over to a helper. Selection changes, other than the index shifts that
 * follow an insertion or deletion, go through Select, which also writes the item's text into the
 * window record, so the closed field shows it. User input arrives by OnKeyDown, OnChar or Pick and
 * notifies the parent, while the selection messages call Select directly and stay silent. A
 * notification runs parent code that may destroy the control or change its items, so some paths
 * look the state up again afterwards.
 */
#include "controls/ComboBox.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "afx/ControlMessages.h"
#include "afx/Dialogs.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"
#include "controls/Utf8Char.h"

namespace {

ComboBoxState* State(HWND hWnd) { return AfxGetControlState<ComboBoxState>(hWnd); }

void SetTopIndex(HWND hWnd, int nTop) {
    ComboBoxState* pState = State(hWnd);
    // Clamping here lets callers pass any row: with 20 items and 8 rows shown the last top row is
    // 12, so a request for 15 gives 12 and one for -1 gives 0.
    nTop = std::clamp(nTop, 0, pState->MaxTopIndex(hWnd));
    if (nTop == pState->nTopIndex) return;
    pState->nTopIndex = nTop;
    AfxNotifyWindowChanged(hWnd);
}

// Scrolls the dropped list as little as brings nItem into view.
void EnsureVisible(HWND hWnd, int nItem) {
    ComboBoxState* pState = State(hWnd);
    if (nItem < 0) return;
    // An item above the view becomes its first row, one below it the last: with rows 0 to 7 shown,
    // item 10 makes row 3 the top, so 3 to 10 show.
    if (nItem < pState->nTopIndex) SetTopIndex(hWnd, nItem);
    else if (nItem >= pState->nTopIndex + pState->DroppedRows(hWnd)) SetTopIndex(hWnd, nItem - pState->DroppedRows(hWnd) + 1);
}

// The closed field shows the selected item's text.
void Select(HWND hWnd, int nItem) {
    ComboBoxState* pState = State(hWnd);
    // An index outside the list means no selection, which also empties the field's text. In the
    // drop-down form this replaces whatever was typed.
    pState->nCurSel = (nItem >= 0 && nItem < pState->Count()) ? nItem : -1;
    AfxFindWindowRecord(hWnd)->text = pState->nCurSel >= 0 ? pState->items[static_cast<size_t>(nItem)].text : "";
    AfxNotifyWindowChanged(hWnd);
}

void Drop(HWND hWnd) {
    ComboBoxState* pState = State(hWnd);
    if (pState->bDropped) return;
    // The parent hears this before the list opens, so a handler can still fill the list. Selection
    // and top row are therefore read only afterwards.
    AfxNotifyParent(hWnd, CBN_DROPDOWN);
    // The handler may have destroyed the control, so the earlier pointer can't be used on.
    if ((pState = State(hWnd)) == nullptr) return;
    pState->bDropped = true;
    pState->nSelWhenDropped = pState->nCurSel;
    // No selection (-1) opens at row 0. With 20 items and 8 rows, selection 15 opens at row 12,
    // the last full page.
    pState->nTopIndex = std::clamp(pState->nCurSel, 0, pState->MaxTopIndex(hWnd));
    AfxNotifyWindowChanged(hWnd);
}

// Closes the open list; bAccept keeps the selection (SELENDOK), otherwise it
// reverts (SELENDCANCEL).
void CloseUp(HWND hWnd, bool bAccept) {
    ComboBoxState* pState = State(hWnd);
    if (!pState->bDropped) return;
    // Cleared before the parent is told, so a CloseUp that a handler sets off, for example by
    // moving the focus, returns at once and nothing is sent twice.
    pState->bDropped = false;
    if (!bAccept && pState->nCurSel != pState->nSelWhenDropped) Select(hWnd, pState->nSelWhenDropped);
    AfxNotifyParent(hWnd, bAccept ? CBN_SELENDOK : CBN_SELENDCANCEL);
    AfxNotifyParent(hWnd, CBN_CLOSEUP);
}

// The user moved the selection to target (keys, typed characters).
void MoveSelection(HWND hWnd, int target) {
    ComboBoxState* pState = State(hWnd);
    // A key that can't move the selection, such as Up on the first item, ends here without a
    // notification. So does any key on an empty list.
    if (pState->Count() == 0 || target < 0 || target == pState->nCurSel) return;
    Select(hWnd, target);
    // While the list is open the choice isn't final, so only SELCHANGE goes out and SELENDOK waits
    // for CloseUp. With the list closed, the move is itself the choice.
    if (State(hWnd)->bDropped) EnsureVisible(hWnd, target);
    else AfxNotifyParent(hWnd, CBN_SELENDOK);
    AfxNotifyParent(hWnd, CBN_SELCHANGE);
}

void OnKeyDown(HWND hWnd, UINT vk) {
    ComboBoxState* pState = State(hWnd);
    const int n = pState->Count();
    int target = pState->nCurSel;
    switch (vk) {
    case VK_F4:
        if (pState->bDropped) CloseUp(hWnd, true);
        else Drop(hWnd);
        return;
    // With the list closed, CloseUp returns at once, so Enter and Escape have no effect here.
    case VK_RETURN: CloseUp(hWnd, true); return;
    case VK_ESCAPE: CloseUp(hWnd, false); return;
    // With nothing selected (-1), both Up and Down lead to item 0.
    case VK_UP: target = std::max(0, target - 1); break;
    case VK_DOWN: target = std::min(n - 1, target + 1); break;
    case VK_HOME: target = 0; break;
    case VK_END: target = n - 1; break;
    // A page is one row less than is shown, so 8 rows move by 7. The inner max keeps a one-row
    // list moving by 1 instead of 0.
    case VK_PRIOR: target = std::max(0, target - std::max(1, pState->DroppedRows(hWnd) - 1)); break;
    case VK_NEXT: target = std::min(n - 1, std::max(0, target + std::max(1, pState->DroppedRows(hWnd) - 1))); break;
    default: return;
    }
    MoveSelection(hWnd, target);
}

// Compares the whole two-bit form, since CBS_DROPDOWN (2) shares a bit with CBS_DROPDOWNLIST (3)
// and a plain bit test would match both.
bool HasEdit(HWND hWnd) { return (GetWindowLongPtr(hWnd, GWL_STYLE) & 0x3) == CBS_DROPDOWN; }

// The person changed the field's text: EDITUPDATE before the screen shows
// it, EDITCHANGE once it does.
void EditByUser(HWND hWnd, std::string text) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    // Control characters that OnEditChar ignores arrive with the text unchanged and stop here,
    // unannounced.
    if (pRecord->text == text) return;
    pRecord->text = std::move(text);
    AfxNotifyParent(hWnd, CBN_EDITUPDATE);
    // The EDITUPDATE handler may have destroyed the window.
    if (!IsWindow(hWnd)) return;
    AfxNotifyWindowChanged(hWnd);
    AfxNotifyParent(hWnd, CBN_EDITCHANGE);
}

// In the drop-down form's field a typed character is added at the end and
// Backspace takes the last character away.
void OnEditChar(HWND hWnd, UINT ch) {
    std::string text = AfxFindWindowRecord(hWnd)->text;
    if (ch == 0x08) {
        if (text.empty()) return;
        // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte, so a whole
        // character goes: for C3 A9, end moves from A9 to C3 and both bytes are erased.
        size_t end = text.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        text.erase(end);
    } else if (ch >= 0x20 && ch != 0x7F) {
        text += AfxEncodeUtf8(ch);
    }
    EditByUser(hWnd, std::move(text));
}

// A typed character selects the next item that starts with it.
void OnChar(HWND hWnd, UINT ch) {
    if (HasEdit(hWnd)) {
        OnEditChar(hWnd, ch);
        return;
    }
    if (ch < 0x20 || ch == 0x7F) return;
    const std::string text = AfxEncodeUtf8(ch);
    // The search starts from the current selection. With none, -1 passes through WPARAM and is
    // turned back into -1 by the window procedure.
    const LRESULT found =
        SendMessage(hWnd, CB_FINDSTRING, static_cast<WPARAM>(State(hWnd)->nCurSel), reinterpret_cast<LPARAM>(text.c_str()));
    if (found != CB_ERR) MoveSelection(hWnd, static_cast<int>(found));
}

void OnScroll(HWND hWnd, WPARAM wParam) {
    ComboBoxState* pState = State(hWnd);
    if (!pState->bDropped) return;
    int top = pState->nTopIndex;
    switch (LOWORD(wParam)) {
    case SB_LINEUP: --top; break;
    case SB_LINEDOWN: ++top; break;
    case SB_PAGEUP: top -= pState->DroppedRows(hWnd); break;
    case SB_PAGEDOWN: top += pState->DroppedRows(hWnd); break;
    case SB_THUMBPOSITION:
    // The thumb codes carry an absolute row, the others move relative to the current one.
    // SetTopIndex limits both.
    case SB_THUMBTRACK: top = HIWORD(wParam); break;
    default: return;
    }
    SetTopIndex(hWnd, top);
}

void Pick(HWND hWnd, int nItem) {
    ComboBoxState* pState = State(hWnd);
    if (!pState->bDropped || nItem < 0 || nItem >= pState->Count()) return;
    Select(hWnd, nItem);
    // The list counts as closed before any notification. Unlike MoveSelection, a pick of the item
    // already selected still sends SELCHANGE.
    pState->bDropped = false;
    AfxNotifyParent(hWnd, CBN_SELENDOK);
    AfxNotifyParent(hWnd, CBN_CLOSEUP);
    AfxNotifyParent(hWnd, CBN_SELCHANGE);
}

LRESULT Insert(HWND hWnd, int at, const char* psz) {
    ComboBoxState* pState = State(hWnd);
    std::string text = psz ? psz : "";
    // Any position outside the list, such as -1, appends.
    if (at < 0 || at > pState->Count()) at = pState->Count();
    pState->items.Insert(at, StringItem{std::move(text), 0});
    // Keeps the same item selected: inserting at 2 with item 2 selected makes the selection 3. No
    // selection (-1) is below every position and stays.
    if (pState->nCurSel >= at) ++pState->nCurSel;
    return at;
}

LRESULT Find(HWND hWnd, int start, const char* psz, bool bExact) {
    if (!psz) return CB_ERR;
    const int found = State(hWnd)->items.Find(start, psz, bExact);
    return found >= 0 ? found : CB_ERR;
}

}  // namespace

int ComboBoxState::DroppedRows(HWND hWnd) const {
    RECT rc{};
    GetClientRect(hWnd, &rc);
    // The client height covers field, list and a border of 2. At height 150 with 16-pixel rows the
    // field takes 22, and (150 - 22 - 2) / 16 gives 7 rows. An empty list still counts as one row.
    const int rows = (static_cast<int>(rc.bottom - rc.top) - FieldHeight() - 2) / std::max(1, nItemHeight);
    return std::max(1, std::min(rows, Count()));
}

LRESULT ComboBoxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ComboBoxState* pState = State(hWnd);
    if (!pState) return DefWindowProc(hWnd, message, wParam, lParam);
    // Sign is kept so that -1 works as an index. Only the item messages use this value; for others
    // wParam means something else.
    const int nItem = static_cast<int>(static_cast<LONG_PTR>(wParam));
    const bool inRange = nItem >= 0 && nItem < pState->Count();
    switch (message) {
    case WM_CREATE:
        if (DialogBaseUnits base = AfxGetDialogBaseUnitsOf(GetParent(hWnd)); base.cy > 0) pState->nItemHeight = base.cy;
        return 0;
    // An open list claims every key, so Enter and Escape reach OnKeyDown instead of the dialog's
    // buttons. A closed one leaves them to the dialog.
    case WM_GETDLGCODE: return pState->bDropped ? DLGC_WANTALLKEYS : (DLGC_WANTARROWS | DLGC_WANTCHARS);
    case CB_ADDSTRING: {
        const char* psz = reinterpret_cast<const char*>(lParam);
        const bool bSorted = GetWindowLongPtr(hWnd, GWL_STYLE) & CBS_SORT;
        return Insert(hWnd, bSorted ? pState->items.SortedPosition(psz ? psz : "") : -1, psz);
    }
    case CB_INSERTSTRING: return Insert(hWnd, nItem, reinterpret_cast<const char*>(lParam));
    case CB_DELETESTRING:
        if (!inRange) return CB_ERR;
        pState->items.Erase(nItem);
        // Deleting the selected item also empties the field. Deleting an earlier one only shifts
        // the index: selection 5 becomes 4 when item 2 goes.
        if (pState->nCurSel == nItem) Select(hWnd, -1);
        else if (pState->nCurSel > nItem) --pState->nCurSel;
        return pState->Count();
    case CB_RESETCONTENT:
        pState->items.Clear();
        Select(hWnd, -1);
        return CB_OKAY;
    case CB_GETCOUNT: return pState->Count();
    case CB_GETCURSEL: return pState->nCurSel;
    // An index out of range, -1 included, clears the selection and returns CB_ERR.
    case CB_SETCURSEL: Select(hWnd, nItem); return inRange ? nItem : CB_ERR;
    case CB_GETLBTEXT:
        if (!inRange || !lParam) return CB_ERR;
        // Copies the terminator too, so the caller's buffer needs CB_GETLBTEXTLEN plus one bytes.
        std::memcpy(reinterpret_cast<char*>(lParam), pState->items[static_cast<size_t>(nItem)].text.c_str(),
                    pState->items[static_cast<size_t>(nItem)].text.size() + 1);
        return static_cast<LRESULT>(pState->items[static_cast<size_t>(nItem)].text.size());
    case CB_GETLBTEXTLEN: return inRange ? static_cast<LRESULT>(pState->items[static_cast<size_t>(nItem)].text.size()) : CB_ERR;
    case CB_SETITEMDATA:
        if (!inRange) return CB_ERR;
        pState->items[static_cast<size_t>(nItem)].data = static_cast<ULONG_PTR>(lParam);
        return CB_OKAY;
    case CB_GETITEMDATA: return inRange ? static_cast<LRESULT>(pState->items[static_cast<size_t>(nItem)].data) : CB_ERR;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT: return Find(hWnd, nItem, reinterpret_cast<const char*>(lParam), message == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
        LRESULT found = Find(hWnd, nItem, reinterpret_cast<const char*>(lParam), false);
        if (found != CB_ERR) Select(hWnd, static_cast<int>(found));
        return found;
    }
    case CB_SHOWDROPDOWN:
        // Hiding the list from code counts as a cancel: the selection reverts, and the parent is
        // notified as for Escape.
        if (wParam) Drop(hWnd);
        else CloseUp(hWnd, false);
        return TRUE;
    case CB_GETDROPPEDSTATE: return pState->bDropped ? TRUE : FALSE;
    case CB_GETITEMHEIGHT: return nItem == -1 ? pState->FieldHeight() : pState->nItemHeight;
    case CB_GETTOPINDEX: return pState->nTopIndex;
    case CB_SETTOPINDEX:
        if (!inRange) return CB_ERR;
        SetTopIndex(hWnd, nItem);
        return CB_OKAY;
    case CB_GETDROPPEDCONTROLRECT: {
        // Below the field, as wide as the control, its rows and a border.
        if (!lParam) return FALSE;
        RECT rc{};
        GetWindowRect(hWnd, &rc);
        // Screen coordinates: a control at top 100 with 7 rows of 16 gives a list from 122 to 236.
        rc.top += pState->FieldHeight();
        rc.bottom = rc.top + pState->DroppedRows(hWnd) * pState->nItemHeight + 2;
        *reinterpret_cast<RECT*>(lParam) = rc;
        return TRUE;
    }
    case CBM_PICKDROPPEDITEM: Pick(hWnd, nItem); return 0;
    case WM_LBUTTONDOWN:
        if (GetFocus() != hWnd) SetFocus(hWnd);
        // Taking the focus notifies the parent, whose handler may destroy the control.
        if (!(pState = State(hWnd))) return 0;
        if (pState->bDropped) CloseUp(hWnd, false);
        else Drop(hWnd);
        return 0;
    case WM_KEYDOWN: OnKeyDown(hWnd, static_cast<UINT>(wParam)); return 0;
    case WM_CHAR: OnChar(hWnd, static_cast<UINT>(wParam)); return 0;
    case WM_VSCROLL: OnScroll(hWnd, wParam); return 0;
    case WM_SYSKEYDOWN:
        // Alt+Down and Alt+Up open and close the list, as F4 does.
        if (wParam == VK_DOWN || wParam == VK_UP) {
            OnKeyDown(hWnd, VK_F4);
            return 0;
        }
        return DefWindowProc(hWnd, message, wParam, lParam);
    case WM_SETFOCUS: AfxNotifyParent(hWnd, CBN_SETFOCUS); return 0;
    case WM_KILLFOCUS:
        // The cancel's notifications come before CBN_KILLFOCUS.
        if (pState->bDropped) CloseUp(hWnd, false);
        AfxNotifyParent(hWnd, CBN_KILLFOCUS);
        return 0;
    default: return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

const AfxClassRegistration g_comboBoxClass(WC_COMBOBOX, ComboBoxWndProc,
                                           [] { return std::unique_ptr<ControlState>(new ComboBoxState); });
