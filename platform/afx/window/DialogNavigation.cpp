// The dialog manager's keyboard interface: Tab and Shift+Tab over the tab
// stops, arrow keys within groups, Enter to the default button, Escape to
// IDCANCEL, with WM_GETDLGCODE letting a control keep the keys it wants.
#include <algorithm>
#include <vector>

#include "afx/ControlMessages.h"
#include "afx/Dialogs.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"
#include "controls/Button.h"

namespace {

DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLongPtr(h, GWL_STYLE)); }
DWORD ExStyle(HWND h) { return static_cast<DWORD>(GetWindowLongPtr(h, GWL_EXSTYLE)); }
// Visible and enabled within its dialog: the control and its parents below the
// top-level window. The dialog itself may still be hidden (at WM_INITDIALOG,
// when the first tab stop gets the focus).
bool IsUsable(HWND h) {
    const HWND hTop = AfxGetTopLevel(h);
    for (HWND w = h; w && w != hTop; w = GetParent(w)) {
        if (!(Style(w) & WS_VISIBLE) || (Style(w) & WS_DISABLED)) return false;
    }
    return true;
}

// Every control under hParent in tab order, descending into control-parent
// children (which are containers, not stops themselves).
void CollectControls(HWND hParent, std::vector<HWND>& out) {
    for (HWND h = GetWindow(hParent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (ExStyle(h) & WS_EX_CONTROLPARENT) {
            if (IsUsable(h)) CollectControls(h, out);
        } else {
            out.push_back(h);
        }
    }
}

bool IsTabStop(HWND h) { return IsUsable(h) && (Style(h) & WS_TABSTOP); }

HWND ButtonForCommand(HWND hRoot, int id) {
    std::vector<HWND> controls;
    CollectControls(hRoot, controls);
    auto it = std::find_if(controls.begin(), controls.end(), [id](HWND h) { return GetDlgCtrlID(h) == id; });
    return it == controls.end() ? nullptr : *it;
}

void SendCommand(HWND hTarget, int id, HWND hButton) {
    SendMessage(hTarget, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
}

void OnReturn(HWND hRoot, HWND hFocus, UINT code) {
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
        if (IsWindowEnabled(hFocus)) SendCommand(GetParent(hFocus), GetDlgCtrlID(hFocus), hFocus);
        return;
    }
    const LRESULT def = SendMessage(hRoot, DM_GETDEFID, 0, 0);
    if (HIWORD(static_cast<ULONG_PTR>(def)) == DC_HASDEFID) {
        const int id = LOWORD(static_cast<ULONG_PTR>(def));
        HWND hButton = ButtonForCommand(hRoot, id);
        if (hButton && !IsWindowEnabled(hButton)) {
            MessageBeep(0);
            return;
        }
        SendCommand(hButton ? GetParent(hButton) : hRoot, id, hButton);
        return;
    }
    SendCommand(hRoot, IDOK, ButtonForCommand(hRoot, IDOK));
}

bool OnArrow(HWND hFocus, bool bPrevious) {
    HWND hNext = GetNextDlgGroupItem(GetParent(hFocus), hFocus, bPrevious ? TRUE : FALSE);
    if (!hNext || hNext == hFocus) return true;
    AfxDialogSetFocus(GetParent(hNext), hNext);
    if (AfxIsClass(hNext, WC_BUTTON) && AfxButtonType(Style(hNext)) == BS_AUTORADIOBUTTON) SendMessage(hNext, BM_CLICK, 0, 0);
    return true;
}

}  // namespace

HWND AfxGetNavigationRoot(HWND hDlg) {
    HWND hRoot = hDlg;
    while (hRoot && (Style(hRoot) & WS_CHILD) && (ExStyle(hRoot) & WS_EX_CONTROLPARENT) && GetParent(hRoot))
        hRoot = GetParent(hRoot);
    return hRoot;
}

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
    std::vector<HWND> controls;
    CollectControls(hDlg, controls);
    const int n = static_cast<int>(controls.size());
    if (n == 0) return nullptr;
    auto it = std::find(controls.begin(), controls.end(), hCtl);
    int start = it == controls.end() ? (bPrevious ? 0 : n - 1) : static_cast<int>(it - controls.begin());
    for (int k = 1; k <= n; ++k) {
        const int i = bPrevious ? (start - k + n * 2) % n : (start + k) % n;
        if (IsTabStop(controls[static_cast<size_t>(i)])) return controls[static_cast<size_t>(i)];
    }
    return nullptr;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
    std::vector<HWND> siblings;
    for (HWND h = GetWindow(hDlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) siblings.push_back(h);
    auto it = std::find(siblings.begin(), siblings.end(), hCtl);
    if (it == siblings.end()) return nullptr;
    // The group runs from the last WS_GROUP control at or before hCtl up to
    // the next WS_GROUP control.
    auto first = it;
    while (first != siblings.begin() && !(Style(*first) & WS_GROUP)) --first;
    auto last = it + 1;
    while (last != siblings.end() && !(Style(*last) & WS_GROUP)) ++last;
    std::vector<HWND> group(first, last);
    const int n = static_cast<int>(group.size());
    const int pos = static_cast<int>(std::find(group.begin(), group.end(), hCtl) - group.begin());
    for (int k = 1; k < n; ++k) {
        HWND h = group[static_cast<size_t>(bPrevious ? (pos - k + n) % n : (pos + k) % n)];
        if (IsUsable(h) && !(SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_STATIC)) return h;
    }
    return hCtl;
}

BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg) {
    if (!lpMsg || !IsWindow(hDlg) || (lpMsg->hwnd != hDlg && !IsChild(hDlg, lpMsg->hwnd))) return FALSE;
    if (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_CHAR) return FALSE;
    HWND hRoot = AfxGetNavigationRoot(hDlg);
    HWND hFocus = lpMsg->hwnd;
    const UINT code = static_cast<UINT>(SendMessage(hFocus, WM_GETDLGCODE, lpMsg->wParam, reinterpret_cast<LPARAM>(lpMsg)));
    if (code & DLGC_WANTALLKEYS) return FALSE;
    if (lpMsg->message == WM_CHAR) {
        // The characters of navigation keys never reach a control that did
        // not ask for all keys.
        const WPARAM ch = lpMsg->wParam;
        if (ch == '\t' || ch == '\r' || ch == 0x1B) return TRUE;
        return FALSE;
    }
    const bool bShift = GetKeyState(VK_SHIFT) < 0;
    switch (lpMsg->wParam) {
    case VK_TAB: {
        if (code & DLGC_WANTTAB) return FALSE;
        HWND hNext = GetNextDlgTabItem(hRoot, hFocus == hRoot ? nullptr : hFocus, bShift ? TRUE : FALSE);
        if (hNext) AfxDialogSetFocus(GetParent(hNext), hNext);
        return TRUE;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if ((code & DLGC_WANTARROWS) || hFocus == hRoot) return FALSE;
        return OnArrow(hFocus, lpMsg->wParam == VK_LEFT || lpMsg->wParam == VK_UP) ? TRUE : FALSE;
    case VK_RETURN:
        OnReturn(hRoot, hFocus, code);
        return TRUE;
    case VK_ESCAPE:
        SendCommand(hRoot, IDCANCEL, ButtonForCommand(hRoot, IDCANCEL));
        return TRUE;
    default:
        return FALSE;
    }
}
