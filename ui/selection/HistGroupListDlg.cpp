/*
 * Derives a dialog from CGroupListDlg that differs only in the template resource it passes.
 */
#include "ui/selection/HistGroupListDlg.h"

#include "resources/ResourceIds.h"

IMPLEMENT_DYNAMIC(CHistGroupListDlg, CGroupListDlg)

CHistGroupListDlg::CHistGroupListDlg(CKtSymbolListMgr* pSymbolListMgr, CSymbolList* pSymbolList)
    : CGroupListDlg(IDD_HIST_GROUP_LIST, pSymbolListMgr, pSymbolList) {}
