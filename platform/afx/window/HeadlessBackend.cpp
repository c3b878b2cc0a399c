// The backend without a display: each modal window is handed to the
// automation's handler; whatever is still open when the handler returns is
// cancelled, and without a handler a modal window is cancelled at once.
#include <cstdio>
#include <string>

#include "afx/Automation.h"
#include "afx/ControlMessages.h"
#include "afx/Dialogs.h"
#include "afx/ModalLoop.h"
#include "afx/Window.h"
#include "afx/WindowBackend.h"

namespace {

class CHeadlessBackend : public CWindowBackend {
public:
    void RunModalLoop(HWND hWnd) override {
        automation::ModalHandler handler = automation::detail::TakeModalHandler();
        if (!handler) {
            automation::detail::CancelModalWindow(hWnd, "no automation handler");
            return;
        }
        automation::detail::RunHandlerAndCancelLeftOpen(handler, hWnd);
    }
};

CWindowBackend* g_pBackend = nullptr;

}  // namespace

CWindowBackend* AfxGetHeadlessBackend() {
    static CHeadlessBackend s_backend;
    return &s_backend;
}

CWindowBackend* AfxGetWindowBackend() { return g_pBackend ? g_pBackend : AfxGetHeadlessBackend(); }

void AfxSetWindowBackend(CWindowBackend* pBackend) { g_pBackend = pBackend; }
