// The posted-message queue: messages run in FIFO order when the running modal
// loop delivers them, before and after each user action.
#include <deque>

#include "afx/Window.h"

namespace {

std::deque<MSG>& Queue() {
    static std::deque<MSG> s_queue;
    return s_queue;
}

}  // namespace

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(hWnd)) return FALSE;
    Queue().push_back(MSG{hWnd, message, wParam, lParam});
    return TRUE;
}

BOOL PeekMessage(MSG* pMsg) {
    while (!Queue().empty()) {
        MSG msg = Queue().front();
        Queue().pop_front();
        if (!IsWindow(msg.hwnd)) continue;
        *pMsg = msg;
        return TRUE;
    }
    return FALSE;
}

LRESULT DispatchMessage(const MSG* pMsg) { return SendMessage(pMsg->hwnd, pMsg->message, pMsg->wParam, pMsg->lParam); }

BOOL TranslateMessage(const MSG* pMsg) {
    if (pMsg->message != WM_KEYDOWN) return FALSE;
    UINT ch = 0;
    switch (pMsg->wParam) {
    case VK_RETURN: ch = '\r'; break;
    case VK_TAB: ch = '\t'; break;
    case VK_ESCAPE: ch = 0x1B; break;
    case VK_BACK: ch = 0x08; break;
    case VK_SPACE: ch = ' '; break;
    default: return FALSE;
    }
    // The character goes ahead of anything posted before it, as it would on
    // Windows where it is generated straight into the queue's input part.
    Queue().push_front(MSG{pMsg->hwnd, WM_CHAR, ch, pMsg->lParam});
    return TRUE;
}
