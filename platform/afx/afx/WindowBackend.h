// The display side of the window system. The framework owns all window
// behaviour; a backend shows the windows (or not), runs modal loops and feeds
// user actions back through the framework's input dispatch. The headless
// backend, current by default, hands each modal window to the automation
// handlers instead of a person.
#pragma once

#include "afx/Types.h"

class CWindowBackend {
public:
    virtual ~CWindowBackend() = default;

    // Runs until AfxIsModalEnded(hWnd) or the window is gone. Posted messages
    // must be delivered (AfxDeliverPostedMessages) before and after each user
    // action.
    virtual void RunModalLoop(HWND hWnd) = 0;

    virtual void OnWindowCreated(HWND) {}
    virtual void OnWindowDestroyed(HWND) {}
    // Text, style, position, enabled/visible state or control content changed.
    virtual void OnWindowChanged(HWND) {}
    // An owner-drawn control has rows waiting to be drawn (AfxPaintPendingItems).
    virtual void OnPaintRequest(HWND) {}
};

// The current backend; the headless one unless another was installed.
CWindowBackend* AfxGetWindowBackend();
// Installs pBackend (not owned); null restores the headless backend.
void AfxSetWindowBackend(CWindowBackend* pBackend);
CWindowBackend* AfxGetHeadlessBackend();
