/*
 * Finds a control by id below a top window, copies what it shows into a ControlInfo, and works out
 * where to click a row. DescribeControl fills in what windows have in common, then placement and
 * image, and finally picks a describer by window class. The describers read the control's internal
 * state directly and send messages for the rest. Nothing is kept between calls, so a snapshot is
 * only as current as the moment it was taken. RowCentre, unlike the lookups, changes what is on
 * screen, because it scrolls the row into view.
 */
#include "automation/ControlFinder.h"

#include <algorithm>
#include <string>

#include "afx/CBitmap.h"
#include "afx/ControlMessages.h"
#include "afx/Dialogs.h"
#include "afx/ToolTips.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"
#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/ListBox.h"
#include "controls/ListView.h"
#include "controls/Static.h"
#include "controls/UpDown.h"

namespace automation {
namespace {

// Both results must start as null. The walk ends at the first visible match, while hAny keeps the
// first hidden one as a fallback. With id 100 on a hidden page and again on a visible page after
// it, the second is found although the first was met earlier.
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

std::string Text(HWND h) {
    // One character more than the text, for the terminator that GetWindowText writes; the resize
    // below takes it off again.
    std::string text(static_cast<size_t>(GetWindowTextLength(h)) + 1, '\0');
    GetWindowText(h, text.data(), static_cast<int>(text.size()));
    text.resize(text.size() - 1);
    return text;
}

// Without bItems the loop does not run, so selection stays empty along with items, while the
// count, caret and scroll position are still filled in.
void DescribeListBox(HWND hCtl, ControlInfo& info, bool bItems) {
    ListBoxState* pState = AfxGetControlState<ListBoxState>(hCtl);
    for (int i = 0; bItems && i < pState->Count(); ++i) {
        const ListBoxItem& item = pState->items[static_cast<size_t>(i)];
        info.items.push_back(ItemInfo{item.text, item.data, pState->IsSelected(hCtl, i)});
        if (pState->IsSelected(hCtl, i)) info.selection.push_back(i);
    }
    info.count = pState->Count();
    info.curSel = static_cast<int>(SendMessage(hCtl, LB_GETCURSEL, 0, 0));
    info.caret = static_cast<int>(SendMessage(hCtl, LB_GETCARETINDEX, 0, 0));
    info.anchor = pState->nAnchor;
    info.topIndex = pState->nTopIndex;
}

void DescribeComboBox(HWND hCtl, ControlInfo& info, bool bItems) {
    ComboBoxState* pState = AfxGetControlState<ComboBoxState>(hCtl);
    for (int i = 0; bItems && i < pState->Count(); ++i)
        info.items.push_back(ItemInfo{pState->items[static_cast<size_t>(i)].text, pState->items[static_cast<size_t>(i)].data,
                                      i == pState->nCurSel});
    // Outside the loop, so a combo box reports its selection even without bItems, unlike the list
    // box and list view. A negative index means no selection.
    if (pState->nCurSel >= 0) info.selection.push_back(pState->nCurSel);
    info.count = pState->Count();
    info.curSel = pState->nCurSel;
    info.dropped = pState->bDropped;
    info.topIndex = pState->nTopIndex;
}

void DescribeListView(HWND hCtl, ControlInfo& info, bool bItems) {
    ListViewState* pState = AfxGetControlState<ListViewState>(hCtl);
    for (const ListViewColumn& column : pState->columns) {
        info.columns.push_back(column.text);
        info.columnWidths.push_back(column.nWidth);
    }
    // Texts through the view's own text query, so that owner-data rows read
    // as normal ones do.
    for (int i = 0; bItems && i < pState->Count(); ++i) {
        const UINT nState = pState->RowState(i);
        LVITEM data{LVIF_PARAM, i, 0, 0, 0, nullptr, 0, 0, 0};
        // An owner-data view stores no rows, so the row's value has to be asked for through a
        // message.
        if (pState->bOwnerData) SendMessage(hCtl, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&data));
        const LPARAM lParam = pState->bOwnerData ? data.lParam : pState->rows[static_cast<size_t>(i)].lParam;
        // The query can run the owner's code, which may destroy the control. The state is fetched
        // again before it is used, and a vanished control ends the snapshot with the rows read so
        // far.
        if (!(pState = AfxGetControlState<ListViewState>(hCtl))) return;
        info.rows.push_back(
            RowInfo{AfxListViewRowTexts(hCtl, i), lParam, (nState & LVIS_SELECTED) != 0, (nState & LVIS_FOCUSED) != 0});
        if (nState & LVIS_SELECTED) info.selection.push_back(i);
        // Reading the row's texts can run the owner's code too, so the same check precedes the
        // next pass.
        if (!(pState = AfxGetControlState<ListViewState>(hCtl))) return;
    }
    // From the row sets, which follow every state change: a snapshot without
    // the rows (a window's mirror, many times a second) reads no row.
    info.curSel = pState->selectedRows.Next(-1);
    info.caret = pState->focusedRows.Last();
    info.count = pState->Count();
    info.topIndex = pState->nTopIndex;
    info.anchor = pState->nAnchor;
}

// Pixels back to dialog units, the nearest value: the dialog manager rounds
// units to the nearest pixel, and a base of at least 4 (or 8) pixels makes
// every unit at least a pixel, so this recovers a template's numbers.
LONG ToDialogUnits(LONG pixels, int base, int unitsPerBase) {
    const long long scaled = static_cast<long long>(pixels) * unitsPerBase * 2;
    const long long rounded = scaled >= 0 ? (scaled + base) / (2LL * base) : -((-scaled + base) / (2LL * base));
    return static_cast<LONG>(rounded);
}

void DescribePlacement(HWND hTop, HWND hCtl, ControlInfo& info) {
    RECT rcScreen{};
    GetWindowRect(hCtl, &rcScreen);
    // Measures from the client origin, so captions and borders do not count: a control at screen x
    // 130 in a window whose client area starts at 100 lies at 30.
    auto relativeTo = [&](HWND hWnd) {
        POINT origin{0, 0};
        ClientToScreen(hWnd, &origin);
        RECT rc = rcScreen;
        OffsetRect(&rc, -origin.x, -origin.y);
        return rc;
    };
    info.rect = relativeTo(hTop);
    HWND hParent = GetParent(hCtl);
    info.rectInParent = hParent ? relativeTo(hParent) : info.rect;
    // Controls are placed at x and y and sized cx and cy, each converted on
    // its own, so each is converted back on its own.
    const DialogBaseUnits base = hParent ? AfxGetDialogBaseUnitsOf(hParent) : DialogBaseUnits{};
    info.hasDialogUnits = base.cx > 0 && base.cy > 0;
    // Also keeps a zero base out of the divisions in ToDialogUnits.
    if (!info.hasDialogUnits) return;
    const RECT& px = info.rectInParent;
    // A dialog unit is a quarter of the base width across and an eighth of the base height down.
    const LONG x = ToDialogUnits(px.left, base.cx, 4), y = ToDialogUnits(px.top, base.cy, 8);
    info.dialogUnits =
        RECT{x, y, x + ToDialogUnits(px.right - px.left, base.cx, 4), y + ToDialogUnits(px.bottom - px.top, base.cy, 8)};
}

// The bitmap the control draws and where (see ControlInfo::imageRect).
void DescribeImage(HWND hCtl, ControlInfo& info) {
    const DWORD style = static_cast<DWORD>(GetWindowLongPtr(hCtl, GWL_STYLE));
    LPARAM hImage = 0;
    bool bCentred = false, bPushed = false;
    if (AfxIsClass(hCtl, WC_BUTTON)) {
        const ButtonState* pState = AfxGetControlState<ButtonState>(hCtl);
        // An owner-drawn button is painted by its owner, so a bitmap set on it is not what the
        // user sees. Each early return leaves the image fields as they were.
        if (!pState || !(style & BS_BITMAP) || AfxButtonType(style) == BS_OWNERDRAW || pState->nImageType != IMAGE_BITMAP) return;
        hImage = pState->hImage;
        bCentred = true;
        bPushed = pState->bPushed;
    } else if (AfxIsClass(hCtl, WC_STATIC)) {
        const StaticState* pState = AfxGetControlState<StaticState>(hCtl);
        if (!pState || (style & SS_TYPEMASK) != SS_BITMAP || pState->nImageType != IMAGE_BITMAP) return;
        hImage = pState->hImage;
        bCentred = (style & SS_CENTERIMAGE) != 0;
    } else {
        return;
    }
    const CBitmap* pBitmap = CBitmap::FromHandle(reinterpret_cast<HBITMAP>(hImage));
    if (!pBitmap) return;
    RECT rc{};
    GetClientRect(hCtl, &rc);
    const LONG cx = pBitmap->GetWidth(), cy = pBitmap->GetHeight();
    // A bitmap larger than the control gets a negative offset and overhangs both sides alike: 24
    // pixels in a client width of 20 start at -2.
    LONG x = bCentred ? (rc.right - rc.left - cx) / 2 : 0;
    LONG y = bCentred ? (rc.bottom - rc.top - cy) / 2 : 0;
    // A pushed button draws its picture one pixel further right and down.
    if (bPushed) ++x, ++y;
    info.imageRect = RECT{x, y, x + cx, y + cy};
    info.imageBits = pBitmap->GetBits();
}

}  // namespace

HWND FindControl(HWND hTop, int id) {
    HWND hVisible = nullptr, hAny = nullptr;
    Search(hTop, id, hVisible, hAny);
    return hVisible ? hVisible : hAny;
}

ControlInfo DescribeControl(HWND hTop, HWND hCtl, bool bItems) {
    ControlInfo info;
    info.id = GetDlgCtrlID(hCtl);
    info.hwnd = hCtl;
    info.className = AfxGetClassName(hCtl);
    info.text = Text(hCtl);
    info.visible = IsWindowVisible(hCtl);
    info.enabled = true;
    // A control counts as disabled when it or a parent below hTop is, such as its page. hTop
    // itself is left out, so a window disabled under another modal window does not make its
    // controls all read as disabled.
    for (HWND h = hCtl; h && h != hTop; h = GetParent(h)) info.enabled = info.enabled && IsWindowEnabled(h);
    info.focused = GetFocus() == hCtl;
    DescribePlacement(hTop, hCtl, info);
    info.hasToolTip = AfxFindToolTipText(hCtl, info.toolTip);
    DescribeImage(hCtl, info);
    if (AfxIsClass(hCtl, WC_BUTTON)) {
        info.checked = static_cast<int>(SendMessage(hCtl, BM_GETCHECK, 0, 0));
        // The state value carries other bits besides the pushed one, hence the mask.
        info.pushed = (SendMessage(hCtl, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
    } else if (AfxIsClass(hCtl, WC_LISTBOX)) DescribeListBox(hCtl, info, bItems);
    else if (AfxIsClass(hCtl, WC_COMBOBOX)) DescribeComboBox(hCtl, info, bItems);
    else if (AfxIsClass(hCtl, WC_LISTVIEW)) DescribeListView(hCtl, info, bItems);
    else if (AfxIsClass(hCtl, UPDOWN_CLASS)) info.position = AfxGetControlState<UpDownState>(hCtl)->nPos;
    return info;
}

bool RowCentre(HWND hCtl, int nRow, POINT& pt) {
    RECT rc{};
    if (AfxIsClass(hCtl, WC_LISTBOX)) {
        ListBoxState* pState = AfxGetControlState<ListBoxState>(hCtl);
        if (nRow < 0 || nRow >= pState->Count()) return false;
        // Scrolling comes before the rectangle is read, because the rectangle depends on the
        // scroll position; the other way round the click would land on another row.
        AfxListBoxEnsureVisible(hCtl, nRow);
        SendMessage(hCtl, LB_GETITEMRECT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&rc));
    } else if (AfxIsClass(hCtl, WC_LISTVIEW)) {
        if (nRow < 0 || nRow >= static_cast<int>(SendMessage(hCtl, LVM_GETITEMCOUNT, 0, 0))) return false;
        AfxListViewEnsureVisible(hCtl, nRow);
        SendMessage(hCtl, LVM_GETITEMRECT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&rc));
        // Narrows the row to the width of the first column, so that the click falls there and not
        // in a later column. A row from 0 to 400 with a first column of 120 gives x = 60. A column
        // of width 0 is taken as 1.
        rc.right = std::min<LONG>(rc.right, std::max<LONG>(1, static_cast<LONG>(SendMessage(hCtl, LVM_GETCOLUMNWIDTH, 0, 0))));
    } else {
        // Other classes have no rows to click, so SelectRow returns false for them.
        return false;
    }
    pt = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    return true;
}

}  // namespace automation
