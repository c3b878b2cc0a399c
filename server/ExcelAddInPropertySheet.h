// The wizard sheet the server runs the quote and history wizards in: a
// property sheet in wizard mode with nothing of its own.
#pragma once

#include "afx/CPropertySheet.h"

class CExcelAddInPropertySheet : public CPropertySheet {
    DECLARE_DYNAMIC(CExcelAddInPropertySheet)
public:
    // The caption is string nIDCaption of the current module.
    explicit CExcelAddInPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CExcelAddInPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
};
