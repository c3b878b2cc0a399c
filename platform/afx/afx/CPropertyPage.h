// CPropertyPage: one page of a wizard sheet, a child dialog created when it
// is first shown. The sheet talks to it with PSN_ notifications, which reach
// the virtual handlers below.
#pragma once

#include "afx/CDialog.h"

class CPropertySheet;

struct PROPSHEETPAGE {
    DWORD dwFlags = 0;
    UINT nTemplateId = 0;  // the page's dialog template
};

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);

    // TRUE to show the page; FALSE makes the sheet move on in the same direction.
    virtual BOOL OnSetActive();
    // FALSE keeps the page (the default validates with UpdateData).
    virtual BOOL OnKillActive();
    // 0: the neighbouring page; -1: stay; a page's template id: go there.
    virtual LRESULT OnWizardNext();
    virtual LRESULT OnWizardBack();
    // FALSE keeps the wizard open.
    virtual BOOL OnWizardFinish();
    // FALSE refuses the cancel.
    virtual BOOL OnQueryCancel();
    virtual void OnReset();
    void OnOK() override {}
    void OnCancel() override {}

    CPropertySheet* GetSheet() const { return m_pSheet; }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    PROPSHEETPAGE m_psp;
    CPropertySheet* m_pSheet = nullptr;  // set by CPropertySheet::AddPage
    UINT m_nIDCaption = 0;
};
