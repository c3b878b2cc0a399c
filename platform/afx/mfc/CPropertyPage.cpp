/*
 * Turns the sheet's PSN_ notifications into virtual calls and their answers into the result codes
 * that CPropertySheet tests. The default hooks agree to everything, except that leaving a page
 * depends on its data exchange.
 */
#include "afx/CPropertyPage.h"

#include "afx/ControlMessages.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate), m_nIDCaption(nIDCaption) {
    m_psp.nTemplateId = nIDTemplate;
}

BOOL CPropertyPage::OnSetActive() { return TRUE; }
// UpdateData returns FALSE when an exchange throws CUserException, which keeps the user on this
// page.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }
LRESULT CPropertyPage::OnWizardNext() { return 0; }
LRESULT CPropertyPage::OnWizardBack() { return 0; }
BOOL CPropertyPage::OnWizardFinish() { return TRUE; }
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
void CPropertyPage::OnReset() { OnCancel(); }

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    NMHDR* pHeader = reinterpret_cast<NMHDR*>(lParam);
    switch (pHeader->code) {
    case PSN_SETACTIVE: *pResult = OnSetActive() ? 0 : -1; return TRUE;
    // The sense is inverted: a hook's TRUE becomes 0, and the sheet takes a nonzero result as a
    // refusal.
    case PSN_KILLACTIVE: *pResult = OnKillActive() ? FALSE : TRUE; return TRUE;
    case PSN_WIZNEXT: *pResult = OnWizardNext(); return TRUE;
    case PSN_WIZBACK: *pResult = OnWizardBack(); return TRUE;
    case PSN_WIZFINISH: *pResult = OnWizardFinish() ? FALSE : TRUE; return TRUE;
    case PSN_QUERYCANCEL: *pResult = OnQueryCancel() ? FALSE : TRUE; return TRUE;
    case PSN_RESET:
        OnReset();
        *pResult = 0;
        return TRUE;
    default: return CDialog::OnNotify(wParam, lParam, pResult);
    }
}
