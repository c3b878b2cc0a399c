#include "automation/ControlFinder.h"

#include <algorithm>
#include <string>
#include <utility>

#include "afx/ControlMessages.h"
#include "afx/ControlView.h"
#include "afx/Dialogs.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"
#include "controls/ListBox.h"
#include "controls/ListView.h"

namespace automation {
namespace {

void Search(HWND hParent, int id, HWND& hVisible, HWND& hAny) {
    for (HWND h = GetWindow(hParent, GW_CHILD); h && !hVisible; h = GetWindow(h, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(h) == id) {
            if (IsWindowVisible(h)) hVisible = h;
            else if (!hAny) hAny = h;
        }
        // Pages and other control parents, and controls hosting a child of
        // their own (an in-place editor over a list), are searched through.
        if ((GetWindowLongPtr(h, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) || GetWindow(h, GW_CHILD)) {
            Search(h, id, hVisible, hAny);
        }
    }
}

// Pixels back to dialog units, the nearest value: the dialog manager rounds
// units to the nearest pixel, and a base of at least 4 (or 8) pixels makes
// every unit at least a pixel, so this recovers a template's numbers.
LONG ToDialogUnits(LONG pixels, int base, int unitsPerBase) {
    const long long scaled = static_cast<long long>(pixels) * unitsPerBase * 2;
    const long long rounded = scaled >= 0 ? (scaled + base) / (2LL * base) : -((-scaled + base) / (2LL * base));
    return static_cast<LONG>(rounded);
}

// Where the control lies in its parent, in pixels and, in a dialog made
// from a template, in that dialog's units.
void DescribePlacement(HWND hCtl, ControlInfo& info) {
    HWND hParent = GetParent(hCtl);
    info.rectInParent = info.rect;
    if (hParent) {
        GetWindowRect(hCtl, &info.rectInParent);
        POINT origin{0, 0};
        ClientToScreen(hParent, &origin);
        OffsetRect(&info.rectInParent, -origin.x, -origin.y);
    }
    // Controls are placed at x and y and sized cx and cy, each converted on
    // its own, so each is converted back on its own.
    const DialogBaseUnits base = hParent ? AfxGetDialogBaseUnitsOf(hParent) : DialogBaseUnits{};
    info.hasDialogUnits = base.cx > 0 && base.cy > 0;
    if (!info.hasDialogUnits) return;
    const RECT& px = info.rectInParent;
    const LONG x = ToDialogUnits(px.left, base.cx, 4), y = ToDialogUnits(px.top, base.cy, 8);
    info.dialogUnits =
        RECT{x, y, x + ToDialogUnits(px.right - px.left, base.cx, 4), y + ToDialogUnits(px.bottom - px.top, base.cy, 8)};
}

}  // namespace

HWND FindControl(HWND hTop, int id) {
    HWND hVisible = nullptr, hAny = nullptr;
    Search(hTop, id, hVisible, hAny);
    return hVisible ? hVisible : hAny;
}

ControlInfo DescribeControl(HWND hTop, HWND hCtl, bool bItems) {
    ControlView view = AfxReadControlView(hTop, hCtl, bItems);
    ControlInfo info;
    info.id = GetDlgCtrlID(hCtl);
    info.hwnd = hCtl;
    info.className = std::move(view.className);
    info.text = std::move(view.text);
    info.enabled = view.enabled;
    info.visible = view.visible;
    info.focused = view.focused;
    info.checked = view.checked;
    info.pushed = view.pushed;
    info.rect = view.rect;
    DescribePlacement(hCtl, info);
    for (ControlViewItem& item : view.items) info.items.push_back(ItemInfo{std::move(item.text), item.data, item.selected});
    info.columns = std::move(view.columns);
    info.columnWidths = std::move(view.columnWidths);
    for (ControlViewRow& row : view.rows) info.rows.push_back(RowInfo{std::move(row.texts), row.data, row.selected, row.focused});
    info.count = view.count;
    info.curSel = view.curSel;
    info.selection = std::move(view.selection);
    info.caret = view.caret;
    info.anchor = view.anchor;
    info.topIndex = view.topIndex;
    info.dropped = view.dropped;
    info.position = view.position;
    info.hasToolTip = view.hasToolTip;
    info.toolTip = std::move(view.toolTip);
    info.imageRect = view.imageRect;
    info.imageBits = std::move(view.imageBits);
    return info;
}

bool RowCentre(HWND hCtl, int nRow, POINT& pt) {
    RECT rc{};
    if (AfxIsClass(hCtl, WC_LISTBOX)) {
        ListBoxState* pState = AfxGetControlState<ListBoxState>(hCtl);
        if (nRow < 0 || nRow >= pState->Count()) return false;
        AfxListBoxEnsureVisible(hCtl, nRow);
        SendMessage(hCtl, LB_GETITEMRECT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&rc));
    } else if (AfxIsClass(hCtl, WC_LISTVIEW)) {
        if (nRow < 0 || nRow >= static_cast<int>(SendMessage(hCtl, LVM_GETITEMCOUNT, 0, 0))) return false;
        AfxListViewEnsureVisible(hCtl, nRow);
        SendMessage(hCtl, LVM_GETITEMRECT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&rc));
        rc.right = std::min<LONG>(rc.right, std::max<LONG>(1, static_cast<LONG>(SendMessage(hCtl, LVM_GETCOLUMNWIDTH, 0, 0))));
    } else {
        return false;
    }
    pt = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    return true;
}

}  // namespace automation
