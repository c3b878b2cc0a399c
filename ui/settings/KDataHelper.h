// The K-line data helper: one symbol, any of the 22 frequencies and a length
// in bars, in one modal dialog (template 602).
#pragma once

#include "afx/CComboBox.h"
#include "afx/CDialog.h"
#include "afx/CEdit.h"
#include "afx/MessageMap.h"
#include "terminal/FrequencyType.h"
#include "terminal/KtIconButton.h"
#include "terminal/KtSpinBox.h"
#include "ui/settings/BarCount.h"
#include "ui/settings/SymbolEntry.h"

class CKtSymbolListMgr;

class CKDataHelper : public CDialog {
public:
    explicit CKDataHelper(CKtSymbolListMgr* pSymbolListMgr, CWnd* pParent = nullptr);

    // The choices, valid after DoModal returned IDOK.
    CString GetSymbolCode() const { return m_entry.m_strSymbolCode; }
    FrequencyType GetFrequency() const { return m_nFrequency; }
    int GetDataLength() const { return m_nDataLength; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnSearchSymbol();
    void OnSymbolKillFocus();
    DECLARE_MESSAGE_MAP()

private:
    CSymbolEntry m_entry;                  // the symbol box's resolution and busy flag
    FrequencyType m_nFrequency = FreqDay;  // the frequency chosen
    int m_nDataLength = kDefaultBarCount;  // bars
    CEdit m_editSymbol;                    // 741
    CComboBox m_comboFrequency;            // 761
    CKtSpinBox m_spinLength;               // 743 with its up-down 921
    CKtIconButton m_btnSearch;             // 930
};
