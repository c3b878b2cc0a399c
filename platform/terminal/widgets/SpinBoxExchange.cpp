// DDX_SpinBox and DDV_MinMaxSpinBox: the spin box's part in data exchange.
#include <string>

#include "afx/CUserException.h"
#include "afx/CWnd.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"
#include "terminal/KtSpinBox.h"
#include "terminal/SpinBoxText.h"
#include "terminal/TerminalResourceIds.h"
#include "widgets/TerminalText.h"

namespace {

// Tells the user the range, then aborts the exchange with the focus on the
// edit (prepared last) and its text selected.
[[noreturn]] void FailOutOfRange(CDataExchange* pDX, int nMin, int nMax) {
    const std::string strMin = std::to_string(nMin), strMax = std::to_string(nMax);
    const CString strText = terminal::FormatTerminalString(IDS_SPIN_RANGE, {strMin, strMax});
    terminal::ShowTerminalMessage(pDX->m_pDlgWnd->GetSafeHwnd(), strText, MB_OK | MB_ICONEXCLAMATION, IDS_SPIN_RANGE);
    pDX->Fail();
}

// The number edit nIDC shows; false when its text is not a whole number.
bool ShownValue(CDataExchange* pDX, int nIDC, const CKtSpinBox& spin, int& value) {
    if (spin.m_hWnd) return spin.GetValue(value) != FALSE;
    CString strText;
    pDX->m_pDlgWnd->GetDlgItemText(nIDC, strText);
    return terminal::ParseSpinBoxText(strText.View(), value);
}

}  // namespace

void DDX_SpinBox(CDataExchange* pDX, int nIDC, CKtSpinBox& spin, int nMin, int nMax, int nDecimals, int& value) {
    HWND hEdit = pDX->PrepareEditCtrl(nIDC);
    if (!spin.m_hWnd && (!hEdit || !spin.Bind(pDX->m_pDlgWnd, nIDC))) AfxThrowUserException();
    spin.SetRange(nMin, nMax);
    spin.SetDP(nDecimals);
    if (!pDX->m_bSaveAndValidate) {
        spin.SetValue(value);
        return;
    }
    int shown = 0;
    if (!ShownValue(pDX, nIDC, spin, shown)) FailOutOfRange(pDX, nMin, nMax);
    value = shown;
}

void DDV_MinMaxSpinBox(CDataExchange* pDX, int nIDC, CKtSpinBox& spin, int nMin, int nMax, int, int&) {
    if (!pDX->m_bSaveAndValidate) return;
    pDX->PrepareEditCtrl(nIDC);
    int shown = 0;
    if (!ShownValue(pDX, nIDC, spin, shown) || shown < nMin || shown > nMax) FailOutOfRange(pDX, nMin, nMax);
}
