// A last wizard page: while it shows, the sheet's buttons are those of a
// last page (LastPageButtons.h), and they stay so when the page refuses to
// be left.
#pragma once

#include "afx/CPropertyPage.h"
#include "ui/common/LastPageButtons.h"

class CLastWizardPage : public CPropertyPage {
public:
    using CPropertyPage::CPropertyPage;

protected:
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

private:
    CLastPageButtons m_wizardButtons;
};
