// The backend without a display: each modal window is handed to the modal
// hook (the automation's handlers); whatever is still open when the handler
// returns is cancelled, and without a handler a modal window is cancelled at
// once.
#include "afx/ModalLoop.h"
#include "afx/Types.h"
#include "afx/WindowBackend.h"
#include "window/ModalHook.h"

namespace {

class CHeadlessBackend : public CWindowBackend {
public:
    void RunModalLoop(HWND hWnd) override {
        if (CModalHook* pHook = AfxGetModalHook()) pHook->RunHeadless(hWnd);
        else AfxEndModalLoop(hWnd, IDCANCEL);
    }
};

CWindowBackend* g_pBackend = nullptr;
CModalHook* g_pModalHook = nullptr;

}  // namespace

void AfxSetModalHook(CModalHook* pHook) { g_pModalHook = pHook; }

CModalHook* AfxGetModalHook() { return g_pModalHook; }

CWindowBackend* AfxGetHeadlessBackend() {
    static CHeadlessBackend s_backend;
    return &s_backend;
}

CWindowBackend* AfxGetWindowBackend() { return g_pBackend ? g_pBackend : AfxGetHeadlessBackend(); }

void AfxSetWindowBackend(CWindowBackend* pBackend) { g_pBackend = pBackend; }
