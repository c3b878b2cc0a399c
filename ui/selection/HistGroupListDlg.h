// CHistGroupListDlg: the symbol page of the history wizard. It behaves as
// the quote wizard's page on its own template (1008), whose hidden subtitle
// row is laid out differently.
#pragma once

#include "ui/selection/GroupListDlg.h"

class CHistGroupListDlg : public CGroupListDlg {
    DECLARE_DYNAMIC(CHistGroupListDlg)
public:
    CHistGroupListDlg(CKtSymbolListMgr* pSymbolListMgr, CSymbolList* pSymbolList);
};
