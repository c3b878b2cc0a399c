/*
 * Forwards both caption forms, a string id or a text, to CPropertySheet and gives the class its
 * run-time type information.
 */
#include "server/ExcelAddInPropertySheet.h"

IMPLEMENT_DYNAMIC(CExcelAddInPropertySheet, CPropertySheet)

CExcelAddInPropertySheet::CExcelAddInPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage) {}

CExcelAddInPropertySheet::CExcelAddInPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage) {}
