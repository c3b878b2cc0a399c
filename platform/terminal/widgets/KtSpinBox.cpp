/*
 * Ties a number edit to the up-down control that has it as buddy. Bind must succeed before
 * anything is shown; it applies the stored range and value. Once there is a window, GetValue reads
 * the edit's text, so what the user types counts even though m_nValue does not follow it.
 */
#include "terminal/KtSpinBox.h"

#include <algorithm>
#include <string>

#include "afx/ControlMessages.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"
#include "terminal/SpinBoxText.h"

BOOL CKtSpinBox::Bind(CWnd* pParent, int nIDEdit) {
    if (!pParent || !SubclassDlgItem(static_cast<UINT>(nIDEdit), pParent)) return FALSE;
    m_hUpDown = nullptr;
    // The up-down is a sibling of the edit, so the parent's children are searched; without one the
    // edit works alone.
    for (HWND h = ::GetWindow(pParent->m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (AfxIsClass(h, UPDOWN_CLASS) && reinterpret_cast<HWND>(::SendMessage(h, UDM_GETBUDDY, 0, 0)) == m_hWnd) {
            m_hUpDown = h;
            break;
        }
    }
    if (m_hUpDown) {
        // The arrows write the number into the edit, whatever the template said.
        const LONG_PTR style = ::GetWindowLongPtr(m_hUpDown, GWL_STYLE);
        ::SetWindowLongPtr(m_hUpDown, GWL_STYLE, style | UDS_SETBUDDYINT);
        ::SendMessage(m_hUpDown, UDM_SETRANGE32, static_cast<WPARAM>(m_nMin), m_nMax);
    }
    ShowValue();
    return TRUE;
}

void CKtSpinBox::SetRange(int nMin, int nMax) {
    // Limits given in the wrong order are swapped: (10, 1) becomes 1 to 10. The stored value is
    // not clamped here.
    m_nMin = std::min(nMin, nMax);
    m_nMax = std::max(nMin, nMax);
    if (m_hUpDown) ::SendMessage(m_hUpDown, UDM_SETRANGE32, static_cast<WPARAM>(m_nMin), m_nMax);
}

void CKtSpinBox::SetValue(int nValue) {
    m_nValue = m_bUseInnerMinMax ? std::clamp(nValue, m_nMin, m_nMax) : nValue;
    ShowValue();
}

int CKtSpinBox::GetValue(int& nValue) const {
    if (!m_hWnd) {
        nValue = m_nValue;
        return TRUE;
    }
    CString strText;
    GetWindowText(strText);
    // When the text does not parse, nValue keeps what the caller had in it.
    return terminal::ParseSpinBoxText(strText.View(), nValue) ? TRUE : FALSE;
}

void CKtSpinBox::ShowValue() {
    if (!m_hWnd) return;
    // The up-down keeps its position within the range; with UDS_SETBUDDYINT
    // it also writes the text, which then needs no second change.
    if (m_hUpDown) ::SendMessage(m_hUpDown, UDM_SETPOS32, 0, m_nValue);
    const std::string strValue = std::to_string(m_nValue);
    CString strShown;
    GetWindowText(strShown);
    if (strShown.View() != strValue) SetWindowText(strValue.c_str());
}
