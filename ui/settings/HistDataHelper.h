// The history data helper: one symbol, a day-based frequency, a length in
// bars and the history fields, in one modal dialog (template 1007).
#pragma once

#include "afx/CComboBox.h"
#include "afx/CDialog.h"
#include "afx/CEdit.h"
#include "afx/CListBox.h"
#include "afx/Collections.h"
#include "afx/MessageMap.h"
#include "terminal/FrequencyType.h"
#include "terminal/KtIconButton.h"
#include "terminal/KtSpinBox.h"
#include "terminal/KtToolTip.h"
#include "ui/controls/ListBoxItem2.h"
#include "ui/settings/BarCount.h"
#include "ui/settings/FieldListEditor.h"
#include "ui/settings/SymbolEntry.h"

class CKtSymbolListMgr;

class CHistDataHelper : public CDialog {
public:
    explicit CHistDataHelper(CKtSymbolListMgr* pSymbolListMgr, CWnd* pParent = nullptr);

    // The choices, valid after DoModal returned IDOK.
    CString GetSymbolCode() const { return m_entry.m_strSymbolCode; }
    FrequencyType GetFrequency() const { return m_nFrequency; }
    int GetDataLength() const { return m_nDataLength; }
    const CUIntArray& GetFieldIDs() const { return m_arrFieldIDs; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Commands the dialog's own map leaves go to the field list editor.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Raises the busy flag while closing, so that the symbol box leaves its
    // text alone when it loses the focus.
    void OnCancel() override;

    void OnSearchSymbol() { m_entry.OnSearch(*this, m_editSymbol); }
    void OnSymbolKillFocus() { m_entry.OnKillFocus(*this, m_editSymbol); }
    DECLARE_MESSAGE_MAP()

private:
    CSymbolEntry m_entry;                  // the symbol box's resolution and busy flag
    FrequencyType m_nFrequency = FreqDay;  // the frequency chosen
    int m_nDataLength = kDefaultBarCount;  // bars
    CUIntArray m_arrFieldIDs;              // the chosen field ids, collected by OK
    CEdit m_editSymbol;                    // 741
    CKtIconButton m_btnSearch;             // 930
    CComboBox m_comboFrequency;            // 761
    CKtSpinBox m_spinLength;               // 743 with its up-down 921
    CKtIconButton m_btnUp;                 // 801
    CKtIconButton m_btnDown;               // 802
    CKtIconButton m_btnDelete;             // 803
    CKtIconButton m_btnAdd;                // 804
    CListBox m_listAvailable;              // 781
    CListBoxItem2 m_listSelected;          // 782
    CKtToolTip m_toolTip;
    CFieldListEditor m_editor;             // the rules of 782 and 781
};
