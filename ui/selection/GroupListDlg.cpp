#include "ui/selection/GroupListDlg.h"

#include "resources/ResourceIds.h"

IMPLEMENT_DYNAMIC(CGroupListDlg, CPropertyPage)

BEGIN_MESSAGE_MAP(CGroupListDlg, CPropertyPage)
END_MESSAGE_MAP()

CGroupListDlg::CGroupListDlg(CKtSymbolListMgr* pSymbolListMgr, CSymbolList* pSymbolList)
    : CGroupListDlg(IDD_GROUP_LIST, pSymbolListMgr, pSymbolList) {}

CGroupListDlg::CGroupListDlg(UINT nIDTemplate, CKtSymbolListMgr* pSymbolListMgr, CSymbolList* pSymbolList)
    : CPropertyPage(nIDTemplate), m_pSymbolListMgr(pSymbolListMgr) {
    if (pSymbolList) m_SymbolList.CopyFrom(*pSymbolList);
}

CGroupListDlg::~CGroupListDlg() = default;

BOOL CGroupListDlg::OnInitDialog() { return CPropertyPage::OnInitDialog(); }

BOOL CGroupListDlg::OnSetActive() { return CPropertyPage::OnSetActive(); }

BOOL CGroupListDlg::OnKillActive() { return CPropertyPage::OnKillActive(); }
