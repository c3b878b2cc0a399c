// CPropertySheet in wizard mode: pages shown one at a time above the Back,
// Next, Finish and Cancel buttons (child windows of the sheet with ids
// ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH and IDCANCEL). Finish takes Next's
// place unless PSH_WIZARDHASFINISH shows all four. Pages are created on first
// activation; DoModal returns ID_WIZFINISH or IDCANCEL, destroys the windows
// and keeps the page objects.
#pragma once

#include <vector>

#include "afx/CPropertyPage.h"
#include "afx/CString.h"
#include "afx/CWnd.h"
#include "afx/DialogTemplate.h"

struct PROPSHEETHEADER {
    DWORD dwFlags = 0;             // PSH_WIZARD, PSH_WIZARDHASFINISH...
    LPCTSTR pszCaption = nullptr;  // the sheet's caption
    UINT nStartPage = 0;           // index of the first page shown
};

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet() = default;
    // The caption is string nIDCaption of the current resources, loaded now.
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    void AddPage(CPropertyPage* pPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return m_nActive; }
    BOOL SetActivePage(int nPage);
    void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
    // Posted, as it must be when called from OnSetActive.
    void SetWizardButtons(DWORD dwFlags);
    BOOL PressButton(int nButton);
    virtual INT_PTR DoModal();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    PROPSHEETHEADER m_psh;
    CWnd* m_pParentWnd = nullptr;

protected:
    LRESULT NotifyPage(CPropertyPage* pPage, UINT nCode);
    void ApplyWizardButtons(DWORD dwFlags);
    void OnBackOrNext(bool bNext);
    void OnFinish();
    void OnCancelSheet();
    // Shows page nIndex (creating it if needed); a page that refuses
    // activation is skipped in direction nStep. FALSE when none accepted.
    bool ActivatePage(int nIndex, int nStep);
    bool CreatePage(int nIndex);
    void CreateButtons();

private:
    std::vector<CPropertyPage*> m_pages;      // in order; not owned
    std::vector<DialogTemplate> m_templates;  // the pages' templates, loaded by DoModal
    int m_nActive = -1;                       // index of the page showing
    CString m_strCaption;                     // the caption given at construction
    RECT m_rcPage{};                          // where pages sit, in sheet client pixels
};
