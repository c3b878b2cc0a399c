// The up-down class: a pair of arrows stepping a 32-bit position within a
// range, usually beside a buddy edit that shows the number.
#pragma once

#include "window/WindowRecord.h"

// Notifications: a user step (arrow click, or Up/Down in the buddy with
// UDS_ARROWKEYS) sends UDN_DELTAPOS (a nonzero answer blocks it), then
// WM_VSCROLL (WM_HSCROLL with UDS_HORZ) SB_THUMBPOSITION and SB_ENDSCROLL
// to the parent. UDM_SETPOS32 is silent except that UDS_SETBUDDYINT writes
// the buddy's text, so a buddy edit sends EN_UPDATE/EN_CHANGE.
struct UpDownState : ControlState {
    int nMin = 100;         // range end reached by stepping down (the default range is reversed)
    int nMax = 0;           // range end reached by stepping up
    int nPos = 0;           // current position
    HWND hBuddy = nullptr;  // the buddy window; null without one
};

LRESULT UpDownWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
