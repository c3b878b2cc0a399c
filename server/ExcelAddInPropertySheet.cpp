#include "server/ExcelAddInPropertySheet.h"

namespace {
CString LoadCaption(UINT nIDCaption) {
    CString caption;
    caption.LoadString(nIDCaption);
    return caption;
}
}  // namespace

IMPLEMENT_DYNAMIC(CExcelAddInPropertySheet, CPropertySheet)

CExcelAddInPropertySheet::CExcelAddInPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CExcelAddInPropertySheet(static_cast<LPCTSTR>(LoadCaption(nIDCaption)), pParentWnd, iSelectPage) {}

CExcelAddInPropertySheet::CExcelAddInPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage) {}
