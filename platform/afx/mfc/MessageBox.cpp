// The message box window: built in code as a dialog with its buttons, run
// modally, answered by a button click (or Escape when it has a Cancel).
#include "afx/MessageBox.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "FrameworkStrings.h"
#include "afx/ControlMessages.h"
#include "afx/Dialogs.h"
#include "afx/ModalLoop.h"
#include "afx/CWinApp.h"
#include "afx/ModuleState.h"
#include "afx/Resources.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"

namespace {

std::unordered_map<HWND, MessageBoxInfo>& Boxes() {
    static std::unordered_map<HWND, MessageBoxInfo> s_boxes;
    return s_boxes;
}

// The result ids of the buttons of a box type, in order; each button's
// caption is string AFX_IDS_MSGBOX_BUTTON + id of the framework's table.
std::vector<int> ButtonsFor(UINT nType) {
    switch (nType & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

bool HasButton(HWND hBox, int id) { return GetDlgItem(hBox, id) != nullptr; }

LRESULT MessageBoxProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        // Escape and the close box answer Cancel only where there is one; an
        // OK-only box answers OK.
        if (id == IDCANCEL && !HasButton(hWnd, IDCANCEL)) {
            if (HasButton(hWnd, IDOK) && !HasButton(hWnd, IDNO)) EndDialog(hWnd, IDOK);
            return 0;
        }
        if (HasButton(hWnd, id)) EndDialog(hWnd, id);
        return 0;
    }
    case WM_NCDESTROY:
        Boxes().erase(hWnd);
        return DefDlgProc(hWnd, message, wParam, lParam);
    default:
        return DefDlgProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

int AfxShowMessageBox(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType, UINT nStringId) {
    const std::vector<int> buttons = ButtonsFor(nType);
    const int nButtonWidth = 75, nButtonHeight = 23, nGap = 8;
    const int cx = std::max(300, static_cast<int>(buttons.size()) * (nButtonWidth + nGap) + nGap);
    HWND hOwner = AfxGetModalOwner(hWndOwner);
    HWND hFocusBefore = GetFocus();
    HWND hBox = AfxCreateEmptyDialog(lpszCaption ? lpszCaption : "", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0,
                                     cx, 120, hOwner);
    if (!hBox) return 0;
    SetWindowLongPtr(hBox, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MessageBoxProc));
    Boxes()[hBox] = MessageBoxInfo{lpszText ? lpszText : "", nStringId, nType};
    if (nType & MB_ICONMASK)
        CreateWindowEx(0, WC_STATIC, "", WS_CHILD | WS_VISIBLE | SS_ICON, 12, 12, 32, 32, hBox, IDC_MESSAGEBOX_ICON);
    CreateWindowEx(0, WC_STATIC, lpszText ? lpszText : "", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 56, 12, cx - 68,
                   48, hBox, IDC_MESSAGEBOX_TEXT);
    const int nDefault = std::min(static_cast<int>((nType & MB_DEFMASK) >> 8), static_cast<int>(buttons.size()) - 1);
    int x = cx - static_cast<int>(buttons.size()) * (nButtonWidth + nGap);
    for (size_t i = 0; i < buttons.size(); ++i, x += nButtonWidth + nGap) {
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (static_cast<int>(i) == nDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) |
                            (i == 0 ? WS_GROUP : 0);
        const CString strCaption = AfxLoadFrameworkString(AFX_IDS_MSGBOX_BUTTON + static_cast<UINT>(buttons[i]));
        CreateWindowEx(0, WC_BUTTON, strCaption, style, x, 80, nButtonWidth, nButtonHeight, hBox, buttons[i]);
    }
    SendMessage(hBox, DM_SETDEFID, static_cast<WPARAM>(buttons[static_cast<size_t>(nDefault)]), 0);
    ShowWindow(hBox, SW_SHOW);
    AfxDialogSetFocus(hBox, GetDlgItem(hBox, buttons[static_cast<size_t>(nDefault)]));
    return AfxDoModalWindow(hBox, hOwner, hFocusBefore);
}

int MessageBox(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    return AfxShowMessageBox(hWndOwner, lpszText, lpszCaption, nType, 0);
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
    CWinApp* pApp = AfxGetApp();
    return AfxShowMessageBox(nullptr, lpszText, pApp && pApp->m_pszAppName ? pApp->m_pszAppName : "", nType, 0);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT) {
    std::string_view text = AfxFindString(AfxGetResourceHandle(), nIDPrompt);
    const std::string prompt(text.data() ? text : std::string_view());
    CWinApp* pApp = AfxGetApp();
    return AfxShowMessageBox(nullptr, prompt.c_str(), pApp && pApp->m_pszAppName ? pApp->m_pszAppName : "", nType, nIDPrompt);
}

BOOL AfxGetMessageBoxInfo(HWND hWnd, MessageBoxInfo& info) {
    auto it = Boxes().find(hWnd);
    if (it == Boxes().end()) return FALSE;
    info = it->second;
    return TRUE;
}
