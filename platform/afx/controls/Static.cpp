// The static class: labels, icons and pictures. It keeps no state beyond its
// text and image, and notifies only with SS_NOTIFY.
#include "afx/ControlMessages.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"
#include "controls/Static.h"

LRESULT StaticWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    StaticState* pState = AfxGetControlState<StaticState>(hWnd);
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case STM_SETIMAGE:
    case STM_SETICON: {
        LPARAM old = pState ? pState->hImage : 0;
        if (pState) pState->hImage = message == STM_SETICON ? static_cast<LPARAM>(wParam) : lParam;
        AfxNotifyWindowChanged(hWnd);
        return old;
    }
    case WM_LBUTTONDOWN:
        if (GetWindowLongPtr(hWnd, GWL_STYLE) & SS_NOTIFY) AfxNotifyParent(hWnd, STN_CLICKED);
        return 0;
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

void RegisterStaticClass() {
    AfxRegisterWindowClass(WC_STATIC, StaticWndProc, [] { return std::unique_ptr<ControlState>(new StaticState); });
}
