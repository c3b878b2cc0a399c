// Dialog creation from templates and the default dialog procedure.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "afx/ControlMessages.h"
#include "afx/Dialogs.h"
#include "afx/ModalLoop.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"
#include "window/DialogState.h"

namespace {

// Creates dialogs, either empty or from a template, and supplies their default behaviour.
// AfxCreateDialogIndirect makes the hidden window, its font and its controls, sends WM_INITDIALOG,
// sets the focus and shows a top-level dialog. DefDlgProc answers the dialog messages from the
// DialogState attached to each window, which this lookup returns, or null for a window that is not
// a dialog. The default button is kept both as an id in that state and as a button style on
// screen, and AfxDialogSetFocus and DM_SETDEFID keep the two in step.
DialogState* State(HWND hDlg) { return AfxGetControlState<DialogState>(hDlg); }

// Looks at direct children only, so a default button inside a nested child dialog is not found.
HWND FindDefaultPushButton(HWND hDlg) {
    for (HWND h = GetWindow(hDlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        if (AfxIsClass(h, WC_BUTTON) && AfxButtonType(static_cast<DWORD>(GetWindowLongPtr(h, GWL_STYLE))) == BS_DEFPUSHBUTTON)
            return h;
    return nullptr;
}

bool IsPushButton(HWND hWnd) { return SendMessage(hWnd, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON); }

void SetButtonLook(HWND hButton, bool bDefault) {
    if (!hButton || !AfxIsClass(hButton, WC_BUTTON)) return;
    const DWORD style = static_cast<DWORD>(GetWindowLongPtr(hButton, GWL_STYLE));
    const DWORD type = AfxButtonType(style);
    // Check boxes, radio buttons and group boxes are buttons too, and changing their type would
    // turn them into push buttons.
    if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) return;
    // Only the type changes: the button keeps its other BS_ styles (BS_BITMAP...).
    if ((type == BS_DEFPUSHBUTTON) != bDefault)
        SendMessage(hButton, BM_SETSTYLE, (style & 0xFFFF & ~BS_TYPEMASK) | (bDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), TRUE);
}

HWND DefaultButton(HWND hDlg) {
    LRESULT def = SendMessage(hDlg, DM_GETDEFID, 0, 0);
    // The reply to DM_GETDEFID carries the id in its low word and the DC_HASDEFID mark in its high
    // word. Without the mark there is no default.
    return HIWORD(static_cast<ULONG_PTR>(def)) == DC_HASDEFID ? GetDlgItem(hDlg, LOWORD(static_cast<ULONG_PTR>(def))) : nullptr;
}

// The control a dialog's start focuses: its first tab stop, else its first
// control that can take the focus.
HWND FirstFocusControl(HWND hDlg) {
    if (HWND hFirst = GetNextDlgTabItem(hDlg, nullptr, FALSE)) return hFirst;
    HWND hChild = GetWindow(hDlg, GW_CHILD);
    const DWORD style = static_cast<DWORD>(GetWindowLongPtr(hChild, GWL_STYLE));
    return hChild && (style & WS_VISIBLE) && !(style & WS_DISABLED) ? hChild : nullptr;
}

}  // namespace

BOOL AfxIsDialog(HWND hWnd) { return State(hWnd) ? TRUE : FALSE; }

HWND AfxCreateEmptyDialog(LPCTSTR lpszCaption, DWORD dwStyle, DWORD dwExStyle, int cx, int cy, HWND hWndParent) {
    const bool bChild = dwStyle & (WS_CHILD | DS_CONTROL);
    if (bChild) {
        // DS_CONTROL alone is enough to make a child. WS_POPUP must go because a window cannot be
        // both.
        dwStyle = (dwStyle | WS_CHILD) & ~WS_POPUP;
        // Lets keyboard navigation descend into the child dialog and treat its controls as part of
        // the outer one.
        dwExStyle |= WS_EX_CONTROLPARENT;
    }
    // Always created hidden, so that controls can be added and moved unseen. Showing the window is
    // a later step.
    return CreateWindowEx(dwExStyle, WC_DIALOG, lpszCaption, dwStyle & ~WS_VISIBLE, 0, 0, cx, cy, hWndParent, 0);
}

HWND AfxCreateDialogIndirect(const DialogTemplate& tmpl, HWND hWndParent, const std::function<void(HWND)>& onCreated,
                             LPARAM lInitParam) {
    const DialogBaseUnits base = GetDialogBaseUnits(tmpl.faceName, tmpl.pointSize);
    HWND hDlg = AfxCreateEmptyDialog(tmpl.caption.c_str(), tmpl.style, tmpl.exStyle, DialogUnitsToPixelsX(tmpl.cx, base),
                                     DialogUnitsToPixelsY(tmpl.cy, base), hWndParent);
    if (!hDlg) return nullptr;
    DialogState* pState = State(hDlg);
    pState->nTemplateId = tmpl.id;
    pState->base = base;
    // Runs before the font, the controls and WM_INITDIALOG, so the caller can tie the handle to
    // its own object in time to receive those messages.
    if (onCreated) onCreated(hDlg);
    // DS_SETFONT: the dialog makes the template's font its own and hands it to
    // itself and to every control as each is created.
    const HFONT hFont = (tmpl.style & DS_SETFONT) ? AfxCreateDialogFont(hDlg, tmpl.faceName, tmpl.pointSize) : nullptr;
    for (const DialogItemTemplate& item : tmpl.items) {
        HWND hCtl = CreateWindowEx(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.c_str(), item.caption.c_str(),
                                   item.style | WS_CHILD, DialogUnitsToPixelsX(item.x, base), DialogUnitsToPixelsY(item.y, base),
                                   DialogUnitsToPixelsX(item.cx, base), DialogUnitsToPixelsY(item.cy, base), hDlg, item.id);
        // One missing control abandons the whole dialog: the controls already made go with the
        // window, and the caller gets null.
        if (!hCtl) {
            std::fprintf(stderr, "dialog %u: cannot create control %d of class \"%s\"\n", tmpl.id, item.id,
                         item.className.c_str());
            DestroyWindow(hDlg);
            return nullptr;
        }
        if (hFont) SendMessage(hCtl, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    }
    // The template's default push button stays the default id when the
    // focus lends the default look to other buttons.
    pState = State(hDlg);
    // An id already set during creation is kept.
    if (pState && !pState->nDefId) pState->nDefId = GetDlgCtrlID(FindDefaultPushButton(hDlg));
    HWND hFirst = GetNextDlgTabItem(hDlg, nullptr, FALSE);
    if (!hFirst) hFirst = GetWindow(hDlg, GW_CHILD);
    // A nonzero answer asks for the default focus. A handler that has placed the focus itself
    // returns 0, and the focus is then left alone.
    const bool bDefaultFocus = SendMessage(hDlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(hFirst), lInitParam) != 0;
    // The handler may have destroyed the dialog, so the handle is tested before further use, and
    // again after the focus change, which also sends messages.
    if (!IsWindow(hDlg)) return nullptr;
    // The handler may have disabled, hidden or re-ordered controls: the focus
    // goes to the first tab stop as it stands now. A child dialog still
    // hidden (a page its sheet has not shown yet) takes no focus.
    const bool bHiddenChild = (GetWindowLongPtr(hDlg, GWL_STYLE) & WS_CHILD) && !IsWindowVisible(hDlg);
    if (bDefaultFocus && !bHiddenChild)
        if (HWND hFocus = FirstFocusControl(hDlg)) AfxDialogSetFocus(hDlg, hFocus);
    if (!IsWindow(hDlg)) return nullptr;
    // A dialog whose WM_INITDIALOG already called EndDialog is never shown. Child dialogs are left
    // for their owner to show.
    if (!(GetWindowLongPtr(hDlg, GWL_STYLE) & WS_CHILD) && !AfxIsModalEnded(hDlg)) ShowWindow(hDlg, SW_SHOW);
    return hDlg;
}

void AfxDialogSetFocus(HWND hDlg, HWND hCtl) {
    if (!IsWindow(hCtl)) return;
    HWND hRoot = AfxGetNavigationRoot(hDlg);
    // A focused push button is the temporary default; elsewhere the dialog's
    // default button shows as the default again.
    for (HWND h = GetWindow(GetParent(hCtl), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        if (h != hCtl) SetButtonLook(h, false);
    // Runs after the siblings have lost the default look, so two of them do not show it at once.
    // On leaving a push button for an edit control, the look returns to the button DM_GETDEFID
    // names.
    SetButtonLook(IsPushButton(hCtl) ? hCtl : DefaultButton(hRoot), true);
    SetFocus(hCtl);
    // Controls that report DLGC_HASSETSEL, such as edit controls, get all their text selected, so
    // typing replaces it.
    if (SendMessage(hCtl, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(hCtl, EM_SETSEL, 0, -1);
}

LRESULT DefDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogState* pState = State(hDlg);
    // Messages can arrive while no state is attached to the window; they get plain window
    // handling.
    if (!pState) return DefWindowProc(hDlg, message, wParam, lParam);
    switch (message) {
    case WM_INITDIALOG: return TRUE;
    case DM_GETDEFID: {
        int id = pState->nDefId;
        // With no recorded id, the button that has the default style decides.
        if (!id) id = GetDlgCtrlID(FindDefaultPushButton(hDlg));
        // For id 1 the result is 1 in the low word and DC_HASDEFID in the high word; 0 means no
        // default.
        return id ? MAKELONG(static_cast<WORD>(id), DC_HASDEFID) : 0;
    }
    case DM_SETDEFID: {
        SetButtonLook(GetDlgItem(hDlg, pState->nDefId), false);
        // The button that looks like the default need not be the recorded one, since the focus
        // lends the look to others. Both are cleared before the new one is marked.
        if (HWND hOld = FindDefaultPushButton(hDlg)) SetButtonLook(hOld, false);
        pState->nDefId = static_cast<int>(wParam);
        SetButtonLook(GetDlgItem(hDlg, pState->nDefId), true);
        return TRUE;
    }
    case WM_NEXTDLGCTL: {
        // lParam chooses the meaning of wParam: nonzero, it is the window to focus; zero, it is a
        // direction, where nonzero means the previous tab stop.
        HWND hTarget =
            lParam ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(AfxGetNavigationRoot(hDlg), GetFocus(), wParam != 0);
        if (hTarget) AfxDialogSetFocus(hDlg, hTarget);
        return 0;
    }
    case WM_CLOSE: {
        HWND hCancel = GetDlgItem(hDlg, IDCANCEL);
        // A disabled Cancel button means the dialog may not be dismissed now, so closing is
        // refused with a beep.
        if (hCancel && !IsWindowEnabled(hCancel)) {
            MessageBeep(0);
            return 0;
        }
        // Closing becomes an ordinary Cancel command, sent even when there is no such button. It
        // is posted, so it is handled after WM_CLOSE has returned.
        PostMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(hCancel));
        return 0;
    }
    case WM_SETFOCUS: {
        // The dialog does not keep the focus itself but passes it to its first tab stop, if it has
        // one.
        HWND hFirst = GetNextDlgTabItem(hDlg, nullptr, FALSE);
        if (hFirst) AfxDialogSetFocus(hDlg, hFirst);
        return 0;
    }
    case WM_GETDLGCODE:
    case WM_COMMAND:
    case WM_NOTIFY: return 0;
    default: return DefWindowProc(hDlg, message, wParam, lParam);
    }
}

BOOL EndDialog(HWND hDlg, INT_PTR nResult) {
    if (!IsWindow(hDlg)) return FALSE;
    AfxEndModalLoop(hDlg, static_cast<int>(nResult));
    return TRUE;
}

BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
    // Both ends are included and ids without a control are skipped. With ids 10 to 12 and 11 to
    // check, 10 and 12 are cleared; a check id outside the range clears them all.
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        if (HWND h = GetDlgItem(hDlg, id)) SendMessage(h, BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck) {
    HWND h = GetDlgItem(hDlg, nIDButton);
    if (!h) return FALSE;
    SendMessage(h, BM_SETCHECK, uCheck, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int nIDButton) {
    return static_cast<UINT>(SendMessage(GetDlgItem(hDlg, nIDButton), BM_GETCHECK, 0, 0));
}

BOOL SetDlgItemText(HWND hDlg, int nID, LPCTSTR lpszString) { return SetWindowText(GetDlgItem(hDlg, nID), lpszString); }

int GetDlgItemText(HWND hDlg, int nID, LPTSTR lpString, int nMaxCount) {
    return GetWindowText(GetDlgItem(hDlg, nID), lpString, nMaxCount);
}

BOOL SetDlgItemInt(HWND hDlg, int nID, UINT uValue, BOOL bSigned) {
    // The same bits read two ways: 4294967295 is written as -1 when signed.
    const std::string text = bSigned ? std::to_string(static_cast<int>(uValue)) : std::to_string(uValue);
    return SetDlgItemText(hDlg, nID, text.c_str());
}

UINT GetDlgItemInt(HWND hDlg, int nID, BOOL* lpTranslated, BOOL bSigned) {
    char buffer[64] = {};
    GetDlgItemText(hDlg, nID, buffer, sizeof buffer);
    char* end = nullptr;
    const char* p = buffer;
    while (*p == ' ') ++p;
    const long long value = std::strtoll(p, &end, 10);
    // An empty field fails because nothing was consumed, "12a" because text is left over, and -5
    // when bSigned is false. A trailing space fails too, unlike in AfxParseInteger.
    const bool ok = end != p && *end == '\0' && (bSigned || value >= 0);
    if (lpTranslated) *lpTranslated = ok ? TRUE : FALSE;
    // 0 stands for failure as well as for a real zero; only lpTranslated tells them apart.
    return ok ? static_cast<UINT>(value) : 0;
}

LRESULT SendDlgItemMessage(HWND hDlg, int nID, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessage(GetDlgItem(hDlg, nID), message, wParam, lParam);
}

UINT AfxGetDialogTemplateId(HWND hDlg) {
    DialogState* pState = State(hDlg);
    return pState ? pState->nTemplateId : 0;
}

DialogBaseUnits AfxGetDialogBaseUnitsOf(HWND hWnd) {
    for (HWND h = hWnd; h; h = GetParent(h))
        if (DialogState* pState = State(h); pState && pState->base.cx > 0) return pState->base;
    return DialogBaseUnits{};
}

HFONT AfxCreateDialogFont(HWND hDlg, const std::string& faceName, int nPointSize) {
    DialogState* pState = State(hDlg);
    if (!pState) return nullptr;
    // Controls keep the handle they were given, so the font never changes.
    if (pState->font) return pState->font->GetSafeHandle();
    auto font = std::make_unique<CFont>();
    // CreatePointFont counts in tenths of a point, so 9 points is passed as 90.
    if (faceName.empty() || !font->CreatePointFont(nPointSize * 10, faceName.c_str())) return nullptr;
    // Stored only once creation has succeeded. The state owns the font, so the handle given to the
    // controls lasts as long as the state does.
    pState->font = std::move(font);
    const HFONT hFont = pState->font->GetSafeHandle();
    SendMessage(hDlg, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    return hFont;
}

// Ties the dialog class to DefDlgProc and to a factory that makes a DialogState for its windows,
// which is what State relies on.
const AfxClassRegistration g_dialogClass(WC_DIALOG, DefDlgProc, [] { return std::unique_ptr<ControlState>(new DialogState); });
