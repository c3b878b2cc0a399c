// What a control shows, as a display backend reads it to draw the control:
// the display's read model of a window. The automation's snapshot of a
// control (afx/Automation.h) is built from it, so what a test sees and what
// a display shows are read in one place.
#pragma once

#include <string>
#include <vector>

#include "afx/Geometry.h"
#include "afx/Types.h"

// One item of a list box or combo box.
struct ControlViewItem {
    std::string text;    // the item's text
    ULONG_PTR data = 0;  // its item data (LB_SETITEMDATA, CB_SETITEMDATA)
    bool selected = false;
};

// One row of a list view.
struct ControlViewRow {
    std::vector<std::string> texts;  // item text, then subitems
    LPARAM data = 0;                 // the row's lParam
    bool selected = false;
    bool focused = false;
};

struct ControlView {
    std::string className;  // the window class: which kind of control to show
    DWORD style = 0;        // window and class style bits
    std::string text;       // window text (a combo box: the selected item's text)
    bool enabled = false;   // the control and all its parents up to the modal window
    bool visible = false;   // the control and all its parents
    bool focused = false;   // the control has the keyboard focus
    int checked = 0;        // buttons: BM_GETCHECK
    bool pushed = false;    // a button shown pushed (held down, or BM_SETSTATE)
    RECT rect{};            // pixels, relative to the modal window's client area
    bool hasToolTip = false;
    std::string toolTip;  // the control's tool tip text
    // The bitmap a BS_BITMAP button (not owner-drawn) or an SS_BITMAP static
    // draws: where in the control's client area (a button: centred, one pixel
    // right and down while pushed; a static: at its top left, centred with
    // SS_CENTERIMAGE) and its pixels row by row from the top, each
    // 0x00RRGGBB. imageBits is empty when the control draws no bitmap (none
    // set, or its CBitmap deleted).
    RECT imageRect{};
    std::vector<DWORD> imageBits;
    std::vector<ControlViewItem> items;  // list box and combo box items, when asked for
    std::vector<ControlViewRow> rows;    // list view rows, when asked for
    int count = 0;                       // items or rows
    int curSel = -1;                     // list box / combo box: LB_GETCURSEL / CB_GETCURSEL; list view: first selected row
    std::vector<int> selection;          // selected items or rows, ascending (a list box's and list view's only with the items)
    int caret = -1;                      // list box caret; list view focused row
    int anchor = -1;                     // list box and list view anchor
    int topIndex = 0;                    // first visible item or row
    bool dropped = false;                // combo box list open
    int position = 0;                    // up-down position
    std::vector<std::string> columns;    // list view column headers
    std::vector<int> columnWidths;       // list view column widths
};

// What control hCtl of the modal window hTop shows. Without bItems the item
// and row lists stay empty: counts, the current selection, caret, anchor and
// top row are still filled, so that a display can read a list of any length
// row by row as it draws (LB_GETTEXT, LVM_GETITEMTEXT).
ControlView AfxReadControlView(HWND hTop, HWND hCtl, bool bItems);
