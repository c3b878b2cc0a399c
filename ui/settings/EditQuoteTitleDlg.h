// The quote field page, the last page of the quote wizard (template 601):
// quote fields picked category by category into an ordered list, the formula
// layout and the real-time server. Finish writes the field list into the
// working field set and the two choices into the server record.
#pragma once

#include "afx/CComboBox.h"
#include "afx/CListBox.h"
#include "afx/MessageMap.h"
#include "terminal/KtIconButton.h"
#include "terminal/KtToolTip.h"
#include "ui/common/LastWizardPage.h"
#include "ui/controls/ListBoxItem.h"
#include "ui/settings/FieldListEditor.h"

class CFieldTbl;
class CKtTitleMgr;
class CTitle;

class CEditQuoteTitleDlg : public CLastWizardPage {
public:
    // pFormulaMode and pServerType point into the server record: read now,
    // written only by Finish. The last three integers have no effect.
    CEditQuoteTitleDlg(CKtTitleMgr* pTitleMgr, CTitle* pTitle, CFieldTbl* pFieldTbl, int* pFormulaMode, int* pServerType,
                       int nParam1, int nParam2, int nParam3);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Commands the page's own map leaves go to the field list editor.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnInitDialog() override;
    BOOL OnWizardFinish() override;

    void OnCategoryChanged();
    void OnFormulaAll();
    void OnFormulaSingle();
    DECLARE_MESSAGE_MAP()

private:
    void FillCategories();
    void FillAvailable(UINT nGroupID);
    // A deleted field comes back when it belongs to the category shown.
    void ReturnDeletedField(UINT nFieldID);
    void EnableServerChoice(BOOL bEnable);

    CKtTitleMgr* m_pTitleMgr;  // names the fields; not owned
    CTitle* m_pTitle;          // the working field set Finish fills; not owned
    CFieldTbl* m_pFieldTbl;    // the deliverable fields; null: every field
    int m_nFormulaMode;        // 0: all fields in each cell; 1: one field per cell
    int* m_pFormulaMode;       // the server record's, written by Finish
    int m_nServerType;         // 0: DDE; 1: RTD
    int* m_pServerType;        // the server record's, written by Finish

    CKtIconButton m_btnUp;        // 801
    CKtIconButton m_btnDown;      // 802
    CKtIconButton m_btnDelete;    // 803
    CKtIconButton m_btnAdd;       // 806
    CComboBox m_comboCategory;    // 761
    CListBox m_listAvailable;     // 781
    CListBoxItem m_listSelected;  // 782
    CKtToolTip m_toolTip;
    CFieldListEditor m_editor;  // the rules of 782 and 781
};
