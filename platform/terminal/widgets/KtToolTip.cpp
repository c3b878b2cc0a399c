#include "terminal/KtToolTip.h"

#include "afx/WindowStyles.h"

BOOL CKtToolTip::Create(CWnd* pParentWnd, DWORD dwStyle) {
    return CToolTipCtrl::Create(pParentWnd, dwStyle | TTS_ALWAYSTIP | TTS_NOPREFIX);
}

int CKtToolTip::AddWindowTool(CWnd* pControl, const char* pszText) {
    if (!m_hWnd || !pControl || !pControl->m_hWnd) return FALSE;
    // Adding a tool that exists replaces its text.
    return AddTool(pControl, pszText ? pszText : "");
}
