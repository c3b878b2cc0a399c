// The history data helper: one symbol, a day-based frequency, a length in
// bars and the history fields, in one modal dialog (template 1007).
#pragma once

#include "afx/CListBox.h"
#include "afx/Collections.h"
#include "terminal/KtIconButton.h"
#include "terminal/KtToolTip.h"
#include "ui/controls/ListBoxItem2.h"
#include "ui/settings/FieldListEditor.h"
#include "ui/settings/SymbolHelperDlg.h"

class CHistDataHelper : public CSymbolHelperDlg {
public:
    explicit CHistDataHelper(CKtSymbolListMgr* pSymbolListMgr, CWnd* pParent = nullptr);

    // The chosen field ids, valid after DoModal returned IDOK.
    const CUIntArray& GetFieldIDs() const { return m_arrFieldIDs; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Commands the dialog's own map leaves go to the field list editor.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnInitDialog() override;
    // The history frequencies, 日線 selected.
    void FillFrequencies(CComboBox& combo) override;
    // Day-based frequencies only.
    bool AcceptsFrequency(FrequencyType frequency) const override;
    // At least one field; collects the chosen field ids.
    BOOL FinishChoices() override;

private:
    CUIntArray m_arrFieldIDs;      // the chosen field ids, collected by OK
    CKtIconButton m_btnUp;         // 801
    CKtIconButton m_btnDown;       // 802
    CKtIconButton m_btnDelete;     // 803
    CKtIconButton m_btnAdd;        // 804
    CListBox m_listAvailable;      // 781
    CListBoxItem2 m_listSelected;  // 782
    CKtToolTip m_toolTip;
    CFieldListEditor m_editor;  // the rules of 782 and 781
};
