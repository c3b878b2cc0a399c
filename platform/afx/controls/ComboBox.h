// The combo box class in its drop-down forms: a closed field showing the
// selected item and a list that drops down. In the drop-down form
// (CBS_DROPDOWN) the field is also an edit: typed characters are added at
// its end and Backspace takes the last one away (no caret or selection of
// its own), and the list's selection stays as it was. The simple form
// (CBS_SIMPLE) is not provided.
#pragma once

#include "controls/StringItems.h"
#include "window/WindowRecord.h"

// The user released the mouse on item wParam of the dropped list (the pick
// that the list part of a combo box reports on Windows).
constexpr UINT CBM_PICKDROPPEDITEM = 0x0400 + 0x3F0;

// Notifications: CB_SETCURSEL and CB_SELECTSTRING are silent. User picks:
// arrow keys with the list closed send SELENDOK, SELCHANGE; with the list
// open (F4), each move sends SELCHANGE, Enter SELENDOK then CLOSEUP; a mouse
// pick sends DROPDOWN on the press, then SELENDOK, CLOSEUP, SELCHANGE.
// Closing without a choice (Escape, losing the focus) sends SELENDCANCEL.
// Each change a person types into the drop-down form's field sends
// EDITUPDATE before the field is shown changed and EDITCHANGE after; text the
// program sets (WM_SETTEXT, a selection shown in the field) sends neither.
// Page Up and Page Down move a page of the dropped list less one row, a
// typed character to the next item that starts with it (after the
// selection, wrapping); both notify as the arrows do.
// The dropped list shows DroppedRows() whole rows of nItemHeight below a
// field of FieldHeight() (CB_GETDROPPEDCONTROLRECT); it opens with the
// selection as its first row, as far as the rows below allow, and scrolls
// only as far as the keys move the selection out of view.
struct ComboBoxState : ControlState {
    StringItems<> items;       // the list's items in order
    int nCurSel = -1;          // the selected item; -1 none
    bool bDropped = false;     // the list is open
    int nSelWhenDropped = -1;  // the selection when the list opened, restored by a cancel
    int nItemHeight = 16;      // a row of the dropped list: the dialog font's line
    int nTopIndex = 0;         // the first row the dropped list shows

    int Count() const { return items.Count(); }
    // The closed field: a row with the border around it.
    int FieldHeight() const { return nItemHeight + 6; }
    // The rows the dropped list shows: those the control's height leaves
    // below the field, at least one, at most every item.
    int DroppedRows(HWND hWnd) const;
    int MaxTopIndex(HWND hWnd) const { return Count() > DroppedRows(hWnd) ? Count() - DroppedRows(hWnd) : 0; }
};

LRESULT ComboBoxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
