// Modal loops over the backend, and the delivery of posted messages.
#include "afx/ModalLoop.h"

#include <algorithm>
#include <vector>

#include "afx/MessagePump.h"
#include "afx/Window.h"
#include "afx/WindowBackend.h"
#include "window/ModalHook.h"
#include "window/WindowRecord.h"

namespace {

// A modal loop that is running, innermost last.
struct RunningLoop {
    HWND hWnd;
    bool bEnded = false;
    int nResult = 0;
};

std::vector<RunningLoop>& Loops() {
    static std::vector<RunningLoop> s_loops;
    return s_loops;
}

// Searches from the innermost loop outwards, so a window with two running loops yields the newer
// one. The pointer is good only until a loop is pushed or popped.
RunningLoop* FindLoop(HWND hWnd) {
    auto& loops = Loops();
    auto it = std::find_if(loops.rbegin(), loops.rend(), [hWnd](const RunningLoop& l) { return l.hWnd == hWnd; });
    return it == loops.rend() ? nullptr : &*it;
}

}  // namespace

// Returns -1 for an unknown window. The entry starts from the record's state, so a window ended
// before its loop began skips the backend and returns the stored result.
int AfxRunModalLoop(HWND hWnd) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    if (!pRecord) return -1;
    Loops().push_back(RunningLoop{hWnd, pRecord->modalEnded, pRecord->modalResult});
    struct Pop {
        ~Pop() { Loops().pop_back(); }
    } pop;
    AfxDeliverPostedMessages();
    if (!AfxIsModalEnded(hWnd)) AfxGetWindowBackend()->RunModalLoop(hWnd);
    // Messages posted during the backend's loop run here, before the result is read, so they can
    // still change it.
    AfxDeliverPostedMessages();
    return Loops().back().nResult;
}

// The result is kept twice: the record serves a loop that has not started, the loop entry one
// whose window is destroyed while it runs.
void AfxEndModalLoop(HWND hWnd, int nResult) {
    if (WindowRecord* pRecord = AfxFindWindowRecord(hWnd)) {
        pRecord->modalEnded = true;
        pRecord->modalResult = nResult;
    }
    if (RunningLoop* pLoop = FindLoop(hWnd)) {
        pLoop->bEnded = true;
        pLoop->nResult = nResult;
    }
}

BOOL AfxIsModalEnded(HWND hWnd) {
    if (RunningLoop* pLoop = FindLoop(hWnd); pLoop && pLoop->bEnded) return TRUE;
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    return (!pRecord || pRecord->modalEnded) ? TRUE : FALSE;
}

int AfxGetModalDepth() { return static_cast<int>(Loops().size()); }

HWND AfxGetActiveModalWindow() {
    for (auto it = Loops().rbegin(); it != Loops().rend(); ++it)
        if (IsWindow(it->hWnd)) return it->hWnd;
    return nullptr;
}

void AfxDeliverPostedMessages() {
    MSG msg;
    while (PeekMessage(&msg)) AfxPumpMessage(msg);
}

HWND AfxGetModalOwner(HWND hWndParent) {
    if (HWND hTop = AfxGetTopLevel(hWndParent)) return hTop;
    return AfxGetActiveModalWindow();
}

int AfxDoModalWindow(HWND hWnd, HWND hOwner, HWND hFocusBefore) {
    struct Cleanup {
        HWND hWnd, hOwner, hFocus;
        bool bReenable;
        bool bDone = false;
        // The owner is enabled before the focus returns, because a focus window that is still
        // disabled would be refused. The destructor covers an exception, and bDone stops a second
        // run.
        void Run() {
            if (bDone) return;
            bDone = true;
            if (bReenable) EnableWindow(hOwner, TRUE);
            if (IsWindow(hFocus) && IsWindowVisible(hFocus) && IsWindowEnabled(hFocus)) SetFocus(hFocus);
            else if (HWND hNow = GetFocus(); hNow && (hNow == hWnd || IsChild(hWnd, hNow))) SetFocus(nullptr);
            DestroyWindow(hWnd);
        }
        ~Cleanup() { Run(); }
    } cleanup{hWnd, hOwner, hFocusBefore, hOwner && IsWindowEnabled(hOwner)};
    if (cleanup.bReenable) EnableWindow(hOwner, FALSE);
    const int nResult = AfxRunModalLoop(hWnd);
    // Runs before the hook, which may throw, so the window is already gone and its owner usable by
    // then.
    cleanup.Run();
    if (CModalHook* pHook = AfxGetModalHook(); pHook && AfxGetModalDepth() == 0) pHook->OnModalLoopsEnded();
    return nResult;
}
