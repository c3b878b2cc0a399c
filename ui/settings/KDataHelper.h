// The K-line data helper: one symbol, any of the 22 frequencies and a length
// in bars, in one modal dialog (template 602).
#pragma once

#include "ui/settings/SymbolHelperDlg.h"

class CKDataHelper : public CSymbolHelperDlg {
public:
    explicit CKDataHelper(CKtSymbolListMgr* pSymbolListMgr, CWnd* pParent = nullptr);

protected:
    // All 22, the current frequency (日線 at first) selected.
    void FillFrequencies(CComboBox& combo) override;
    bool AcceptsFrequency(FrequencyType frequency) const override;
};
