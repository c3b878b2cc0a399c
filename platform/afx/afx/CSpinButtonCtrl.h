// CSpinButtonCtrl: up-down controls.
#pragma once

#include "afx/CWnd.h"

// Passes the range, position and buddy window to an up-down control as UDM_ messages; the buddy
// travels as a window handle, which FromHandle maps back to a CWnd.
class CSpinButtonCtrl : public CWnd {
public:
    // A null pWndBuddy is sent as a null handle; the result stands for the previous buddy.
    CWnd* SetBuddy(CWnd* pWndBuddy) {
        return CWnd::FromHandle(
            reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy ? pWndBuddy->m_hWnd : nullptr))));
    }
    CWnd* GetBuddy() const { return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }
    void SetRange32(int nLower, int nUpper) { SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper); }
    void GetRange32(int& nLower, int& nUpper) const {
        SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&nLower), reinterpret_cast<LPARAM>(&nUpper));
    }
    int SetPos32(int nPos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, nPos)); }
    int GetPos32(BOOL* lpbError = nullptr) const {
        return static_cast<int>(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(lpbError)));
    }
};
