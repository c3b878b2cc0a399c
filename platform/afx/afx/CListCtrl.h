// CListCtrl: report-mode list views.
#pragma once

#include "afx/CString.h"
#include "afx/CWnd.h"

// Operates a report-mode list view through LVM_ messages. Calls that carry several values fill an
// LVCOLUMN or LVITEM on the stack, whose mask tells the control which fields count, and pass its
// address. The control reads or fills the structure during SendMessage, so it need not outlive the
// call. Rows and columns are zero-based, and subitem 0 is the row's own label.
class CListCtrl : public CWnd {
public:
    int InsertColumn(int nCol, LPCTSTR lpszHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1) {
        // A negative width or subitem leaves its mask bit out, so the -1 stored in the field is
        // ignored. With nWidth 80 and nSubItem -1 the mask is text, format and width. The
        // const_cast is needed because the field is a non-const pointer, though an insert only
        // reads the text.
        LVCOLUMN col{LVCF_TEXT | LVCF_FMT | (nWidth >= 0 ? LVCF_WIDTH : 0u) | (nSubItem >= 0 ? LVCF_SUBITEM : 0u),
                     nFormat,
                     nWidth,
                     const_cast<LPSTR>(lpszHeading),
                     0,
                     nSubItem};
        return static_cast<int>(SendMessage(LVM_INSERTCOLUMN, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(&col)));
    }
    BOOL DeleteColumn(int nCol) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(nCol))); }
    BOOL SetColumnWidth(int nCol, int cx) {
        // The width is cut to 16 bits, so -1 travels as 65535 in the low word and the receiver has
        // to sign-extend it.
        return static_cast<BOOL>(
            SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), MAKELPARAM(static_cast<WORD>(cx), 0)));
    }
    int GetColumnWidth(int nCol) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol))); }
    int InsertItem(int nItem, LPCTSTR lpszItem) {
        // Only the text bit is set, so the row's item data is not supplied here; call SetItemData
        // with the returned index, which can differ from nItem in a sorted list.
        LVITEM item{LVIF_TEXT, nItem, 0, 0, 0, const_cast<LPSTR>(lpszItem), 0, 0, 0};
        return static_cast<int>(SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)));
    }
    int InsertItem(const LVITEM* pItem) {
        return static_cast<int>(SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(pItem)));
    }
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText) {
        LVITEM item{LVIF_TEXT, nItem, nSubItem, 0, 0, const_cast<LPSTR>(lpszText), 0, 0, 0};
        return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
    }
    // Copies at most nLen - 1 bytes (cut at a character boundary); returns the bytes copied.
    int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const {
        LVITEM item{LVIF_TEXT, nItem, nSubItem, 0, 0, lpszText, nLen, 0, 0};
        return static_cast<int>(SendMessage(LVM_GETITEMTEXT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
    }
    // The whole text, however long: the buffer grows until the text fits.
    CString GetItemText(int nItem, int nSubItem) const {
        CString strText;
        // A 300-byte text fills the first pass with up to 255 bytes, which is not below 252, so
        // the loop retries with 512, where 300 < 508 ends it. A complete text of 252 to 255 bytes
        // costs one extra pass. The second test stops at 1 << 30, before another doubling would
        // overflow int.
        for (int nLen = 256;; nLen *= 2) {
            const int nCopied = GetItemText(nItem, nSubItem, strText.GetBuffer(nLen), nLen);
            strText.ReleaseBuffer();
            // A copy cut short of a character leaves up to three bytes free.
            if (nCopied < nLen - 4 || nLen > (1 << 29)) return strText;
        }
    }
    BOOL SetItemData(int nItem, DWORD_PTR dwData) {
        LVITEM item{LVIF_PARAM, nItem, 0, 0, 0, nullptr, 0, 0, static_cast<LPARAM>(dwData)};
        return static_cast<BOOL>(SendMessage(LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item)));
    }
    DWORD_PTR GetItemData(int nItem) const {
        // lParam starts at 0 and the message result is dropped, so a row that cannot be read gives
        // 0, the same as a row whose data is 0.
        LVITEM item{LVIF_PARAM, nItem, 0, 0, 0, nullptr, 0, 0, 0};
        SendMessage(LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
        return static_cast<DWORD_PTR>(item.lParam);
    }
    BOOL SetItemState(int nItem, UINT nState, UINT nMask) {
        // Only bits in nMask change: with LVIS_SELECTED as state and LVIS_SELECTED | LVIS_FOCUSED
        // as mask, the row is selected and loses the focus.
        LVITEM item{LVIF_STATE, nItem, 0, nState, nMask, nullptr, 0, 0, 0};
        return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
    }
    UINT GetItemState(int nItem, UINT nMask) const {
        return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), nMask));
    }
    // The search excludes nItem itself, so start with -1 and feed each result back in to walk,
    // say, the LVNI_SELECTED rows until -1 is returned.
    int GetNextItem(int nItem, int nFlags) const {
        return static_cast<int>(
            SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), MAKELPARAM(static_cast<WORD>(nFlags), 0)));
    }
    int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
    // Owner data (LVS_OWNERDATA): the number of rows; dwFlags LVSICF_ bits.
    BOOL SetItemCountEx(int iCount, DWORD dwFlags = LVSICF_NOINVALIDATEALL) {
        return static_cast<BOOL>(SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(iCount), static_cast<LPARAM>(dwFlags)));
    }
    // A normal view: room for nItems rows.
    void SetItemCount(int nItems) { SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(nItems)); }
    int FindItem(LVFINDINFO* pFindInfo, int nStart = -1) const {
        return static_cast<int>(SendMessage(LVM_FINDITEM, static_cast<WPARAM>(nStart), reinterpret_cast<LPARAM>(pFindInfo)));
    }
    UINT GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
    // Later rows move up by one, so delete several rows from the highest index down.
    BOOL DeleteItem(int nItem) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(nItem))); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
    // The zero wParam means no mask, so the whole set of extended styles is replaced. To add one,
    // combine it with GetExtendedStyle() first. The previous set is returned.
    DWORD SetExtendedStyle(DWORD dwNewStyle) {
        return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(dwNewStyle)));
    }
    DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
    int GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
    int GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
    BOOL EnsureVisible(int nItem, BOOL bPartialOK) {
        return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), bPartialOK));
    }
};
