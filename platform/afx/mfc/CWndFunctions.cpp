// CWnd's one-line window functions over the window system.
#include "afx/CWnd.h"

#include "afx/CFont.h"
#include "afx/Dialogs.h"
#include "afx/MessageBox.h"
#include "afx/Window.h"

// These lookups return null when there is no such window. Otherwise the pointer may be a
// temporary, so use it at once instead of keeping it.
CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
// For a popup window the Win32 call returns the owner, not a parent.
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::GetTopLevelParent() const { return FromHandle(AfxGetTopLevel(m_hWnd)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
void CWnd::SetWindowText(LPCTSTR lpszString) { ::SetWindowText(m_hWnd, lpszString); }

// A null font sends a null handle, which tells a control to use the system font.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->GetSafeHandle() : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const { return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))); }

void CWnd::GetWindowText(CString& rString) const {
    const int n = ::GetWindowTextLength(m_hWnd);
    // One more than the length, for the terminator. ReleaseBuffer without an argument measures the
    // text again, so a shorter copy still gives the right length.
    char* p = rString.GetBuffer(n + 1);
    ::GetWindowText(m_hWnd, p, n + 1);
    rString.ReleaseBuffer();
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
// Returns the earlier state, nonzero if the window was disabled, and not whether the call
// succeeded.
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
// Returns whether the window was visible before, not success.
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
// Never destroyed: their handles are no windows, and the window table may be
// gone when static objects are.
const CWnd& CWnd::wndTop = *new CWnd(HWND_TOP);
const CWnd& CWnd::wndBottom = *new CWnd(HWND_BOTTOM);
const CWnd& CWnd::wndTopMost = *new CWnd(HWND_TOPMOST);
const CWnd& CWnd::wndNoTopMost = *new CWnd(HWND_NOTOPMOST);

// The constants above carry special handle values, so &wndBottom passes HWND_BOTTOM. A null
// pointer means the top of the z-order.
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : HWND_TOP, x, y, cx, cy, nFlags);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}
// Converts edges to a size: {10, 20, 110, 70} moves the window to 10, 20 with width 100 and height
// 50.
void CWnd::MoveWindow(LPCRECT r, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, r->left, r->top, r->right - r->left, r->bottom - r->top, bRepaint);
}
void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }

// Converts the origin once and shifts the rectangle by it, so its size stays the same. With the
// client area at screen position 100, 50 the origin becomes -100, -50, and a corner at 120, 60
// becomes 20, 10.
void CWnd::ScreenToClient(LPRECT lpRect) const {
    POINT origin{0, 0};
    ::ScreenToClient(m_hWnd, &origin);
    ::OffsetRect(lpRect, origin.x, origin.y);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }

// The reverse shift: in the same example the origin becomes 100, 50 and is added to each corner.
void CWnd::ClientToScreen(LPRECT lpRect) const {
    POINT origin{0, 0};
    ::ClientToScreen(m_hWnd, &origin);
    ::OffsetRect(lpRect, origin.x, origin.y);
}

// Returns the window that had the focus before, or null if there was none.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_EXSTYLE)); }

// Removal comes before adding, so a bit in both masks ends up set. FALSE means that nothing
// changed. The third argument is ignored, so a caller who needs the frame redrawn must call
// SetWindowPos itself.
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT) {
    const DWORD style = GetStyle();
    const DWORD next = (style & ~dwRemove) | dwAdd;
    if (next == style) return FALSE;
    ::SetWindowLongPtr(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(next));
    return TRUE;
}

// A null rectangle marks the whole client area. Painting waits for the next WM_PAINT, which
// UpdateWindow forces at once.
void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
// Turning redraw back on doesn't by itself repaint what changed meanwhile; call Invalidate
// afterwards.
void CWnd::SetRedraw(BOOL bRedraw) { ::SendMessage(m_hWnd, WM_SETREDRAW, static_cast<WPARAM>(bRedraw), 0); }
BOOL CWnd::IsChild(const CWnd* pWnd) const { return pWnd ? ::IsChild(m_hWnd, pWnd->m_hWnd) : FALSE; }

// A null control starts the search at the beginning of the dialog.
CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
    return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : nullptr, bPrevious));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
    return FromHandle(::GetNextDlgGroupItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : nullptr, bPrevious));
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) { ::SetDlgItemText(m_hWnd, nID, lpszString); }

int CWnd::GetDlgItemText(int nID, CString& rString) const {
    // Emptied first, so a missing item gives an empty string and length 0 instead of old text.
    rString.Empty();
    if (CWnd* pItem = GetDlgItem(nID)) pItem->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }
// A result of 0 may be a real zero or a failed conversion; lpTrans tells them apart.
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const { return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned); }
void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }
// Checks nCheck and clears the others from nFirst to nLast, so the group needs consecutive IDs.
void CWnd::CheckRadioButton(int nFirst, int nLast, int nCheck) { ::CheckRadioButton(m_hWnd, nFirst, nLast, nCheck); }
LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendDlgItemMessage(m_hWnd, nID, message, wParam, lParam);
}
// This window owns the box and is disabled while it is open.
int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    return ::MessageBox(m_hWnd, lpszText, lpszCaption, nType);
}
