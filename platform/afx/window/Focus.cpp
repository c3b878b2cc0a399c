// The keyboard focus. A focus change is synchronous: the new focus is
// recorded first (GetFocus already answers it during the old window's
// WM_KILLFOCUS), then the old window gets WM_KILLFOCUS and the new one
// WM_SETFOCUS, unless a handler moved the focus elsewhere meanwhile.
#include "afx/Window.h"
#include "window/WindowRecord.h"

namespace {

HWND g_hWndFocus = nullptr;
bool g_bCtrlDown = false;
bool g_bShiftDown = false;

}  // namespace

HWND SetFocus(HWND hWnd) {
    if (hWnd && !IsWindow(hWnd)) return nullptr;
    HWND hOld = GetFocus();
    if (hOld == hWnd) return hOld;
    g_hWndFocus = hWnd;
    if (hOld) SendMessage(hOld, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
    if (hWnd && g_hWndFocus == hWnd && IsWindow(hWnd)) SendMessage(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(hOld), 0);
    return hOld;
}

HWND GetFocus() {
    if (g_hWndFocus && !IsWindow(g_hWndFocus)) g_hWndFocus = nullptr;
    return g_hWndFocus;
}

short GetKeyState(int nVirtKey) {
    bool down =
        (nVirtKey == static_cast<int>(VK_CONTROL) && g_bCtrlDown) || (nVirtKey == static_cast<int>(VK_SHIFT) && g_bShiftDown);
    return down ? static_cast<short>(0x8000) : 0;
}

void AfxSetModifierKeys(bool bCtrl, bool bShift) {
    g_bCtrlDown = bCtrl;
    g_bShiftDown = bShift;
}
