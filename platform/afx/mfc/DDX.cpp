// CDataExchange and the DDX_/DDV_ routines. Failures tell the user in a
// message box, in the interface language, then abort the exchange.
#include "afx/DDX.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "FrameworkStrings.h"
#include "afx/CUserException.h"
#include "afx/CWnd.h"
#include "afx/MessageBox.h"
#include "afx/Resources.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"

// Moves values between dialog controls and variables in the direction given by m_bSaveAndValidate:
// when it is set the controls are read and checked, when clear they are filled. The DDX_ routines
// find their control through PrepareCtrl or PrepareEditCtrl, which also record its id. The DDV_
// checks take no id and rely on that record, so a check must directly follow the exchange of its
// value. A bad parse or check goes through FailWith to Fail, which throws, so the rest of the
// exchange does not run.
bool AfxParseInteger(const CString& text, long long& value) {
    const char* p = text.GetString();
    while (*p == ' ' || *p == '\t') ++p;
    if (!*p) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a stale error would
    // reject a good number.
    errno = 0;
    const long long parsed = std::strtoll(p, &end, 10);
    while (*end == ' ' || *end == '\t') ++end;
    // Anything left after the trailing blanks fails the parse: " 12 " gives 12, while "12a" and a
    // lone "-" fail. The caller's value is left untouched on failure.
    if (errno != 0 || *end != '\0') return false;
    value = parsed;
    return true;
}

namespace {

[[noreturn]] void FailWith(CDataExchange* pDX, const CString& message) {
    // The box must come before Fail, which throws. It also lets Fail set the focus after the box
    // has been answered.
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    pDX->Fail();
}

}  // namespace

HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND hCtl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    m_idLastControl = nIDC;
    m_bEditLastControl = FALSE;
    return hCtl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND hCtl = PrepareCtrl(nIDC);
    // Set after PrepareCtrl, which clears the flag. Fail reads it to decide whether to select the
    // control's text.
    m_bEditLastControl = TRUE;
    return hCtl;
}

void CDataExchange::Fail() {
    // When filling the controls there is no user entry to correct, so the focus stays where it is.
    if (!m_bSaveAndValidate) AfxThrowUserException();
    if (HWND hCtl = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl)) {
        ::SetFocus(hCtl);
        if (m_bEditLastControl) ::SendMessage(hCtl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    // An exchange runs many times over a dialog's life. Once the object is attached, later passes
    // must not subclass the control again.
    if (rControl.m_hWnd) return;
    HWND hCtl = pDX->PrepareCtrl(nIDC);
    if (!hCtl || !rControl.SubclassWindow(hCtl)) AfxThrowUserException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    HWND hCtl = pDX->PrepareEditCtrl(nIDC);
    CWnd* pCtl = CWnd::FromHandle(hCtl);
    if (!pCtl) return;
    if (pDX->m_bSaveAndValidate) pCtl->GetWindowText(value);
    else pCtl->SetWindowText(value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    HWND hCtl = pDX->PrepareEditCtrl(nIDC);
    CWnd* pCtl = CWnd::FromHandle(hCtl);
    if (!pCtl) return;
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        text.Format("%d", value);
        pCtl->SetWindowText(text);
        return;
    }
    CString text;
    pCtl->GetWindowText(text);
    long long parsed = 0;
    // The parse is done in long long so that 2147483648 is seen as out of range instead of
    // wrapping. FailWith does not return, so value keeps its old content on bad input.
    if (!AfxParseInteger(text, parsed) || parsed < INT_MIN || parsed > INT_MAX)
        FailWith(pDX, AfxLoadFrameworkString(AFX_IDS_PARSE_INT));
    value = static_cast<int>(parsed);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
    HWND hCtl = pDX->PrepareEditCtrl(nIDC);
    CWnd* pCtl = CWnd::FromHandle(hCtl);
    if (!pCtl) return;
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        text.Format("%u", value);
        pCtl->SetWindowText(text);
        return;
    }
    CString text;
    pCtl->GetWindowText(text);
    long long parsed = 0;
    if (!AfxParseInteger(text, parsed) || parsed < 0 || parsed > UINT_MAX)
        FailWith(pDX, AfxLoadFrameworkString(AFX_IDS_PARSE_UINT));
    value = static_cast<UINT>(parsed);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    HWND hCtl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) value = static_cast<int>(::SendMessage(hCtl, BM_GETCHECK, 0, 0));
    else ::SendMessage(hCtl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    HWND hCtl = pDX->PrepareCtrl(nIDC);
    // Stays -1 when no button of the group is checked. In the other direction, -1 matches no index
    // and unchecks them all.
    if (pDX->m_bSaveAndValidate) value = -1;
    int index = 0;
    for (HWND h = hCtl; h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        // The first control normally carries WS_GROUP itself, so only a later one with that style
        // ends the group.
        if (h != hCtl && (::GetWindowLongPtr(h, GWL_STYLE) & WS_GROUP)) break;
        if (!(::SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
        if (pDX->m_bSaveAndValidate) {
            if (::SendMessage(h, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
        } else {
            ::SendMessage(h, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        // Only radio buttons are counted: with radio, label, radio, the second radio has index 1.
        ++index;
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    HWND hCtl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) index = static_cast<int>(::SendMessage(hCtl, CB_GETCURSEL, 0, 0));
    else ::SendMessage(hCtl, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
    HWND hCtl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) index = static_cast<int>(::SendMessage(hCtl, LB_GETCURSEL, 0, 0));
    else ::SendMessage(hCtl, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
    CString message;
    message.Format(AfxLoadFrameworkString(AFX_IDS_PARSE_INT_RANGE), minVal, maxVal);
    FailWith(pDX, message);
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
    CString message;
    message.Format(AfxLoadFrameworkString(AFX_IDS_PARSE_UINT_RANGE), minVal, maxVal);
    FailWith(pDX, message);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
    // Filling the dialog is the time to limit typing. The length check below still covers text
    // that got in some other way.
    if (!pDX->m_bSaveAndValidate) {
        if (HWND hCtl = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, pDX->m_idLastControl))
            ::SendMessage(hCtl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
        return;
    }
    if (value.GetLength() <= nChars) return;
    CString message;
    message.Format(AfxLoadFrameworkString(AFX_IDS_PARSE_STRING_SIZE), nChars);
    FailWith(pDX, message);
}
