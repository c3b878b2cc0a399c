// CGroupListDlg: the symbol page, first page of the quote wizard (template
// 1001). The left half holds the selected list (781) with its editing
// buttons; the right half browses markets, groups and the user's own lists,
// and finds symbols by code, name or search. The page's result is
// m_SymbolList, which the server copies after the wizard ended with Finish.
#pragma once

#include "afx/CPropertyPage.h"
#include "afx/MessageMap.h"
#include "symbols/SymbolList.h"

class CKtSymbolListMgr;

class CGroupListDlg : public CPropertyPage {
    DECLARE_DYNAMIC(CGroupListDlg)
public:
    // pSymbolList is copied; the caller keeps and later deletes its own list.
    CGroupListDlg(CKtSymbolListMgr* pSymbolListMgr, CSymbolList* pSymbolList);
    ~CGroupListDlg() override;

    CSymbolList m_SymbolList;  // the selected entries, in their order: the page's result

protected:
    CGroupListDlg(UINT nIDTemplate, CKtSymbolListMgr* pSymbolListMgr, CSymbolList* pSymbolList);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    DECLARE_MESSAGE_MAP()

    CKtSymbolListMgr* m_pSymbolListMgr;  // the symbol library; not owned
};
