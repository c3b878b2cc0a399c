// The list view class in report mode (LVS_REPORT): columns with a header,
// rows with item data and subitems, selection and focus states, extended
// styles, scrolling.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "controls/RowIndexSet.h"
#include "controls/RowTexts.h"
#include "window/WindowRecord.h"

// Notifications: LVN_ITEMCHANGING (a nonzero answer refuses) and then
// LVN_ITEMCHANGED for every state change, from the user and from
// LVM_SETITEMSTATE alike; NM_CLICK and NM_DBLCLK for clicks; LVN_KEYDOWN for
// each key pressed, before the list view acts on it. WM_SETREDRAW
// suspends the display only: notifications still fire.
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
    std::deque<ListViewRow> rows;         // in display order (a deque: rows come and go at the front too)
    RowIndexSet selectedRows;             // the rows with LVIS_SELECTED
    RowIndexSet focusedRows;              // the rows with LVIS_FOCUSED (one, unless set on all at once)
    DWORD dwExStyle = 0;                  // LVS_EX_ bits (grid lines, full-row select)
    int nTopIndex = 0;                    // first visible row
    int nAnchor = -1;                     // where Shift selections start; -1 none
    int nRowHeight = 17;                  // pixels per row
    int nHeaderHeight = 20;               // pixels of the header (0 with LVS_NOCOLUMNHEADER)

    int Count() const { return static_cast<int>(rows.size()); }
    // Sets the state bits of row nItem and keeps the row sets in step.
    void SetRowState(int nItem, UINT nState);
    // The first row above nAfter holding any of the bits (LVIS_SELECTED,
    // LVIS_FOCUSED); -1 when there is none.
    int NextWithState(int nAfter, UINT nBits) const;
    void InsertRow(int nAt, ListViewRow row);
    void EraseRow(int nAt);
    void ClearRows();
};

LRESULT ListViewWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Mouse, keyboard and scroll input (ListViewInput.cpp).
LRESULT ListViewInput(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Changes the state bits of row nItem (-1: every row) under mask, with the
// LVN_ITEMCHANGING/LVN_ITEMCHANGED pair for each row that changes. The
// focused bit and, with LVS_SINGLESEL, the selected bit move off other rows.
void AfxListViewSetState(HWND hWnd, int nItem, UINT nState, UINT nMask);
int AfxListViewRowsPerPage(HWND hWnd);
// The width of the widest text of column nCol in hWnd's font (ListViewAutoSize.cpp).
int AfxListViewWidestText(HWND hWnd, const ListViewState& state, int nCol);
void AfxListViewEnsureVisible(HWND hWnd, int nItem);
