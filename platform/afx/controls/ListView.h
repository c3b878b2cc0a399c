// The list view class in report mode (LVS_REPORT): columns with a header,
// rows with item data and subitems, selection and focus states, extended
// styles, scrolling.
#pragma once

#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include "afx/ControlMessages.h"
#include "controls/RowIndexSet.h"
#include "controls/RowTexts.h"
#include "window/WindowRecord.h"

// Notifications: LVN_ITEMCHANGING (a nonzero answer refuses) and then
// LVN_ITEMCHANGED for every state change, from the user and from
// LVM_SETITEMSTATE alike; NM_CLICK and NM_DBLCLK for clicks; LVN_KEYDOWN for
// each key pressed, before the list view acts on it. WM_SETREDRAW
// suspends the display only: notifications still fire.
//
// The header is part of the view (not a child window): dragging a divider
// between header items with the left button sets the width of the column
// on its left, and a double click on one sizes that column as
// LVSCW_AUTOSIZE does; no HDN_ notifications are sent.
//
// With LVS_OWNERDATA the view holds no rows: LVM_SETITEMCOUNT sets how many
// there are, the parent answers every text with LVN_GETDISPINFO and typed
// finds with LVN_ODFINDITEM, and the view keeps only the selected and
// focused states. LVM_INSERTITEM and text or item data changes are refused.
// A change of a range of rows at once (a Shift selection) is told by one
// LVN_ODSTATECHANGED, and a change of every row (LVM_SETITEMSTATE on -1) by
// one LVN_ITEMCHANGING/LVN_ITEMCHANGED pair with item -1, instead of one pair
// per row; single rows notify as in a normal view.
struct ListViewColumn {
    std::string text;  // header text
    int nWidth = 0;    // pixels
    int nFormat = 0;   // LVCFMT_LEFT, LVCFMT_RIGHT or LVCFMT_CENTER
};

struct ListViewRow {
    RowTexts texts;     // item text then subitem texts, by column
    LPARAM lParam = 0;  // item data (LVIF_PARAM)
    UINT nState = 0;    // LVIS_ bits; changed only through ListViewState::SetRowState
};

struct ListViewState : ControlState {
    std::vector<ListViewColumn> columns;  // in display order
    std::deque<ListViewRow> rows;         // in display order (a deque: rows come and go at the front too); empty with owner data
    bool bOwnerData = false;              // LVS_OWNERDATA: the parent holds the rows
    int nOwnerDataCount = 0;              // the rows of an owner-data view (LVM_SETITEMCOUNT)
    RowIndexSet selectedRows;             // the rows with LVIS_SELECTED
    RowIndexSet focusedRows;              // the rows with LVIS_FOCUSED (one, unless set on all at once)
    DWORD dwExStyle = 0;                  // LVS_EX_ bits (grid lines, full-row select)
    int nTopIndex = 0;                    // first visible row
    int nAnchor = -1;                     // where Shift selections start; -1 none
    int nRowHeight = 17;                  // pixels per row
    int nHeaderHeight = 20;               // pixels of the header (0 with LVS_NOCOLUMNHEADER)
    int nTrackedColumn = -1;              // the column whose header divider is being dragged; -1 none
    int nTrackedLeft = 0;                 // where the pointer is when that column is 0 wide, in client pixels
    std::string typedText;                // the characters typed in a row, which find a row by its start
    std::chrono::steady_clock::time_point lastTyped;  // when the last of them came

    int Count() const { return bOwnerData ? nOwnerDataCount : static_cast<int>(rows.size()); }
    // The LVIS_ bits of row nItem (0 <= nItem < Count()).
    UINT RowState(int nItem) const;
    // Sets the state bits of row nItem and keeps the row sets in step.
    void SetRowState(int nItem, UINT nState);
    // The first row above nAfter holding any of the bits (LVIS_SELECTED,
    // LVIS_FOCUSED); -1 when there is none.
    int NextWithState(int nAfter, UINT nBits) const;
    void InsertRow(int nAt, ListViewRow row);
    void EraseRow(int nAt);
    void ClearRows();
};

// The height of the horizontal scroll bar a report view shows below its
// rows while its columns are wider than it (Windows' at 96 dpi).
constexpr int kListViewHorizontalBarHeight = 17;

LRESULT ListViewWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Mouse, keyboard and scroll input (ListViewInput.cpp).
LRESULT ListViewInput(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// The column whose header divider a press at client point pt takes; -1 none.
int AfxListViewDividerAt(HWND hWnd, POINT pt);
// Changes the state bits of row nItem (-1: every row) under mask, with the
// LVN_ITEMCHANGING/LVN_ITEMCHANGED pair for each row that changes. The
// focused bit and, with LVS_SINGLESEL, the selected bit move off other rows.
void AfxListViewSetState(HWND hWnd, int nItem, UINT nState, UINT nMask);
int AfxListViewRowsPerPage(HWND hWnd);
// The width of the widest text of column nCol in hWnd's font (ListViewAutoSize.cpp).
int AfxListViewWidestText(HWND hWnd, const ListViewState& state, int nCol);
// The text of a cell, normal or owner data alike: a normal view's own text,
// or the parent's LVN_GETDISPINFO answer (which may point into buffer).
// Valid until the next call; "" for a cell that is not there.
const char* AfxListViewCellText(HWND hWnd, int nItem, int nSubItem, char* buffer, int cchBuffer);
// Every text of row nItem, by column (the automation's snapshot).
std::vector<std::string> AfxListViewRowTexts(HWND hWnd, int nItem);
// Sets or clears nBits on the rows lo..hi of an owner-data view at once,
// with one LVN_ODSTATECHANGED when any row changed.
void AfxListViewSetRangeState(HWND hWnd, int lo, int hi, UINT nBits, bool bSet);

// Owner data (ListViewOwnerData.cpp). The parent's LVN_GETDISPINFO answer
// for a cell, which may point into buffer; valid until the next call.
const char* AfxListViewAskText(HWND hWnd, int nItem, int nSubItem, char* buffer, int cchBuffer);
// LVM_GETITEM: texts and item data asked of the parent, copied into the
// caller's buffer; states the view's.
LRESULT AfxListViewGetOwnerDataItem(HWND hWnd, LVITEM* pItem);
// LVM_FINDITEM: the parent's LVN_ODFINDITEM answer, from the row after nStart.
LRESULT AfxListViewAskFindItem(HWND hWnd, int nStart, const LVFINDINFO& find);
// LVM_SETITEMSTATE on every row: one LVN_ITEMCHANGING/LVN_ITEMCHANGED pair
// for item -1 when any row changes.
void AfxListViewSetEveryOwnerDataRow(HWND hWnd, UINT nState, UINT nMask);
// LVM_SETITEMCOUNT: an owner-data view's rows; rows past the new end lose
// their states. A normal view only makes room, which needs nothing here.
LRESULT AfxListViewSetItemCount(HWND hWnd, int nCount, LPARAM nFlags);
void AfxListViewEnsureVisible(HWND hWnd, int nItem);
