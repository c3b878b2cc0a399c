// CWnd message routing: commands (through OnCmdMsg) and notifications
// with reflection to the control's own class first, owner-draw reflection,
// and the default handlers.
#include "afx/CWnd.h"
#include "afx/Window.h"

// TRUE means handled, with the answer in *pResult; on FALSE, WindowProc goes on to DefWindowProc.
// Commands and notifications take their own routes first. For other messages this window's map
// comes before reflection to a child.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_COMMAND:
        if (OnCommand(wParam, lParam)) {
            *pResult = 0;
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY: return OnNotify(wParam, lParam, pResult);
    default: break;
    }
    if (const AFX_MSGMAP_ENTRY* pEntry = FindEntry(message, 0, 0, true)) return pEntry->pfn(this, wParam, lParam, pResult);
    switch (message) {
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM: return ReflectOwnerDraw(message, wParam, lParam, pResult);
    case WM_VSCROLL:
    case WM_HSCROLL:
        // lParam holds the scroll bar control's handle. It is null for the window's own scroll
        // bars, which are left to the default handling.
        if (CWnd* pChild = FromHandlePermanent(reinterpret_cast<HWND>(lParam)))
            return pChild->OnChildNotify(message, wParam, lParam, pResult);
        return FALSE;
    default: return FALSE;
    }
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    HWND hCtl = reinterpret_cast<HWND>(lParam);
    // Comparing with this avoids reflecting a command back to the window that is handling it. Menu
    // commands have no control handle and go straight to OnCmdMsg.
    if (CWnd* pChild = FromHandlePermanent(hCtl); pChild && pChild != this) {
        // The child's result is dropped, since OnWndMsg answers a handled WM_COMMAND with 0.
        LRESULT lResult = 0;
        if (pChild->OnChildNotify(WM_COMMAND, wParam, lParam, &lResult)) return TRUE;
    }
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam), nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    NMHDR* pHeader = reinterpret_cast<NMHDR*>(lParam);
    if (!pHeader) return FALSE;
    if (CWnd* pChild = FromHandlePermanent(pHeader->hwndFrom); pChild && pChild != this)
        if (pChild->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult)) return TRUE;
    // Reached when the control didn't handle the notification itself; the parent's entry is
    // matched by both code and control ID.
    const AFX_MSGMAP_ENTRY* pEntry = FindEntry(WM_NOTIFY, pHeader->code, static_cast<UINT>(pHeader->idFrom), false);
    return pEntry ? pEntry->pfn(this, wParam, lParam, pResult) : FALSE;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Looks for a reflect entry in the control's own map. The offset keeps these entries apart from
// ordinary ones: a reflected WM_NOTIFY is sought as WM_REFLECT_BASE + WM_NOTIFY with the header's
// code. Messages other than WM_COMMAND and WM_NOTIFY use code 0.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    UINT nCode = 0;
    if (message == WM_COMMAND) nCode = HIWORD(wParam);
    else if (message == WM_NOTIFY) nCode = reinterpret_cast<NMHDR*>(lParam)->code;
    const AFX_MSGMAP_ENTRY* pEntry = FindEntry(WM_REFLECT_BASE + message, nCode, 0, true);
    if (!pEntry) return FALSE;
    LRESULT lResult = 0;
    // Handlers write through the pointer, so a caller without a result gets a local one.
    return pEntry->pfn(this, wParam, lParam, pResult ? pResult : &lResult);
}

// Passes an owner-draw message to the control that it concerns. A control without a permanent CWnd
// is not reached, and the message then counts as unhandled.
BOOL CWnd::ReflectOwnerDraw(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    HWND hCtl = nullptr;
    switch (message) {
    case WM_DRAWITEM: hCtl = reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem; break;
    case WM_DELETEITEM: hCtl = reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->hwndItem; break;
    case WM_COMPAREITEM: hCtl = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam)->hwndItem; break;
    // MEASUREITEMSTRUCT carries no window handle, so the control is found by its ID in this
    // window.
    default: hCtl = ::GetDlgItem(m_hWnd, static_cast<int>(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlID)); break;
    }
    CWnd* pChild = FromHandlePermanent(hCtl);
    if (pChild && pChild != this && pChild->OnChildNotify(message, wParam, lParam, pResult)) return TRUE;
    return FALSE;
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    LRESULT lResult = 0;
    // An override that calls the base still gets reflection. If the control declines, Default
    // replays the original message, including the wParam that is passed as 0 here.
    if (!ReflectOwnerDraw(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(lpDrawItemStruct), &lResult)) Default();
}

void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    LRESULT lResult = 0;
    if (!ReflectOwnerDraw(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(lpMeasureItemStruct), &lResult)) Default();
}

// These defaults ignore their arguments and replay the stored message. An override that passes a
// changed value to the base has no effect on it: OnChar called with another character still
// processes the one that was typed.
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
// Unlike its neighbours it returns the default answer, which tells a dialog which keys the control
// wants.
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
// An override has to call this or validate the window itself, for example with BeginPaint, or
// WM_PAINT keeps coming.
void CWnd::OnPaint() { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
