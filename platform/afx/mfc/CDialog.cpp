/*
 * Runs modal and modeless dialogs from a template that is handed over or loaded by resource id.
 * Creation is given a callback that attaches this object to the new window, and DoModal then
 * passes that window to the modal loop. UpdateData moves the data, one way on initialising and the
 * other on OK, and a failed transfer on OK keeps the dialog open.
 */
#include "afx/CDialog.h"

#include <cstdio>
#include <string>

#include "afx/Dialogs.h"
#include "afx/ModalLoop.h"
#include "afx/ModuleState.h"
#include "afx/Window.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

BOOL CDialog::InitModalIndirect(const DialogTemplate* pTemplate, CWnd* pParentWnd) {
    // Only the pointer is kept, so the template must live until DoModal has copied it through
    // LoadTemplate.
    m_pIndirectTemplate = pTemplate;
    m_pParentWnd = pParentWnd;
    return pTemplate != nullptr;
}

BOOL CDialog::LoadTemplate(DialogTemplate& tmpl) const {
    if (m_pIndirectTemplate) {
        tmpl = *m_pIndirectTemplate;
        return TRUE;
    }
    std::string error;
    if (LoadDialogTemplate(AfxGetResourceHandle(), m_nIDTemplate, tmpl, &error)) return TRUE;
    std::fprintf(stderr, "dialog %u: %s\n", m_nIDTemplate, error.empty() ? "template not found" : error.c_str());
    return FALSE;
}

INT_PTR CDialog::DoModal() {
    DialogTemplate tmpl;
    if (!LoadTemplate(tmpl)) return -1;
    tmpl.style = (tmpl.style & ~0x40000000u) | 0x80000000u;  // a modal dialog is a popup
    HWND hOwner = AfxGetModalOwner(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr);
    // Read before the dialog exists, since creating it can move the focus.
    HWND hFocusBefore = ::GetFocus();
    HWND hDlg = AfxCreateDialogIndirect(tmpl, hOwner, [this](HWND h) { SubclassWindow(h); });
    if (!hDlg) {
        // Creation can fail after the callback has attached this object, which must then let go of
        // the window.
        if (m_hWnd) UnsubclassWindow();
        return -1;
    }
    return AfxDoModalWindow(hDlg, hOwner, hFocusBefore);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    m_nIDTemplate = nIDTemplate;
    DialogTemplate tmpl;
    if (!LoadTemplate(tmpl)) return FALSE;
    return CreateIndirect(tmpl, pParentWnd);
}

BOOL CDialog::CreateIndirect(const DialogTemplate& tmpl, CWnd* pParentWnd) {
    m_pParentWnd = pParentWnd;
    HWND hDlg = AfxCreateDialogIndirect(tmpl, pParentWnd ? pParentWnd->m_hWnd : nullptr, [this](HWND h) { SubclassWindow(h); });
    return hDlg != nullptr;
}

void CDialog::EndDialog(int nResult) { ::EndDialog(m_hWnd, nResult); }

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    // Only keyboard messages, both limits included, go to the dialog's key handling.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
    return ::IsDialogMessage(m_hWnd, pMsg);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    // TRUE marks wParam as a window handle; with FALSE, as in the two methods below, it is a
    // direction, 0 for next and 1 for previous.
    if (pWndCtrl) SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), TRUE);
}

void CDialog::NextDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 0, FALSE); }
void CDialog::PrevDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 1, FALSE); }
void CDialog::SetDefID(UINT nID) { SendMessage(DM_SETDEFID, nID, 0); }
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID, 0, 0)); }
