// The list box class: single, multiple (LBS_MULTIPLESEL) and extended
// (LBS_EXTENDEDSEL) selection, item data, caret and anchor, scrolling, and
// owner-drawn rows of fixed or variable height.
#pragma once

#include <vector>

#include "controls/OwnerDraw.h"
#include "controls/StringItems.h"

// Notifications: LBN_SELCHANGE (with LBS_NOTIFY) comes from user input only,
// never from LB_SETCURSEL, LB_SETSEL, LB_SELITEMRANGE(EX), LB_SELECTSTRING or
// LB_DELETESTRING; in
// multi-selection boxes every arrow key sends it even without a change.
// LBN_DBLCLK with LBS_NOTIFY; LBN_SETFOCUS/LBN_KILLFOCUS always.
// Owner-drawn variable boxes ask WM_MEASUREITEM for every added item, fixed
// ones once at creation; rows needing drawing are queued with ODA_ bits.
// The text stays empty in owner-drawn boxes without LBS_HASSTRINGS.
struct ListBoxItem : StringItem {
    bool bSelected = false;  // selected, in multi-selection boxes
    int nHeight = 0;         // row height of owner-drawn variable boxes
};

struct ListBoxState : OwnerDrawnState {
    StringItems<ListBoxItem> items;  // the rows in display order
    int nCurSel = -1;                // the selected row of a single-selection box; -1 none
    int nCaret = -1;                 // the focus row (LB_GETCARETINDEX); -1 before any
    int nAnchor = -1;                // where extended Shift selections start; -1 none
    int nTopIndex = 0;               // the first visible row
    int nItemHeight = 16;            // row height (all rows unless owner-drawn variable)
    bool bCaptured = false;          // a mouse press landed on a row; its release notifies

    bool IsOwnerDrawn(HWND hWnd) const override;
    void DescribeItem(HWND hWnd, int nItem, DRAWITEMSTRUCT& dis) const override;
    std::vector<int> VisibleItems(HWND hWnd) const override;

    int Count() const { return items.Count(); }
    bool IsSelected(HWND hWnd, int nItem) const;
    int RowHeight(HWND hWnd, int nItem) const;
    // Top of row nItem in client pixels (negative above the top index).
    int RowTop(HWND hWnd, int nItem) const;
    // The row at client y; -1 below the last row.
    int RowAt(HWND hWnd, int y) const;
    int MaxTopIndex(HWND hWnd) const;
};

// The selection mode. LBS_NOSEL boxes are single-selection ones whatever
// their other styles: a click, a key or LB_SETCURSEL sets the selection that
// LB_GETCURSEL, LB_GETSEL and the anchor report; only its highlight is not
// drawn (AfxListBoxHasNoSelection).
enum class ListBoxMode { Single, Multiple, Extended };
ListBoxMode AfxListBoxMode(HWND hWnd);
bool AfxListBoxHasNoSelection(HWND hWnd);

LRESULT ListBoxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Mouse, keyboard and scroll input (ListBoxInput.cpp).
LRESULT ListBoxInput(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Queues owner-draw requests and tells the display.
void AfxListBoxRedrawItem(HWND hWnd, int nItem, UINT nAction);
// Scrolls so that nItem is visible.
void AfxListBoxEnsureVisible(HWND hWnd, int nItem);
