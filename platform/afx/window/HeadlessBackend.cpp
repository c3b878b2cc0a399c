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

std::string Describe(HWND hWnd) {
    char caption[256] = {};
    GetWindowText(hWnd, caption, sizeof caption);
    if (caption[0]) return caption;
    return "dialog " + std::to_string(AfxGetDialogTemplateId(hWnd));
}

// Cancels as the Escape key or a sheet's Cancel button would, and ends the
// loop outright when the window refuses (a Yes/No box, a vetoed cancel).
void Cancel(HWND hWnd) {
    AfxDeliverPostedMessages();
    if (AfxIsModalEnded(hWnd)) return;
    SendMessage(hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hWnd, IDCANCEL)));
    AfxDeliverPostedMessages();
    if (!AfxIsModalEnded(hWnd)) AfxEndModalLoop(hWnd, IDCANCEL);
}

class CHeadlessBackend : public CWindowBackend {
public:
    void RunModalLoop(HWND hWnd) override {
        automation::ModalHandler handler = automation::detail::TakeModalHandler();
        if (!handler) {
            std::fprintf(stderr, "%s: no automation handler; cancelled\n", Describe(hWnd).c_str());
            Cancel(hWnd);
            return;
        }
        automation::detail::RunHandler(handler, hWnd);
        AfxDeliverPostedMessages();
        if (!AfxIsModalEnded(hWnd)) {
            std::fprintf(stderr, "%s: still open after its automation handler; cancelled\n", Describe(hWnd).c_str());
            Cancel(hWnd);
        }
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
