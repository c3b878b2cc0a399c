// The static class: labels, icons and pictures. It keeps no state beyond its
// text and image, and notifies only with SS_NOTIFY.
#include "controls/Static.h"
#include "afx/CBitmap.h"
#include "afx/ControlMessages.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"

LRESULT StaticWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    StaticState* pState = AfxGetControlState<StaticState>(hWnd);
    switch (message) {
    case WM_GETDLGCODE: return DLGC_STATIC;
    case STM_SETIMAGE:
    case STM_SETICON: {
        // The previous image, of either type; NULL when there was none.
        if (!pState) return 0;
        const WPARAM type = message == STM_SETICON ? IMAGE_ICON : wParam;
        if (type != IMAGE_BITMAP && type != IMAGE_ICON) return 0;
        const LPARAM old = pState->hImage;
        pState->hImage = message == STM_SETICON ? static_cast<LPARAM>(wParam) : lParam;
        pState->nImageType = type;
        // A picture static takes the size of its bitmap unless it centres
        // the bitmap in itself or keeps its own size.
        const DWORD style = static_cast<DWORD>(GetWindowLongPtr(hWnd, GWL_STYLE));
        if ((style & SS_TYPEMASK) == SS_BITMAP && type == IMAGE_BITMAP && !(style & (SS_CENTERIMAGE | SS_REALSIZECONTROL))) {
            if (const CBitmap* pBitmap = CBitmap::FromHandle(reinterpret_cast<HBITMAP>(pState->hImage)))
                SetWindowPos(hWnd, nullptr, 0, 0, pBitmap->GetWidth(), pBitmap->GetHeight(),
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        AfxNotifyWindowChanged(hWnd);
        return old;
    }
    case STM_GETIMAGE: return pState && pState->nImageType == wParam ? pState->hImage : 0;
    case STM_GETICON: return pState && pState->nImageType == IMAGE_ICON ? pState->hImage : 0;
    case WM_LBUTTONDOWN:
        if (GetWindowLongPtr(hWnd, GWL_STYLE) & SS_NOTIFY) AfxNotifyParent(hWnd, STN_CLICKED);
        return 0;
    default: return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

const AfxClassRegistration g_staticClass(WC_STATIC, StaticWndProc, [] { return std::unique_ptr<ControlState>(new StaticState); });
