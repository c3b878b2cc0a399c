// What each control class adds to what a control shows (afx/ControlView.h):
// check and pushed state, bitmaps, items and rows, selection and scrolling,
// the tool tip of any control. Registered as the library loads.
#include "window/ControlViewReaders.h"
#include "afx/CBitmap.h"
#include "afx/ControlMessages.h"
#include "afx/ControlView.h"
#include "afx/ToolTips.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"
#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/ListBox.h"
#include "controls/ListView.h"
#include "controls/Static.h"
#include "controls/UpDown.h"

namespace {

// The bitmap hImage as the control draws it (see ControlView::imageRect).
void ReadImage(HWND hCtl, LPARAM hImage, bool bCentred, bool bPushed, ControlView& view) {
    const CBitmap* pBitmap = CBitmap::FromHandle(reinterpret_cast<HBITMAP>(hImage));
    // Without a bitmap for the handle, the view's image fields stay as they were.
    if (!pBitmap) return;
    RECT rc{};
    GetClientRect(hCtl, &rc);
    const LONG cx = pBitmap->GetWidth(), cy = pBitmap->GetHeight();
    // A 40-pixel bitmap in a 100-pixel client area starts at 30. One of 120 starts at -10 and
    // overhangs both sides equally, as the rectangle keeps the bitmap's full size.
    LONG x = bCentred ? (rc.right - rc.left - cx) / 2 : 0;
    LONG y = bCentred ? (rc.bottom - rc.top - cy) / 2 : 0;
    // A pushed button's picture moves one pixel right and down.
    if (bPushed) ++x, ++y;
    view.imageRect = RECT{x, y, x + cx, y + cy};
    view.imageBits = pBitmap->GetBits();
}

// Serves controls of any class, so it uses only the window handle and no class state.
void ReadToolTip(HWND hCtl, ControlView& view, bool) { view.hasToolTip = AfxFindToolTipText(hCtl, view.toolTip); }

void ReadButton(HWND hCtl, ControlView& view, bool) {
    view.checked = static_cast<int>(SendMessage(hCtl, BM_GETCHECK, 0, 0));
    view.pushed = (SendMessage(hCtl, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
    const ButtonState* pState = AfxGetControlState<ButtonState>(hCtl);
    // ReadImage takes the handle for an HBITMAP, so a button holding an icon must not get that
    // far. Owner-drawn buttons are left out even when they carry BS_BITMAP.
    if (pState && (view.style & BS_BITMAP) && AfxButtonType(view.style) != BS_OWNERDRAW && pState->nImageType == IMAGE_BITMAP)
        ReadImage(hCtl, pState->hImage, true, pState->bPushed, view);
}

void ReadStatic(HWND hCtl, ControlView& view, bool) {
    const StaticState* pState = AfxGetControlState<StaticState>(hCtl);
    // The type is a value within the mask, not a flag, hence the comparison. Without
    // SS_CENTERIMAGE the picture sits at the top left, and a static is never pushed.
    if (pState && (view.style & SS_TYPEMASK) == SS_BITMAP && pState->nImageType == IMAGE_BITMAP)
        ReadImage(hCtl, pState->hImage, (view.style & SS_CENTERIMAGE) != 0, false, view);
}

void ReadListBox(HWND hCtl, ControlView& view, bool bItems) {
    ListBoxState* pState = AfxGetControlState<ListBoxState>(hCtl);
    // Without bItems both the items and the selection list stay empty; the count, current item and
    // scroll position below are filled in either way.
    for (int i = 0; bItems && i < pState->Count(); ++i) {
        const ListBoxItem& item = pState->items[static_cast<size_t>(i)];
        view.items.push_back(ControlViewItem{item.text, item.data, pState->IsSelected(hCtl, i)});
        if (pState->IsSelected(hCtl, i)) view.selection.push_back(i);
    }
    view.count = pState->Count();
    view.curSel = static_cast<int>(SendMessage(hCtl, LB_GETCURSEL, 0, 0));
    view.caret = static_cast<int>(SendMessage(hCtl, LB_GETCARETINDEX, 0, 0));
    view.anchor = pState->nAnchor;
    view.topIndex = pState->nTopIndex;
}

void ReadComboBox(HWND hCtl, ControlView& view, bool bItems) {
    ComboBoxState* pState = AfxGetControlState<ComboBoxState>(hCtl);
    for (int i = 0; bItems && i < pState->Count(); ++i)
        view.items.push_back(ControlViewItem{pState->items[static_cast<size_t>(i)].text,
                                             pState->items[static_cast<size_t>(i)].data, i == pState->nCurSel});
    // Needs no pass over the items, so unlike the list box's, this selection is reported even
    // without bItems.
    if (pState->nCurSel >= 0) view.selection.push_back(pState->nCurSel);
    view.count = pState->Count();
    view.curSel = pState->nCurSel;
    view.dropped = pState->bDropped;
    view.topIndex = pState->nTopIndex;
}

void ReadListView(HWND hCtl, ControlView& view, bool bItems) {
    ListViewState* pState = AfxGetControlState<ListViewState>(hCtl);
    for (const ListViewColumn& column : pState->columns) {
        // Names and widths are added in pairs, so the same index in both lists means the same
        // column. They are read even when rows aren't wanted.
        view.columns.push_back(column.text);
        view.columnWidths.push_back(column.nWidth);
    }
    // Texts through the view's own text query, so that owner-data rows read
    // as normal ones do.
    for (int i = 0; bItems && i < pState->Count(); ++i) {
        // Taken once per row, so the row's flags and its entry in the selection list agree even if
        // the queries below change the state.
        const UINT nState = pState->RowState(i);
        // Asks for the lParam of row i alone. The value starts at 0, which is what the row reports
        // if the query leaves it unset.
        LVITEM data{LVIF_PARAM, i, 0, 0, 0, nullptr, 0, 0, 0};
        if (pState->bOwnerData) SendMessage(hCtl, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&data));
        const LPARAM lParam = pState->bOwnerData ? data.lParam : pState->rows[static_cast<size_t>(i)].lParam;
        if (!(pState = AfxGetControlState<ListViewState>(hCtl))) return;
        view.rows.push_back(
            ControlViewRow{AfxListViewRowTexts(hCtl, i), lParam, (nState & LVIS_SELECTED) != 0, (nState & LVIS_FOCUSED) != 0});
        if (nState & LVIS_SELECTED) view.selection.push_back(i);
        // Reading the row's texts may have ended the control, so the state is looked up again
        // before the next pass. If it is gone, reading stops with the rows gathered so far.
        if (!(pState = AfxGetControlState<ListViewState>(hCtl))) return;
    }
    // From the row sets, which follow every state change: a view without
    // the rows (a window's mirror, many times a second) reads no row.
    view.curSel = pState->selectedRows.Next(-1);
    // The caret comes from the set of focused rows and curSel is the first selected row, so both
    // are filled in even when the selection list, built in the loop, is empty.
    view.caret = pState->focusedRows.Last();
    view.count = pState->Count();
    view.topIndex = pState->nTopIndex;
    view.anchor = pState->nAnchor;
}

void ReadUpDown(HWND hCtl, ControlView& view, bool) { view.position = AfxGetControlState<UpDownState>(hCtl)->nPos; }

// A null class name registers the reader for every control, in addition to the one for its class.
const AfxControlViewReaderRegistration g_toolTipReader(nullptr, ReadToolTip);
// From here on each reader is tied to one window class. The pairing matters because a reader asks
// for that class's own state type.
const AfxControlViewReaderRegistration g_buttonReader(WC_BUTTON, ReadButton);
const AfxControlViewReaderRegistration g_staticReader(WC_STATIC, ReadStatic);
const AfxControlViewReaderRegistration g_listBoxReader(WC_LISTBOX, ReadListBox);
const AfxControlViewReaderRegistration g_comboBoxReader(WC_COMBOBOX, ReadComboBox);
const AfxControlViewReaderRegistration g_listViewReader(WC_LISTVIEW, ReadListView);
const AfxControlViewReaderRegistration g_upDownReader(UPDOWN_CLASS, ReadUpDown);

}  // namespace
