// The window system's API: creating and destroying windows, sending and
// posting messages, window properties, focus. Windows are records kept by the
// framework; a handle stays invalid once its window is destroyed.
#pragma once

#include "afx/Messages.h"

HWND CreateWindowEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y, int nWidth,
                    int nHeight, HWND hWndParent, int nID, HINSTANCE hInstance = nullptr, LPVOID lpParam = nullptr);
BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Takes the oldest posted message off the queue; FALSE when the queue is empty.
BOOL PeekMessage(MSG* pMsg);
LRESULT DispatchMessage(const MSG* pMsg);
// Turns a key press into the character message the key types (posted).
BOOL TranslateMessage(const MSG* pMsg);
LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC pfn, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

LONG_PTR GetWindowLongPtr(HWND hWnd, int nIndex);
LONG_PTR SetWindowLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
int GetClassName(HWND hWnd, LPTSTR lpClassName, int nMaxCount);
// The class name of a window; empty for an invalid handle.
const char* AfxGetClassName(HWND hWnd);
BOOL AfxIsClass(HWND hWnd, const char* className);

HWND GetParent(HWND hWnd);
HWND GetWindow(HWND hWnd, UINT uCmd);
HWND GetDlgItem(HWND hDlg, int nID);
int GetDlgCtrlID(HWND hWnd);
BOOL IsChild(HWND hWndParent, HWND hWnd);
// The top-level window that hWnd belongs to (hWnd itself when it is one).
HWND AfxGetTopLevel(HWND hWnd);

int GetWindowText(HWND hWnd, LPTSTR lpString, int nMaxCount);
int GetWindowTextLength(HWND hWnd);
BOOL SetWindowText(HWND hWnd, LPCTSTR lpString);

BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL IsWindowEnabled(HWND hWnd);
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL IsWindowVisible(HWND hWnd);
// Moves (x, y: parent client pixels), sizes, re-orders and shows or hides a
// window in one call, each part unless its SWP_NO... flag says otherwise.
// hWndInsertAfter is HWND_TOP, HWND_BOTTOM or the sibling to follow; a
// child's place among its siblings is its place in the tab order. Showing
// (SWP_SHOWWINDOW) never moves the focus; a top-level window is activated (it
// takes the focus) unless SWP_NOACTIVATE is given. FALSE for an invalid
// window or an insert-after window that is no sibling.
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags);
// SetWindowPos without a z-order change or activation.
BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint);
BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint);
BOOL InvalidateRect(HWND hWnd, LPCRECT lpRect, BOOL bErase);
BOOL UpdateWindow(HWND hWnd);

HWND SetFocus(HWND hWnd);
HWND GetFocus();

// The state of the modifier keys while the input of one user action is
// dispatched: negative (high bit set) when the key is down.
short GetKeyState(int nVirtKey);
void AfxSetModifierKeys(bool bCtrl, bool bShift);

void MessageBeep(UINT uType);
