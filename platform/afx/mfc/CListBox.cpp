/*
 * Adapts list box messages to C++ calls: text comes back in a CString, a hit test splits its
 * packed result, and owner-draw messages reflected by the parent window end in the virtual item
 * hooks.
 */
#include "afx/CListBox.h"

void CListBox::GetText(int nIndex, CString& rString) const {
    const int n = GetTextLen(nIndex);
    if (n < 0) {
        rString.Empty();
        return;
    }
    // Beyond text and terminator there is room for one pointer-sized value, because in Win32 a
    // list without strings yields its item data here.
    char* p = rString.GetBuffer(n + static_cast<int>(sizeof(ULONG_PTR)) + 1);
    GetText(nIndex, p);
    rString.ReleaseBuffer(n);
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const {
    const LRESULT r = SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
    // The high word flags a point outside the client area and the low word is the nearest item:
    // 0x00010003 means outside, item 3.
    bOutside = HIWORD(static_cast<ULONG_PTR>(r)) ? TRUE : FALSE;
    return LOWORD(static_cast<ULONG_PTR>(r));
}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // A reflect entry in a derived map goes first; the virtual hooks otherwise.
    if (CWnd::OnChildNotify(message, wParam, lParam, pResult)) return TRUE;
    switch (message) {
    case WM_DRAWITEM: DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); break;
    case WM_MEASUREITEM: MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); break;
    case WM_COMPAREITEM:
        if (pResult) *pResult = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        break;
    case WM_DELETEITEM: DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)); break;
    default: return FALSE;
    }
    if (pResult && message != WM_COMPAREITEM) *pResult = TRUE;
    return TRUE;
}
