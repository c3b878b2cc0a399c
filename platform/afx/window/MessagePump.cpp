/*
 * Takes one queued message to its window. A message for a window that is gone is dropped, and a
 * non-input message goes straight to dispatch. Keyboard and mouse messages must first pass the
 * enabled check, then the pre-translate hook, then dialog handling, and any of the three can stop
 * them.
 */
#include "afx/MessagePump.h"

#include "afx/Dialogs.h"
#include "afx/Window.h"

namespace {

AfxPreTranslateHook g_pfnPreTranslate = nullptr;

bool AcceptsInput(HWND hWnd) {
    // The window and its parents up to its top-level window (not the owner).
    for (HWND h = hWnd; h; h = (GetWindowLongPtr(h, GWL_STYLE) & 0x40000000) ? GetParent(h) : nullptr)
        if (!IsWindowEnabled(h)) return false;
    return true;
}

}  // namespace

void AfxSetPreTranslateHook(AfxPreTranslateHook pfnHook) { g_pfnPreTranslate = pfnHook; }

BOOL AfxIsInputMessage(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ? TRUE
                                                                                                                      : FALSE;
}

void AfxPumpMessage(const MSG& msg) {
    if (!IsWindow(msg.hwnd)) return;
    if (!AfxIsInputMessage(msg.message)) {
        DispatchMessage(&msg);
        return;
    }
    if (!AcceptsInput(msg.hwnd)) return;
    // The hook and the dialog code get a copy, so what they change reaches translation and
    // dispatch but not the caller's message.
    MSG copy = msg;
    if (g_pfnPreTranslate && g_pfnPreTranslate(&copy)) return;
    HWND hTop = AfxGetTopLevel(copy.hwnd);
    if (AfxIsDialog(hTop) && IsDialogMessage(hTop, &copy)) return;
    TranslateMessage(&copy);
    DispatchMessage(&copy);
}
