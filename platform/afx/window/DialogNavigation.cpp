// The dialog manager's keyboard interface: Tab and Shift+Tab over the tab
// stops, arrow keys within groups, Enter to the default button, Escape to
// IDCANCEL, with WM_GETDLGCODE letting a control keep the keys it wants.
#include <algorithm>
#include <cctype>
#include <vector>

#include "afx/ControlMessages.h"
#include "afx/Dialogs.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"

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

// The mnemonic of a control's text: the letter after a single '&', folded to
// lower case; 0 when the text has none.
UINT Mnemonic(HWND h) {
    char text[256] = {};
    GetWindowText(h, text, sizeof text);
    for (const char* p = text; *p; ++p) {
        if (*p != '&') continue;
        if (p[1] == '&') {
            ++p;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(p[1]);
        return c < 0x80 ? static_cast<UINT>(std::tolower(c)) : 0;
    }
    return 0;
}

bool HasNoPrefix(HWND h) { return AfxIsClass(h, WC_STATIC) && (Style(h) & SS_NOPREFIX); }

// Alt+letter (or the letter alone where the focus takes no characters): the
// control whose text marks that letter, searched from the one after the
// focus, acts as if reached and used. A label hands the focus to the control
// that follows it; a push button is clicked; a check box or radio button gets
// the focus and is clicked; any other control gets the focus.
bool OnMnemonic(HWND hRoot, HWND hFocus, UINT ch) {
    if (ch >= 0x80) return false;
    ch = static_cast<UINT>(std::tolower(static_cast<int>(ch)));
    std::vector<HWND> controls;
    CollectControls(hRoot, controls);
    const int n = static_cast<int>(controls.size());
    const auto focus = std::find(controls.begin(), controls.end(), hFocus);
    const int start = focus == controls.end() ? n - 1 : static_cast<int>(focus - controls.begin());
    for (int k = 1; k <= n; ++k) {
        const int i = (start + k) % n;
        HWND h = controls[static_cast<size_t>(i)];
        if (!IsUsable(h) || HasNoPrefix(h) || Mnemonic(h) != ch) continue;
        const UINT code = static_cast<UINT>(SendMessage(h, WM_GETDLGCODE, 0, 0));
        if (code & DLGC_STATIC) {
            for (int j = 1; j < n; ++j) {
                HWND hNext = controls[static_cast<size_t>((i + j) % n)];
                if (!IsUsable(hNext) || (SendMessage(hNext, WM_GETDLGCODE, 0, 0) & DLGC_STATIC)) continue;
                AfxDialogSetFocus(GetParent(hNext), hNext);
                return true;
            }
            return true;
        }
        if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            SendMessage(h, BM_CLICK, 0, 0);
            return true;
        }
        AfxDialogSetFocus(GetParent(h), h);
        if (code & DLGC_BUTTON) SendMessage(h, BM_CLICK, 0, 0);
        return true;
    }
    return false;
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
    if (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_CHAR && lpMsg->message != WM_SYSCHAR) return FALSE;
    HWND hRoot = AfxGetNavigationRoot(hDlg);
    HWND hFocus = lpMsg->hwnd;
    if (lpMsg->message == WM_SYSCHAR) {
        if (!OnMnemonic(hRoot, hFocus, static_cast<UINT>(lpMsg->wParam))) MessageBeep(0);
        return TRUE;
    }
    const UINT code = static_cast<UINT>(SendMessage(hFocus, WM_GETDLGCODE, lpMsg->wParam, reinterpret_cast<LPARAM>(lpMsg)));
    if (code & DLGC_WANTALLKEYS) return FALSE;
    if (lpMsg->message == WM_CHAR) {
        // The characters of navigation keys never reach a control that did
        // not ask for all keys.
        const WPARAM ch = lpMsg->wParam;
        if (ch == '\t' || ch == '\r' || ch == 0x1B) return TRUE;
        // A letter where the focus takes no characters is a mnemonic.
        if (!(code & DLGC_WANTCHARS) && ch > ' ' && OnMnemonic(hRoot, hFocus, static_cast<UINT>(ch))) return TRUE;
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
    case VK_RETURN: OnReturn(hRoot, hFocus, code); return TRUE;
    case VK_ESCAPE: SendCommand(hRoot, IDCANCEL, ButtonForCommand(hRoot, IDCANCEL)); return TRUE;
    default: return FALSE;
    }
}
