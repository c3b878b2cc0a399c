// Window creation and destruction, properties, text, enabled and visible
// state, position, and the default window procedure.
#include <algorithm>
#include <cstring>

#include "afx/Window.h"
#include "afx/WindowBackend.h"
#include "afx/WindowStyles.h"
#include "window/MessageTrace.h"
#include "window/WindowRecord.h"
#include "window/WindowTable.h"

namespace {

// Removes the focus when it lies in the subtree of hWnd.
void ReleaseFocusFrom(HWND hWnd, HWND hWndNewFocus) {
    HWND hFocus = GetFocus();
    if (hFocus && (hFocus == hWnd || IsChild(hWnd, hFocus))) SetFocus(hWndNewFocus);
}

// WM_DESTROY reaches a parent before its children. The record is looked up after the send because
// a handler may have freed it, and the child list is copied because handlers may change it.
void SendDestroy(HWND hWnd) {
    SendMessage(hWnd, WM_DESTROY, 0, 0);
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    if (!pRecord) return;
    for (HWND hChild : std::vector<HWND>(pRecord->children)) SendDestroy(hChild);
}

// Goes the other way from SendDestroy: children are finished and freed first, so a window gets
// WM_NCDESTROY when its listed children have been processed.
void SendNcDestroy(HWND hWnd) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    if (!pRecord) return;
    for (HWND hChild : std::vector<HWND>(pRecord->children)) SendNcDestroy(hChild);
    SendMessage(hWnd, WM_NCDESTROY, 0, 0);
    AfxGetWindowBackend()->OnWindowDestroyed(hWnd);
    // Looked up again because the procedure and the backend have run since. The window is unlinked
    // from its parent before its record is freed, so no child list keeps a dead handle.
    pRecord = AfxFindWindowRecord(hWnd);
    if (!pRecord) return;
    if (WindowRecord* pParent = AfxFindWindowRecord(pRecord->parent)) std::erase(pParent->children, hWnd);
    AfxFreeWindowRecord(hWnd);
}

}  // namespace

// hWndParent becomes the parent of a WS_CHILD window but the owner of any other. A child without a
// valid parent is refused, and nID is stored for children only.
HWND CreateWindowEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y, int nWidth,
                    int nHeight, HWND hWndParent, int nID, HINSTANCE, LPVOID lpParam) {
    WindowRecord* pParent = AfxFindWindowRecord(hWndParent);
    if ((dwStyle & WS_CHILD) && !pParent) return nullptr;
    WindowRecord* pRecord = AfxNewWindowRecord(lpszClassName ? lpszClassName : "");
    if (!pRecord) return nullptr;
    HWND hWnd = pRecord->hwnd;
    pRecord->id = (dwStyle & WS_CHILD) ? nID : 0;
    pRecord->style = dwStyle;
    pRecord->exStyle = dwExStyle;
    // Stored as edges, relative to the parent for a child: x 10, y 20, width 100 and height 30
    // give {10, 20, 110, 50}.
    pRecord->rect = RECT{x, y, x + nWidth, y + nHeight};
    pRecord->text = lpszWindowName ? lpszWindowName : "";
    if (dwStyle & WS_CHILD) {
        pRecord->parent = hWndParent;
        pParent->children.push_back(hWnd);
    } else {
        pRecord->owner = hWndParent;
    }
    // The record is filled and linked before these messages, so handlers can already query the
    // window and its parent. Zero from WM_NCCREATE or -1 from WM_CREATE undoes the creation; the
    // backend then hears of the destruction without having heard of the creation.
    if (!SendMessage(hWnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(lpParam)) ||
        SendMessage(hWnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(lpParam)) == -1) {
        DestroyWindow(hWnd);
        return nullptr;
    }
    // A creation handler may have destroyed the window and still reported success.
    if (!IsWindow(hWnd)) return nullptr;
    AfxGetWindowBackend()->OnWindowCreated(hWnd);
    return hWnd;
}

BOOL DestroyWindow(HWND hWnd) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    if (!pRecord || pRecord->destroying) return FALSE;
    // Set before any message goes out, so a handler that calls DestroyWindow on the same window
    // gets FALSE instead of starting over.
    pRecord->destroying = true;
    // Owned top-level windows go first, then the window's own subtree.
    for (HWND hTop : AfxGetTopLevelWindows())
        if (WindowRecord* pTop = AfxFindWindowRecord(hTop); pTop && pTop->owner == hWnd) DestroyWindow(hTop);
    // The focus leaves while the subtree still exists, so the focused window can receive
    // WM_KILLFOCUS before WM_DESTROY.
    ReleaseFocusFrom(hWnd, nullptr);
    SendDestroy(hWnd);
    SendNcDestroy(hWnd);
    return TRUE;
}

// A window exists as long as its record does, which includes the time its WM_DESTROY and
// WM_NCDESTROY handlers run.
BOOL IsWindow(HWND hWnd) { return AfxFindWindowRecord(hWnd) ? TRUE : FALSE; }

// Calls the procedure directly and returns its answer; an unknown window gives 0. The procedure is
// read at each send, so one replaced through GWLP_WNDPROC takes effect with the next message.
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    if (!pRecord || !pRecord->proc) return 0;
    const AfxMessageTraceScope trace(*pRecord, message, wParam, lParam);
    return pRecord->proc(hWnd, message, wParam, lParam);
}

LRESULT CallWindowProc(WNDPROC pfn, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return pfn ? pfn(hWnd, message, wParam, lParam) : DefWindowProc(hWnd, message, wParam, lParam);
}

LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    if (!pRecord) return 0;
    switch (message) {
    // CreateWindowEx treats zero as a refusal, so a procedure that leaves this message to the
    // default needs TRUE here.
    case WM_NCCREATE: return TRUE;
    case WM_SETTEXT:
        pRecord->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        AfxNotifyWindowChanged(hWnd);
        return TRUE;
    case WM_GETTEXT: {
        if (wParam == 0 || !lParam) return 0;
        char* pBuffer = reinterpret_cast<char*>(lParam);
        // One byte is kept for the terminator: "Hello" with a wParam of 4 gives n = min(5, 3) = 3,
        // so "Hel" is copied and 3 returned.
        size_t n = std::min(pRecord->text.size(), static_cast<size_t>(wParam) - 1);
        std::memcpy(pBuffer, pRecord->text.data(), n);
        pBuffer[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(pRecord->text.size());
    case WM_SETFONT: pRecord->font = reinterpret_cast<HFONT>(wParam); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(pRecord->font);
    case WM_SETREDRAW:
        // While this is off, AfxNotifyWindowChanged tells the backend nothing about the window.
        // Turning it on sends one notification for whatever changed meanwhile.
        pRecord->redraw = wParam != 0;
        if (pRecord->redraw) AfxNotifyWindowChanged(hWnd);
        return 0;
    case WM_CLOSE: DestroyWindow(hWnd); return 0;
    case WM_MOUSEACTIVATE: return 1;  // MA_ACTIVATE
    default: return 0;
    }
}

LONG_PTR GetWindowLongPtr(HWND hWnd, int nIndex) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    if (!pRecord) return 0;
    switch (nIndex) {
    case GWL_STYLE: return static_cast<LONG_PTR>(pRecord->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(pRecord->exStyle);
    case GWLP_ID: return pRecord->id;
    case GWLP_USERDATA: return pRecord->userData;
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(pRecord->proc);
    default: return 0;
    }
}

// Returns the previous value. A 0 can also mean an unknown window or index, so it does not prove
// failure.
LONG_PTR SetWindowLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    if (!pRecord) return 0;
    LONG_PTR old = GetWindowLongPtr(hWnd, nIndex);
    switch (nIndex) {
    // Writes the bits as they are. Changing WS_DISABLED or WS_VISIBLE here sends none of the
    // messages and moves none of the focus that EnableWindow and ShowWindow take care of.
    case GWL_STYLE: pRecord->style = static_cast<DWORD>(dwNewLong); break;
    case GWL_EXSTYLE: pRecord->exStyle = static_cast<DWORD>(dwNewLong); break;
    case GWLP_ID: pRecord->id = static_cast<int>(dwNewLong); break;
    case GWLP_USERDATA: pRecord->userData = dwNewLong; break;
    case GWLP_WNDPROC: pRecord->proc = reinterpret_cast<WNDPROC>(dwNewLong); break;
    default: return 0;
    }
    if (nIndex == GWL_STYLE || nIndex == GWL_EXSTYLE) AfxNotifyWindowChanged(hWnd);
    return old;
}

// The pointer leads into the window's record, so it must not be kept beyond the window's life. An
// unknown window gives an empty string.
const char* AfxGetClassName(HWND hWnd) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    return pRecord ? pRecord->className.c_str() : "";
}

int GetClassName(HWND hWnd, LPTSTR lpClassName, int nMaxCount) {
    if (!IsWindow(hWnd) || nMaxCount <= 0) return 0;
    const char* name = AfxGetClassName(hWnd);
    // A buffer of 5 and the name "Button" give min(6, 4) = 4, so "Butt" and a terminator are
    // written.
    int n = std::min(static_cast<int>(std::strlen(name)), nMaxCount - 1);
    std::memcpy(lpClassName, name, static_cast<size_t>(n));
    lpClassName[n] = '\0';
    return n;
}

BOOL AfxIsClass(HWND hWnd, const char* className) {
    return IsWindow(hWnd) && strcasecmp(AfxGetClassName(hWnd), className) == 0 ? TRUE : FALSE;
}

// Falls back to the owner for a window without a parent, so climbing with this can leave the
// window tree. IsChild and AfxGetTopLevel follow parent links only.
HWND GetParent(HWND hWnd) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    if (!pRecord) return nullptr;
    return pRecord->parent ? pRecord->parent : pRecord->owner;
}

HWND GetWindow(HWND hWnd, UINT uCmd) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    if (!pRecord) return nullptr;
    if (uCmd == GW_CHILD) return pRecord->children.empty() ? nullptr : pRecord->children.front();
    if (uCmd == GW_OWNER) return pRecord->owner;
    // The remaining commands walk the parent's child list, which is in creation order. A top-level
    // window has no such list and gets null.
    WindowRecord* pParent = AfxFindWindowRecord(pRecord->parent);
    if (!pParent) return nullptr;
    const std::vector<HWND>& siblings = pParent->children;
    auto it = std::find(siblings.begin(), siblings.end(), hWnd);
    switch (uCmd) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    case GW_HWNDNEXT: return (it + 1 == siblings.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == siblings.begin()) ? nullptr : *(it - 1);
    default: return nullptr;
    }
}

// Looks at direct children only, and the earliest created wins when ids repeat. The lookup in the
// loop relies on listed children having a record.
HWND GetDlgItem(HWND hDlg, int nID) {
    WindowRecord* pRecord = AfxFindWindowRecord(hDlg);
    if (!pRecord) return nullptr;
    for (HWND hChild : pRecord->children)
        if (AfxFindWindowRecord(hChild)->id == nID) return hChild;
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    return pRecord ? pRecord->id : 0;
}

// True at any depth below hWndParent, but not for the window itself or for windows it merely owns.
BOOL IsChild(HWND hWndParent, HWND hWnd) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    while (pRecord && pRecord->parent) {
        if (pRecord->parent == hWndParent) return TRUE;
        pRecord = AfxFindWindowRecord(pRecord->parent);
    }
    return FALSE;
}

HWND AfxGetTopLevel(HWND hWnd) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    while (pRecord && pRecord->parent) pRecord = AfxFindWindowRecord(pRecord->parent);
    return pRecord ? pRecord->hwnd : nullptr;
}

// Asks by message rather than reading the record, so a control that keeps its own text can answer.
int GetWindowText(HWND hWnd, LPTSTR lpString, int nMaxCount) {
    if (nMaxCount <= 0 || !lpString) return 0;
    return static_cast<int>(SendMessage(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpString)));
}

int GetWindowTextLength(HWND hWnd) { return static_cast<int>(SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0)); }

BOOL SetWindowText(HWND hWnd, LPCTSTR lpString) {
    return SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString ? lpString : "")) ? TRUE : FALSE;
}

// Returns whether the window was disabled before, not whether the call succeeded. An unchanged
// state sends nothing.
BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    if (!pRecord) return FALSE;
    const BOOL wasDisabled = (pRecord->style & WS_DISABLED) ? TRUE : FALSE;
    if (bEnable == !wasDisabled) return wasDisabled;
    if (bEnable) {
        pRecord->style &= ~WS_DISABLED;
    } else {
        // The bit is set before the messages, so handlers that ask already find the window
        // disabled, and focus is released before WM_ENABLE.
        pRecord->style |= WS_DISABLED;
        SendMessage(hWnd, WM_CANCELMODE, 0, 0);
        // A disabled window cannot keep the keyboard focus.
        ReleaseFocusFrom(hWnd, nullptr);
    }
    SendMessage(hWnd, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
    AfxNotifyWindowChanged(hWnd);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hWnd) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    return pRecord && !(pRecord->style & WS_DISABLED) ? TRUE : FALSE;
}

// Returns the earlier visibility. Only SW_HIDE hides; other commands just show, without a separate
// minimized or maximized state.
BOOL ShowWindow(HWND hWnd, int nCmdShow) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    if (!pRecord) return FALSE;
    const BOOL wasVisible = (pRecord->style & WS_VISIBLE) ? TRUE : FALSE;
    const bool show = nCmdShow != SW_HIDE;
    if (show == static_cast<bool>(wasVisible)) return wasVisible;
    // Sent before the style bit changes, so a handler that asks still sees the old state.
    SendMessage(hWnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if (show) {
        pRecord->style |= WS_VISIBLE;
    } else {
        pRecord->style &= ~WS_VISIBLE;
        // Hiding the focus window (or an ancestor) hands the focus to the parent.
        ReleaseFocusFrom(hWnd, pRecord->parent);
    }
    AfxNotifyWindowChanged(hWnd);
    return wasVisible;
}

// A window counts as visible only if it and its ancestors all have WS_VISIBLE; an owner does not
// matter. The last line answers FALSE for an unknown handle, which never enters the loop.
BOOL IsWindowVisible(HWND hWnd) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    while (pRecord) {
        if (!(pRecord->style & WS_VISIBLE)) return FALSE;
        pRecord = AfxFindWindowRecord(pRecord->parent);
    }
    return IsWindow(hWnd);
}

// Adds the offsets of the window and its ancestors. For a child at (10, 20) in a dialog at (100,
// 50), the point (1, 2) becomes (111, 72).
BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    if (!pRecord || !lpPoint) return FALSE;
    for (; pRecord; pRecord = AfxFindWindowRecord(pRecord->parent)) {
        lpPoint->x += pRecord->rect.left;
        lpPoint->y += pRecord->rect.top;
    }
    return TRUE;
}

// Converts (0, 0) to find the window's screen origin and subtracts it: with origin (110, 70),
// (111, 72) becomes (1, 2).
BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
    POINT origin{0, 0};
    if (!ClientToScreen(hWnd, &origin)) return FALSE;
    lpPoint->x -= origin.x;
    lpPoint->y -= origin.y;
    return TRUE;
}

// Moves the stored size to the screen origin: a child rect {10, 20, 40, 60} with origin (110, 70)
// gives {110, 70, 140, 110}.
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    if (!pRecord || !lpRect) return FALSE;
    POINT origin{0, 0};
    ClientToScreen(hWnd, &origin);
    *lpRect = RECT{origin.x, origin.y, origin.x + pRecord->rect.right - pRecord->rect.left,
                   origin.y + pRecord->rect.bottom - pRecord->rect.top};
    return TRUE;
}

// The client area is as large as the window, since no border or caption is subtracted.
BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    if (!pRecord || !lpRect) return FALSE;
    *lpRect = RECT{0, 0, pRecord->rect.right - pRecord->rect.left, pRecord->rect.bottom - pRecord->rect.top};
    return TRUE;
}

// The rectangle and the erase flag are ignored; the backend is told that the window as a whole
// changed.
BOOL InvalidateRect(HWND hWnd, LPCRECT, BOOL) {
    if (!IsWindow(hWnd)) return FALSE;
    AfxNotifyWindowChanged(hWnd);
    return TRUE;
}

BOOL UpdateWindow(HWND hWnd) { return IsWindow(hWnd); }

void AfxNotifyWindowChanged(HWND hWnd) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    // Only the window's own redraw flag counts, so a parent with redraw off does not silence its
    // children.
    if (pRecord && pRecord->redraw) AfxGetWindowBackend()->OnWindowChanged(hWnd);
}

// Sends WM_COMMAND with the id in the low word and the code in the high word: id 5 with code 1
// gives 0x10005. A window without a parent sends nothing, even if it has an owner.
void AfxNotifyParent(HWND hWnd, UINT nCode) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    if (!pRecord || !pRecord->parent) return;
    SendMessage(pRecord->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(pRecord->id), static_cast<WORD>(nCode)),
                reinterpret_cast<LPARAM>(hWnd));
}

// Fills in the header before sending, so the caller need not set these fields. The parent's answer
// is returned, or 0 when there is no parent.
LRESULT AfxSendNotify(HWND hWnd, NMHDR* pHeader, UINT nCode) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    if (!pRecord || !pRecord->parent) return 0;
    pHeader->hwndFrom = hWnd;
    pHeader->idFrom = static_cast<UINT_PTR>(pRecord->id);
    pHeader->code = nCode;
    return SendMessage(pRecord->parent, WM_NOTIFY, static_cast<WPARAM>(pRecord->id), reinterpret_cast<LPARAM>(pHeader));
}

void MessageBeep(UINT) {}
