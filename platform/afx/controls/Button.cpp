#include "controls/Button.h"

#include <algorithm>

#include "afx/ControlMessages.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"

namespace {

ButtonState* State(HWND hWnd) { return AfxGetControlState<ButtonState>(hWnd); }

bool IsRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

// Unchecks the other auto radio buttons of hWnd's group (from the previous
// WS_GROUP control up to the next one).
void UncheckGroupSiblings(HWND hWnd) {
    HWND hParent = GetParent(hWnd);
    HWND hFirst = hWnd;
    while (!(GetWindowLongPtr(hFirst, GWL_STYLE) & WS_GROUP)) {
        HWND hPrev = GetWindow(hFirst, GW_HWNDPREV);
        if (!hPrev) break;
        hFirst = hPrev;
    }
    for (HWND h = hFirst; h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (h != hFirst && (GetWindowLongPtr(h, GWL_STYLE) & WS_GROUP)) break;
        if (h != hWnd && AfxIsClass(h, WC_BUTTON) &&
            AfxButtonType(static_cast<DWORD>(GetWindowLongPtr(h, GWL_STYLE))) == BS_AUTORADIOBUTTON)
            SendMessage(h, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    (void)hParent;
}

void RequestDraw(HWND hWnd) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    if (pRecord && AfxButtonType(pRecord->style) == BS_OWNERDRAW) {
        State(hWnd)->draws.Request(0, ODA_DRAWENTIRE);
        AfxRequestOwnerDrawPaint(hWnd);
    }
    AfxNotifyWindowChanged(hWnd);
}

// What a completed click does: the auto styles change their check state, then
// the parent hears BN_CLICKED.
void Clicked(HWND hWnd) {
    const DWORD type = AfxButtonType(static_cast<DWORD>(GetWindowLongPtr(hWnd, GWL_STYLE)));
    ButtonState* pState = State(hWnd);
    if (type == BS_AUTOCHECKBOX) {
        pState->nCheck = pState->nCheck == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    } else if (type == BS_AUTO3STATE) {
        pState->nCheck = (pState->nCheck + 1) % 3;
    } else if (type == BS_AUTORADIOBUTTON) {
        SendMessage(hWnd, BM_SETCHECK, BST_CHECKED, 0);
        UncheckGroupSiblings(hWnd);
    }
    RequestDraw(hWnd);
    AfxNotifyParent(hWnd, BN_CLICKED);
}

// What the dialog manager learns of a button: only push buttons (and the old
// user buttons) say they are push buttons.
UINT DialogCode(DWORD style) {
    switch (AfxButtonType(style)) {
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    // An owner-drawn button never becomes the default one: with the focus
    // on it, Enter still goes to the dialog's default button, which keeps
    // its default look (Space clicks the owner-drawn button).
    case BS_OWNERDRAW: return DLGC_BUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    case BS_USERBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    default: return DLGC_BUTTON;
    }
}

// The highest check state a button type holds: none for the styles without
// a check, checked for two-state boxes and radios, indeterminate for
// three-state boxes. BM_SETCHECK clamps to it.
UINT MaxCheckState(DWORD type) {
    switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return BST_CHECKED;
    case BS_3STATE:
    case BS_AUTO3STATE: return BST_INDETERMINATE;
    default: return BST_UNCHECKED;
    }
}

}  // namespace

bool ButtonState::IsOwnerDrawn(HWND hWnd) const {
    return AfxButtonType(static_cast<DWORD>(GetWindowLongPtr(hWnd, GWL_STYLE))) == BS_OWNERDRAW;
}

void ButtonState::DescribeItem(HWND hWnd, int, DRAWITEMSTRUCT& dis) const {
    dis.CtlType = ODT_BUTTON;
    dis.itemID = 0;
    dis.itemState =
        (bPushed ? ODS_SELECTED : 0) | (GetFocus() == hWnd ? ODS_FOCUS : 0) | (IsWindowEnabled(hWnd) ? 0 : ODS_DISABLED);
    GetClientRect(hWnd, &dis.rcItem);
    dis.itemData = 0;
}

LRESULT ButtonWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ButtonState* pState = State(hWnd);
    if (!pState) return DefWindowProc(hWnd, message, wParam, lParam);
    const DWORD style = static_cast<DWORD>(GetWindowLongPtr(hWnd, GWL_STYLE));
    const DWORD type = AfxButtonType(style);
    switch (message) {
    case WM_GETDLGCODE: return DialogCode(style);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (type == BS_GROUPBOX) return 0;
        if (message == WM_LBUTTONDBLCLK && (IsRadio(type) || type == BS_OWNERDRAW || (style & BS_NOTIFY))) {
            AfxNotifyParent(hWnd, BN_DOUBLECLICKED);
            return 0;
        }
        SetFocus(hWnd);
        if (!IsWindow(hWnd)) return 0;
        pState->bPushed = true;
        // Held down, the button shows pushed (an owner-drawn one draws
        // itself with ODS_SELECTED).
        RequestDraw(hWnd);
        return 0;
    case WM_LBUTTONUP: {
        if (!pState->bPushed) return 0;
        pState->bPushed = false;
        RequestDraw(hWnd);
        // Released away from the button, the press is dropped.
        RECT rc{};
        GetClientRect(hWnd, &rc);
        const POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (pt.x < rc.left || pt.y < rc.top || pt.x >= rc.right || pt.y >= rc.bottom) return 0;
        Clicked(hWnd);
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && type != BS_GROUPBOX) Clicked(hWnd);
        return 0;
    case BM_CLICK:
        SendMessage(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        SendMessage(hWnd, WM_LBUTTONUP, 0, 0);
        return 0;
    case BM_GETCHECK: return pState->nCheck;
    case BM_SETCHECK: {
        const UINT nMax = MaxCheckState(type);
        if (nMax == BST_UNCHECKED) return 0;
        pState->nCheck = std::min(static_cast<UINT>(wParam), nMax);
        // A group's tab stop sits on its checked radio, so Tab into the group
        // lands there.
        if (IsRadio(type))
            SetWindowLongPtr(hWnd, GWL_STYLE,
                             static_cast<LONG_PTR>(pState->nCheck ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP)));
        RequestDraw(hWnd);
        return 0;
    }
    case BM_GETSTATE: return pState->nCheck | (pState->bPushed ? BST_PUSHED : 0) | (GetFocus() == hWnd ? BST_FOCUS : 0);
    case BM_SETSTATE:
        if (pState->bPushed != (wParam != 0)) {
            pState->bPushed = wParam != 0;
            RequestDraw(hWnd);
        }
        return 0;
    case BM_SETSTYLE:
        SetWindowLongPtr(hWnd, GWL_STYLE, static_cast<LONG_PTR>((style & ~0xFFFFu) | (wParam & 0xFFFF)));
        RequestDraw(hWnd);
        return 0;
    case BM_SETIMAGE: {
        // The previous image, of either type; NULL when there was none.
        if (wParam != IMAGE_BITMAP && wParam != IMAGE_ICON) return 0;
        const LPARAM old = pState->hImage;
        pState->hImage = lParam;
        pState->nImageType = wParam;
        RequestDraw(hWnd);
        return old;
    }
    case BM_GETIMAGE: return pState->nImageType == wParam ? pState->hImage : 0;
    case WM_SETFOCUS:
        RequestDraw(hWnd);
        if (style & BS_NOTIFY) AfxNotifyParent(hWnd, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        pState->bPushed = false;
        RequestDraw(hWnd);
        if (style & BS_NOTIFY) AfxNotifyParent(hWnd, BN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
    case WM_SETTEXT: {
        LRESULT r = DefWindowProc(hWnd, message, wParam, lParam);
        RequestDraw(hWnd);
        return r;
    }
    default: return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

const AfxClassRegistration g_buttonClass(WC_BUTTON, ButtonWndProc, [] { return std::unique_ptr<ControlState>(new ButtonState); });
