// CDialog: a dialog made from a template of the current module's resources
// (or a template given directly), run modally with DoModal or created as a
// child (property pages), with data exchange at start and on OK.
#pragma once

#include "afx/CWnd.h"
#include "afx/DialogTemplate.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Uses pTemplate (not owned; it must outlive the dialog) instead of a resource.
    BOOL InitModalIndirect(const DialogTemplate* pTemplate, CWnd* pParentWnd = nullptr);
    virtual INT_PTR DoModal();
    // A modeless dialog (a child one when its template says DS_CONTROL or WS_CHILD).
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(const DialogTemplate& tmpl, CWnd* pParentWnd = nullptr);
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void GotoDlgCtrl(CWnd* pWndCtrl);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void SetDefID(UINT nID);
    DWORD GetDefID() const;

    UINT m_nIDTemplate = 0;        // the template resource id
    CWnd* m_pParentWnd = nullptr;  // the owner given at construction
    UINT m_nIDHelp = 0;

protected:
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    // Loads the template: the indirect one or resource m_nIDTemplate.
    BOOL LoadTemplate(DialogTemplate& tmpl) const;
    const DialogTemplate* m_pIndirectTemplate = nullptr;  // set by InitModalIndirect

    DECLARE_MESSAGE_MAP()
};
