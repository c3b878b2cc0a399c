/*
 * Wraps a tooltip window whose tools are whole windows. AddTool registers a window with its text,
 * and UpdateTipText later finds that entry by the same parent and window handles.
 */
#include "afx/CToolTipCtrl.h"

#include "afx/Window.h"
#include "afx/WindowStyles.h"

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
    HWND hWnd =
        ::CreateWindowEx(0, TOOLTIPS_CLASS, "", WS_POPUP | dwStyle, 0, 0, 0, 0, pParentWnd ? pParentWnd->m_hWnd : nullptr, 0);
    return hWnd ? SubclassWindow(hWnd) : FALSE;
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText) {
    if (!pWnd) return FALSE;
    TOOLINFO info{};
    // TTF_IDISHWND makes uId a window handle, and TTF_SUBCLASS lets the tooltip watch the tool's
    // mouse messages without relaying.
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = ::GetParent(pWnd->m_hWnd);
    info.uId = reinterpret_cast<UINT_PTR>(pWnd->m_hWnd);
    info.lpszText = const_cast<LPSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd) {
    if (!pWnd) return;
    TOOLINFO info{};
    // Must be the same hwnd and uId pair as in AddTool, or no tool matches.
    info.hwnd = ::GetParent(pWnd->m_hWnd);
    info.uId = reinterpret_cast<UINT_PTR>(pWnd->m_hWnd);
    info.lpszText = const_cast<LPSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&info));
}
