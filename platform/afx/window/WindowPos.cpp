// SetWindowPos: position, size, z-order (which for the children of a dialog
// is also the tab order) and visibility of a window.
#include <algorithm>
#include <vector>

#include "afx/Window.h"
#include "afx/WindowStyles.h"
#include "window/WindowRecord.h"

namespace {

// Moves hWnd within its parent's children (top of the z-order first).
// FALSE when hWndInsertAfter is neither a place nor a sibling.
bool Reorder(WindowRecord& record, HWND hWndInsertAfter) {
    WindowRecord* pParent = AfxFindWindowRecord(record.parent);
    if (!pParent) return false;
    if (hWndInsertAfter == record.hwnd) return true;
    std::vector<HWND>& siblings = pParent->children;
    const bool bToTop = hWndInsertAfter == HWND_TOP || hWndInsertAfter == HWND_TOPMOST || hWndInsertAfter == HWND_NOTOPMOST;
    if (!bToTop && hWndInsertAfter != HWND_BOTTOM &&
        std::find(siblings.begin(), siblings.end(), hWndInsertAfter) == siblings.end())
        return false;
    std::erase(siblings, record.hwnd);
    if (bToTop) {
        siblings.insert(siblings.begin(), record.hwnd);
    } else if (hWndInsertAfter == HWND_BOTTOM) {
        siblings.push_back(record.hwnd);
    } else {
        siblings.insert(std::find(siblings.begin(), siblings.end(), hWndInsertAfter) + 1, record.hwnd);
    }
    return true;
}

}  // namespace

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    if (!pRecord) return FALSE;
    if (!(uFlags & SWP_NOZORDER) && pRecord->parent && !Reorder(*pRecord, hWndInsertAfter)) return FALSE;
    const RECT old = pRecord->rect;
    RECT& rect = pRecord->rect;
    if (!(uFlags & SWP_NOMOVE)) rect = RECT{x, y, x + (old.right - old.left), y + (old.bottom - old.top)};
    if (!(uFlags & SWP_NOSIZE)) {
        rect.right = rect.left + std::max(0, cx);
        rect.bottom = rect.top + std::max(0, cy);
    }
    if (!(uFlags & SWP_NOMOVE)) SendMessage(hWnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    if (!(uFlags & SWP_NOSIZE)) {
        if (!(pRecord = AfxFindWindowRecord(hWnd))) return FALSE;
        const RECT& now = pRecord->rect;
        SendMessage(hWnd, WM_SIZE, 0,
                    MAKELPARAM(static_cast<WORD>(now.right - now.left), static_cast<WORD>(now.bottom - now.top)));
    }
    if (!IsWindow(hWnd)) return FALSE;
    AfxNotifyWindowChanged(hWnd);
    // Showing through SetWindowPos leaves the focus where it is (SW_SHOWNA).
    if (uFlags & SWP_HIDEWINDOW) {
        ShowWindow(hWnd, SW_HIDE);
    } else if (uFlags & SWP_SHOWWINDOW) {
        ShowWindow(hWnd, SW_SHOWNA);
    }
    // Activating a top-level window gives it the focus (a dialog passes it
    // on to its first tab stop); child windows are never activated.
    const bool bTopLevel = !(GetWindowLongPtr(hWnd, GWL_STYLE) & WS_CHILD);
    HWND hFocus = GetFocus();
    if (!(uFlags & SWP_NOACTIVATE) && bTopLevel && IsWindowVisible(hWnd) && IsWindowEnabled(hWnd) && hFocus != hWnd &&
        !IsChild(hWnd, hFocus))
        SetFocus(hWnd);
    return IsWindow(hWnd);
}

BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    return SetWindowPos(hWnd, HWND_TOP, x, y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0u : SWP_NOREDRAW));
}
