// The part the two single-symbol helper dialogs share: the symbol box with
// its search button (resolved through CSymbolEntry), a frequency list and a
// length in bars. OK takes the symbol, a frequency the dialog accepts and the
// length, then what the dialog adds of its own (FinishChoices); while OK or
// Cancel runs, the symbol box's focus loss leaves its text alone.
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

class CSymbolHelperDlg : public CDialog {
public:
    CSymbolHelperDlg(UINT nIDTemplate, CKtSymbolListMgr* pSymbolListMgr, CWnd* pParent);

    // The choices, valid after DoModal returned IDOK.
    CString GetSymbolCode() const { return m_entry.m_strSymbolCode; }
    FrequencyType GetFrequency() const { return m_nFrequency; }
    int GetDataLength() const { return m_nDataLength; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Raises the busy flag while closing, so that the symbol box leaves its
    // text alone when it loses the focus.
    void OnCancel() override;

    // Fills the frequency list with the frequencies the dialog offers.
    virtual void FillFrequencies(CComboBox& combo) = 0;
    // Whether OK takes the frequency chosen (otherwise OK does nothing).
    virtual bool AcceptsFrequency(FrequencyType frequency) const = 0;
    // OK's last step, once symbol, frequency and length are taken; FALSE
    // keeps the dialog open.
    virtual BOOL FinishChoices() { return TRUE; }

    void OnSearchSymbol() { m_entry.OnSearch(*this, m_editSymbol); }
    void OnSymbolKillFocus() { m_entry.OnKillFocus(*this, m_editSymbol); }
    DECLARE_MESSAGE_MAP()

    CSymbolEntry m_entry;                  // the symbol box's resolution and busy flag
    FrequencyType m_nFrequency = FreqDay;  // the frequency chosen
    int m_nDataLength = kDefaultBarCount;  // bars
    CEdit m_editSymbol;                    // 741
    CKtIconButton m_btnSearch;             // 930
    CComboBox m_comboFrequency;            // 761
    CKtSpinBox m_spinLength;               // 743 with its up-down 921
};
