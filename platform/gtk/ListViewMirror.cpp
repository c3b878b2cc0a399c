/*
 * Draws a column list, its header and its grid by hand on one drawing area and turns pointer input
 * into framework actions. UpdateContent stores the columns, count, top row and caret that drawing
 * and hit testing work from; cell texts and selection are asked of the framework while a row is
 * drawn. The vertical position belongs to the framework, so the wheel and the bar go through
 * ScrollTo and its message. The horizontal position exists only in the GTK adjustment: drawing
 * shifts by it, and FrameworkX adds it back to pointer positions. RowsOf serves both painting and
 * clicking, which keeps them on the same rows.
 */
#include "ListViewMirror.h"

#include <algorithm>
#include <numeric>

#include "DoubleClick.h"
#include "TopLevelMirror.h"
#include "WheelRows.h"
#include "afx/ControlMessages.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"

namespace {

// The framework's header and row heights, for a list without rows to measure.
constexpr int kDefaultHeaderHeight = 20, kDefaultRowHeight = 17;
// Space between a column's edge and its text, in the header and the rows.
constexpr int kTextPadding = 5;
// Rows moved by one step of the wheel.

struct RowGeometry {
    int header;  // the header's height: the rows start below it
    int height;  // one row's
};

// Where the framework puts its rows: below its header, at its item height.
RowGeometry RowsOf(HWND hWnd, int count, int top, DWORD style) {
    RECT rc{};
    // The top row lies directly below the header, so its top edge is the header's height: a
    // rectangle from 20 to 37 gives a header of 20 and rows of 17. The zeroed rectangle asks for
    // the whole row, as LVIR_BOUNDS is 0. The height is at least 1, which callers rely on when
    // they divide by it or step by it.
    if (count > 0 && SendMessage(hWnd, LVM_GETITEMRECT, static_cast<WPARAM>(top), reinterpret_cast<LPARAM>(&rc)))
        return {static_cast<int>(rc.top), std::max(1, static_cast<int>(rc.bottom - rc.top))};
    return {(style & LVS_NOCOLUMNHEADER) ? 0 : kDefaultHeaderHeight, kDefaultRowHeight};
}

// The buffer is zeroed, so a cell that cannot be read comes out empty; text beyond its size is
// cut.
std::string CellText(HWND hWnd, int row, int column) {
    char buffer[1024] = {};
    LVITEM item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    SendMessage(hWnd, LVM_GETITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return buffer;
}

// Takes red in the high byte, the reverse of a COLORREF: 0x0078d7 becomes 0, 0.47, 0.84.
void SetRgb(cairo_t* cr, unsigned rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0);
}

// Shows text in the cell from x, width wide, between top and bottom:
// ellipsized at its end, centred in height.
void ShowCellText(cairo_t* cr, PangoLayout* pLayout, const std::string& text, int x, int width, int top, int bottom) {
    // At 10 pixels or less the padding on both sides leaves no room for text.
    if (width <= 2 * kTextPadding) return;
    pango_layout_set_text(pLayout, text.c_str(), -1);
    // Pango counts in units of PANGO_SCALE to a pixel. The width set here is what the ellipsizing
    // chosen in OnDraw works against.
    pango_layout_set_width(pLayout, (width - 2 * kTextPadding) * PANGO_SCALE);
    int textHeight = 0;
    pango_layout_get_pixel_size(pLayout, nullptr, &textHeight);
    // A text 13 high between 20 and 37 starts at 20 + 4 / 2 = 22.
    cairo_move_to(cr, x + kTextPadding, top + (bottom - top - textHeight) / 2);
    pango_cairo_show_layout(cr, pLayout);
}

// The column widths as shown: columns made to fill the client area fill what
// the vertical scroll bar leaves of it (areaWidth), instead of asking for a
// horizontal one; wider ones stay as they are.
std::vector<int> FittedWidths(std::vector<int> widths, size_t nColumns, int clientWidth, int areaWidth) {
    // One width for each column: missing ones become 50, surplus ones are dropped. DrawHeader
    // relies on this when it uses the same index for widths and column titles.
    widths.resize(nColumns, 50);
    if (widths.empty()) return widths;
    const int total = std::accumulate(widths.begin(), widths.end(), 0);
    // Widths 100 and 200 in a client of 300 with a bar of 14 leave an area of 286, so the last
    // column shrinks to 186. A total of 320 was too wide even without the bar and is kept, which
    // brings up the horizontal bar.
    if (total <= clientWidth && total > areaWidth) widths.back() = std::max(1, widths.back() - (total - areaWidth));
    return widths;
}

automation::Modifiers ModifiersOf(guint state) {
    return automation::Modifiers{(state & GDK_CONTROL_MASK) != 0, (state & GDK_SHIFT_MASK) != 0};
}

}  // namespace

// The grid holds the area at the top left, the vertical bar to its right and the horizontal bar
// below it. The bars' ranges are placeholders until the first UpdateContent.
CListViewMirror::CListViewMirror(CTopLevelMirror& owner, HWND hWnd) : CControlMirror(owner, hWnd) {
    GtkWidget* pFrame = gtk_frame_new(nullptr);
    gtk_frame_set_shadow_type(GTK_FRAME(pFrame), GTK_SHADOW_IN);
    GtkWidget* pGrid = gtk_grid_new();
    m_pArea = gtk_drawing_area_new();
    gtk_widget_set_hexpand(m_pArea, TRUE);
    gtk_widget_set_vexpand(m_pArea, TRUE);
    gtk_widget_set_can_focus(m_pArea, TRUE);
    // Releases and moves are needed as well as presses, because header dividers are dragged.
    gtk_widget_add_events(m_pArea, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK | GDK_SCROLL_MASK |
                                       GDK_FOCUS_CHANGE_MASK);
    gtk_style_context_add_class(gtk_widget_get_style_context(m_pArea), "sheetport-listbox");
    m_pVerticalRange = gtk_adjustment_new(0, 0, 1, 1, 1, 1);
    m_pHorizontalRange = gtk_adjustment_new(0, 0, 1, 1, 1, 1);
    m_pVertical = gtk_scrollbar_new(GTK_ORIENTATION_VERTICAL, m_pVerticalRange);
    m_pHorizontal = gtk_scrollbar_new(GTK_ORIENTATION_HORIZONTAL, m_pHorizontalRange);
    gtk_grid_attach(GTK_GRID(pGrid), m_pArea, 0, 0, 1, 1);
    gtk_grid_attach(GTK_GRID(pGrid), m_pVertical, 1, 0, 1, 1);
    gtk_grid_attach(GTK_GRID(pGrid), m_pHorizontal, 0, 1, 1, 1);
    gtk_container_add(GTK_CONTAINER(pFrame), pGrid);
    // Scroll bars show only when needed: hidden now, and left out of the
    // show-all that shows the widget tree.
    gtk_widget_show(pGrid);
    gtk_widget_show(m_pArea);
    gtk_widget_set_no_show_all(m_pVertical, TRUE);
    gtk_widget_set_no_show_all(m_pHorizontal, TRUE);
    g_signal_connect(m_pArea, "draw", G_CALLBACK(OnDraw), this);
    g_signal_connect(m_pArea, "button-press-event", G_CALLBACK(OnButtonPress), this);
    g_signal_connect(m_pArea, "button-release-event", G_CALLBACK(OnButtonRelease), this);
    g_signal_connect(m_pArea, "motion-notify-event", G_CALLBACK(OnMotion), this);
    g_signal_connect(m_pArea, "scroll-event", G_CALLBACK(OnScroll), this);
    g_signal_connect(m_pVerticalRange, "value-changed", G_CALLBACK(OnVerticalMoved), this);
    g_signal_connect(m_pHorizontalRange, "value-changed", G_CALLBACK(OnHorizontalMoved), this);
    TrackFocus(m_pArea);
    SetWidget(pFrame);
}

CListViewMirror::~CListViewMirror() {
    // Both ranges have handlers that carry this object; after this, no change of value can call
    // into a destroyed mirror.
    g_signal_handlers_disconnect_matched(m_pVerticalRange, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
    g_signal_handlers_disconnect_matched(m_pHorizontalRange, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
}

// The order matters: the vertical bar is settled first, since its width decides how much room the
// columns have, and only the fitted columns tell whether the horizontal bar is needed.
void CListViewMirror::UpdateContent(const ControlView& info) {
    m_columns = info.columns;
    m_nCount = info.count;
    m_nTop = info.topIndex;
    m_nCaret = info.caret;
    m_dwExStyle = static_cast<DWORD>(SendMessage(Handle(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    RECT rc{};
    GetClientRect(Handle(), &rc);
    m_nClientWidth = static_cast<int>(rc.right - rc.left);

    const int page = static_cast<int>(SendMessage(Handle(), LVM_GETCOUNTPERPAGE, 0, 0));
    const bool bVertical = info.count > page;
    if (static_cast<bool>(gtk_widget_get_visible(m_pVertical)) != bVertical) gtk_widget_set_visible(m_pVertical, bVertical);
    // Setting the value can raise value-changed, which OnVerticalMoved ignores while the owner is
    // updating. The range is at least 1 long, so an empty list still has a valid one.
    gtk_adjustment_configure(m_pVerticalRange, info.topIndex, 0, std::max(info.count, 1), 1, page,
                             std::min(page, std::max(info.count, 1)));

    int scrollBar = 0;
    // The natural width is asked for, because a bar that has just been made visible has no
    // allocation yet. Without a bar it stays 0 and the columns get the whole client width.
    if (bVertical) gtk_widget_get_preferred_width(m_pVertical, nullptr, &scrollBar);
    const int areaWidth = std::max(1, m_nClientWidth - scrollBar);
    m_shownWidths = FittedWidths(info.columnWidths, info.columns.size(), m_nClientWidth, areaWidth);
    const int total = std::accumulate(m_shownWidths.begin(), m_shownWidths.end(), 0);
    // Columns that were fitted add up to exactly areaWidth and so need no bar.
    const bool bHorizontal = total > areaWidth;
    if (static_cast<bool>(gtk_widget_get_visible(m_pHorizontal)) != bHorizontal)
        gtk_widget_set_visible(m_pHorizontal, bHorizontal);
    // The user's horizontal position survives an update, but is pulled back when the columns have
    // become narrower: a total of 500 in an area of 286 allows at most 214.
    const double left =
        std::clamp(gtk_adjustment_get_value(m_pHorizontalRange), 0.0, std::max(0.0, static_cast<double>(total - areaWidth)));
    // The 16 is the step in pixels that OnScroll moves by. Without a horizontal bar the position
    // returns to 0.
    gtk_adjustment_configure(m_pHorizontalRange, bHorizontal ? left : 0, 0, std::max(total, 1), 16, areaWidth,
                             std::min(areaWidth, std::max(total, 1)));
    gtk_widget_queue_draw(m_pArea);
}

gboolean CListViewMirror::OnDraw(GtkWidget* pArea, cairo_t* cr, gpointer self) {
    auto* pThis = static_cast<CListViewMirror*>(self);
    // The white ground is painted before the window test, so a list whose window is gone shows
    // blank.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    if (!IsWindow(pThis->Handle())) return TRUE;
    const std::vector<int>& widths = pThis->m_shownWidths;
    // Cut to whole pixels, so that the one-pixel lines stay sharp after the shift.
    const int left = static_cast<int>(gtk_adjustment_get_value(pThis->m_pHorizontalRange));
    PangoLayout* pLayout = gtk_widget_create_pango_layout(pArea, nullptr);
    pango_layout_set_ellipsize(pLayout, PANGO_ELLIPSIZE_END);
    // From here on x counts from the first column's left edge, scrolled out of view or not;
    // DrawRows and DrawHeader both depend on this.
    cairo_translate(cr, -left, 0);
    pThis->DrawRows(cr, pLayout, widths);
    if (!(pThis->Style() & LVS_NOCOLUMNHEADER)) pThis->DrawHeader(cr, pLayout, widths);
    g_object_unref(pLayout);
    return TRUE;
}

void CListViewMirror::DrawHeader(cairo_t* cr, PangoLayout* pLayout, const std::vector<int>& widths) const {
    const RowGeometry rows = RowsOf(Handle(), m_nCount, m_nTop, Style());
    // The face has to reach the area's right edge even when the columns end before it. The context
    // is already shifted, so the scroll position is added: an area of 286 scrolled by 50 ends at
    // 336.
    const int cx =
        std::max(gtk_widget_get_allocated_width(m_pArea) + static_cast<int>(gtk_adjustment_get_value(m_pHorizontalRange)),
                 std::accumulate(widths.begin(), widths.end(), 0));
    // A light face with a line below and one after each column, dark text.
    SetRgb(cr, 0xf5f5f5);
    cairo_rectangle(cr, 0, 0, cx, rows.header);
    cairo_fill(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1);
    SetRgb(cr, 0xd5d5d5);
    // Half a pixel up puts the line on the header's last pixel row: row 19 for a header of 20.
    cairo_move_to(cr, 0, rows.header - 0.5);
    cairo_line_to(cr, cx, rows.header - 0.5);
    int x = 0;
    for (int width : widths) {
        x += width;
        // Each line takes the last pixel of its column, so a first column of 100 has it at pixel
        // 99.
        cairo_move_to(cr, x - 0.5, 0);
        cairo_line_to(cr, x - 0.5, rows.header - 1);
    }
    cairo_stroke(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    // Header texts in bold, as column header buttons show them.
    PangoAttrList* pBold = pango_attr_list_new();
    // The list takes over the attribute, and the layout keeps its own reference to the list, so
    // only the list is released here.
    pango_attr_list_insert(pBold, pango_attr_weight_new(PANGO_WEIGHT_BOLD));
    pango_layout_set_attributes(pLayout, pBold);
    pango_attr_list_unref(pBold);
    SetRgb(cr, 0x000000);
    x = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        ShowCellText(cr, pLayout, m_columns[i], x, widths[i], 0, rows.header - 1);
        x += widths[i];
    }
    // The layout belongs to the caller and is shared with the rows, which must not turn bold.
    pango_layout_set_attributes(pLayout, nullptr);
}

void CListViewMirror::DrawRows(cairo_t* cr, PangoLayout* pLayout, const std::vector<int>& widths) const {
    const HWND hWnd = Handle();
    const RowGeometry rows = RowsOf(hWnd, m_nCount, m_nTop, Style());
    const int height = gtk_widget_get_allocated_height(m_pArea);
    const int total = std::accumulate(widths.begin(), widths.end(), 0);
    const bool bFullRow = (m_dwExStyle & LVS_EX_FULLROWSELECT) != 0;
    const bool bGrid = (m_dwExStyle & LVS_EX_GRIDLINES) != 0;
    const int first = std::max(0, m_nTop);
    int y = rows.header;
    // Ends at the area's lower edge, so only rows in view are queried. With a header of 20, rows
    // of 17 and a height of 200, at most 11 rows are drawn, the last one starting at 190 and cut
    // off.
    for (int row = first; row < m_nCount && y < height; ++row, y += rows.height) {
        const bool bSelected = SendMessage(hWnd, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED;
        // A selected row is marked across its cells, or on its item alone
        // without full-row selection.
        const int marked = bFullRow ? total : (widths.empty() ? 0 : widths.front());
        if (bSelected) {
            SetRgb(cr, 0x0078d7);
            cairo_rectangle(cr, 0, y, marked, rows.height);
            cairo_fill(cr);
        }
        int x = 0;
        for (size_t i = 0; i < widths.size(); ++i) {
            // White text only where the band lies under it; without full-row selection the other
            // cells stay black on white.
            SetRgb(cr, bSelected && (bFullRow || i == 0) ? 0xffffff : 0x000000);
            ShowCellText(cr, pLayout, CellText(hWnd, row, static_cast<int>(i)), x, widths[i], y, y + rows.height);
            x += widths[i];
        }
        // The caret row is marked only while the area has the keyboard focus.
        if (row == m_nCaret && gtk_widget_has_focus(m_pArea)) {
            static const double kDots[] = {1.0};
            SetRgb(cr, bSelected ? 0xffffff : 0x000000);
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
            cairo_set_dash(cr, kDots, 1, 0);
            cairo_set_line_width(cr, 1);
            // Inside the row's edges, so that a selected row's band stays whole there.
            cairo_rectangle(cr, 1.5, y + 1.5, std::max(1, marked - 3), rows.height - 3);
            cairo_stroke(cr);
            // The grid lines and the header are drawn later on the same context and would come out
            // dotted.
            cairo_set_dash(cr, nullptr, 0, 0);
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
        }
    }
    if (!bGrid) return;
    // Grid lines: below every row place down to the area's end, and after
    // every column.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1);
    SetRgb(cr, 0xe0e0e0);
    // Starts at the first row's lower edge, 37 for a header of 20 and rows of 17, and goes on past
    // the last item. The step is at least 1, so the loop ends.
    for (int line = rows.header + rows.height; line <= height; line += rows.height) {
        cairo_move_to(cr, 0, line - 0.5);
        cairo_line_to(cr, total, line - 0.5);
    }
    int x = 0;
    for (int width : widths) {
        x += width;
        cairo_move_to(cr, x - 0.5, rows.header);
        cairo_line_to(cr, x - 0.5, height);
    }
    cairo_stroke(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
}

gboolean CListViewMirror::OnButtonPress(GtkWidget*, GdkEventButton* pEvent, gpointer self) {
    auto* pThis = static_cast<CListViewMirror*>(self);
    // GTK's double and triple presses repeat a press already taken.
    if (pEvent->button != 1 || pEvent->type != GDK_BUTTON_PRESS) return TRUE;
    const HWND hWnd = pThis->Handle();
    // The same geometry as in drawing, so a click meets the row that is seen there.
    const RowGeometry rows = RowsOf(hWnd, pThis->m_nCount, pThis->m_nTop, pThis->Style());
    const int y = static_cast<int>(pEvent->y);
    // A press on the header goes to the framework as it is, where its
    // dividers are dragged; the pointer's moves follow until the release.
    if (y < rows.header) {
        const int x = pThis->FrameworkX(pEvent->x);
        const bool bDouble = IsDoubleClickPress(hWnd, pEvent);
        // Only a single press starts a drag. After a double-click the flag is off, and
        // OnButtonRelease sends nothing.
        pThis->m_bHeaderPressed = !bDouble;
        pThis->m_owner.Act(hWnd, [hWnd, x, y, bDouble] {
            if (bDouble) automation::input::MouseDoubleClick(hWnd, x, y);
            else automation::input::MouseDown(hWnd, x, y);
        });
        return TRUE;
    }
    // With top row 5, a header of 20 and rows of 17, a press at y 60 is 40 below the header: 40 /
    // 17 = 2, so row 7.
    const int row = pThis->m_nTop + (y - rows.header) / rows.height;
    // Below the last row, or in an empty list, a press gives the list the focus and selects
    // nothing.
    if (row >= pThis->m_nCount) {
        pThis->m_owner.Act(hWnd, [hWnd] { automation::input::Focus(hWnd); });
        return TRUE;
    }
    const automation::Modifiers mods = ModifiersOf(pEvent->state);
    const bool bDouble = IsDoubleClickPress(hWnd, pEvent);
    pThis->m_owner.Act(hWnd, [hWnd, row, mods, bDouble] { automation::input::SelectRow(hWnd, row, mods, bDouble); });
    return TRUE;
}

// Pointer x counts from the area's left edge, the framework's from the first column's: x 30 with
// the columns scrolled by 100 is 130.
int CListViewMirror::FrameworkX(double x) const { return static_cast<int>(x + gtk_adjustment_get_value(m_pHorizontalRange)); }

gboolean CListViewMirror::OnButtonRelease(GtkWidget*, GdkEventButton* pEvent, gpointer self) {
    auto* pThis = static_cast<CListViewMirror*>(self);
    // Row presses were completed in OnButtonPress, so only a header press has a release to pass
    // on.
    if (pEvent->button != 1 || !pThis->m_bHeaderPressed) return TRUE;
    pThis->m_bHeaderPressed = false;
    const HWND hWnd = pThis->Handle();
    const int x = pThis->FrameworkX(pEvent->x), y = static_cast<int>(pEvent->y);
    pThis->m_owner.Act(hWnd, [hWnd, x, y] { automation::input::MouseUp(hWnd, x, y); });
    return TRUE;
}

gboolean CListViewMirror::OnMotion(GtkWidget* pArea, GdkEventMotion* pEvent, gpointer self) {
    auto* pThis = static_cast<CListViewMirror*>(self);
    const HWND hWnd = pThis->Handle();
    const int x = pThis->FrameworkX(pEvent->x), y = static_cast<int>(pEvent->y);
    // The resize pointer over a divider and all through a drag.
    const bool bResize = pThis->m_bHeaderPressed || automation::input::OnHeaderDivider(hWnd, x, y);
    // The cursor is touched only when the state flips, not on every move.
    if (bResize != pThis->m_bResizePointer) {
        pThis->m_bResizePointer = bResize;
        GdkWindow* pWindow = gtk_widget_get_window(pArea);
        GdkCursor* pCursor = bResize ? gdk_cursor_new_from_name(gdk_window_get_display(pWindow), "col-resize") : nullptr;
        // A null cursor makes the window use its parent's again. The window holds its own
        // reference, so the one created here is dropped.
        gdk_window_set_cursor(pWindow, pCursor);
        if (pCursor) g_object_unref(pCursor);
    }
    // The button must also be down according to the event itself, besides the remembered press.
    if (pThis->m_bHeaderPressed && (pEvent->state & GDK_BUTTON1_MASK)) {
        // Both positions travel in 16 bits. A drag above the area gives a negative y: -3 is sent
        // as 0xFFFD, which reads as -3 again when taken as signed.
        const auto lParam = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
        pThis->m_owner.Act(hWnd, [hWnd, lParam] { automation::input::Message(hWnd, WM_MOUSEMOVE, MK_LBUTTON, lParam); });
    }
    return TRUE;
}

void CListViewMirror::ScrollTo(int wanted) {
    const int page = static_cast<int>(SendMessage(Handle(), LVM_GETCOUNTPERPAGE, 0, 0));
    // The last page stays full: 100 rows with a page of 10 allow a top row of at most 90. A list
    // shorter than a page stays at 0.
    wanted = std::clamp(wanted, 0, std::max(0, m_nCount - page));
    if (wanted == m_nTop) return;
    // By pixels (LVM_SCROLL): a scroll bar position is 16 bits, too few for
    // a list of hundreds of thousands of rows.
    const HWND hWnd = Handle();
    // From top row 5 to 12 with rows of 17 is 119 pixels; a negative distance scrolls up.
    const int dy = (wanted - m_nTop) * RowsOf(hWnd, m_nCount, m_nTop, Style()).height;
    m_owner.Act(hWnd, [hWnd, dy] { automation::input::Message(hWnd, LVM_SCROLL, 0, dy); });
}

gboolean CListViewMirror::OnScroll(GtkWidget*, GdkEventScroll* pEvent, gpointer self) {
    auto* pThis = static_cast<CListViewMirror*>(self);
    double dx = 0;
    if (pEvent->direction == GDK_SCROLL_LEFT) dx = -1;
    else if (pEvent->direction == GDK_SCROLL_RIGHT) dx = 1;
    else if (pEvent->direction == GDK_SCROLL_SMOOTH) dx = pEvent->delta_x;
    // One smooth event can carry both directions, so rows and columns are handled one after the
    // other.
    if (const int rows = WheelRows(pEvent)) pThis->ScrollTo(pThis->m_nTop + rows);
    if (dx != 0 && gtk_widget_get_visible(pThis->m_pHorizontal)) {
        GtkAdjustment* pRange = pThis->m_pHorizontalRange;
        // Only the sign of dx counts: each event moves by one step, however large its delta. GTK
        // keeps the value within the range, and the change leads to OnHorizontalMoved, which
        // redraws.
        gtk_adjustment_set_value(
            pRange, gtk_adjustment_get_value(pRange) + (dx < 0 ? -1 : 1) * gtk_adjustment_get_step_increment(pRange));
    }
    return TRUE;
}

void CListViewMirror::OnVerticalMoved(GtkAdjustment* pAdjustment, gpointer self) {
    auto* pThis = static_cast<CListViewMirror*>(self);
    if (pThis->m_owner.IsUpdating()) return;
    // Adding a half rounds the fractions of a dragged bar to the nearest row.
    pThis->ScrollTo(static_cast<int>(gtk_adjustment_get_value(pAdjustment) + 0.5));
}

void CListViewMirror::OnHorizontalMoved(GtkAdjustment*, gpointer self) {
    // The framework is not told of this move, so the handler needs no test for a running update.
    gtk_widget_queue_draw(static_cast<CListViewMirror*>(self)->m_pArea);
}
