/*
 * Buttons are restored before the base class decides about leaving, and rearranged again if it
 * refuses.
 */
#include "ui/common/LastWizardPage.h"

BOOL CLastWizardPage::OnSetActive() {
    m_wizardButtons.OnSetActive(*this);
    return CPropertyPage::OnSetActive();
}

BOOL CLastWizardPage::OnKillActive() {
    m_wizardButtons.OnKillActive(*this);
    if (CPropertyPage::OnKillActive()) return TRUE;
    m_wizardButtons.OnSetActive(*this);  // the page stays: keep its buttons
    return FALSE;
}
