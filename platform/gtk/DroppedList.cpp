/*
 * Draws the combo box's rows by hand in one pop-up and turns releases, wheel steps and scroll bar
 * moves into input for the framework. Show copies the items, top row and selection and works out
 * the row height and count; drawing, hit testing and scrolling all use those copies. The handlers
 * never change them: they hand Choose or Scroll to the owner's Act, so a new top row or selection
 * appears here only with a later Show.
 */
#include "DroppedList.h"

#include <algorithm>

#include "GtkStyle.h"
#include "TopLevelMirror.h"
#include "WheelRows.h"
#include "afx/ControlMessages.h"
#include "afx/Window.h"

CDroppedList::CDroppedList(CTopLevelMirror& owner, HWND hCombo) : m_owner(owner), m_hCombo(hCombo) {
    m_pWindow = gtk_window_new(GTK_WINDOW_POPUP);
    gtk_window_set_type_hint(GTK_WINDOW(m_pWindow), GDK_WINDOW_TYPE_HINT_COMBO);
    // Never shown; names the window for tools that wait for it to open.
    gtk_window_set_title(GTK_WINDOW(m_pWindow), kDroppedListTitle);
    gtk_window_set_transient_for(GTK_WINDOW(m_pWindow), owner.Window());
    GtkWindowGroup* pGroup = gtk_window_group_new();
    gtk_window_group_add_window(pGroup, GTK_WINDOW(m_pWindow));
    // The window holds its own reference to the group, so the group lives as long as the pop-up
    // does.
    g_object_unref(pGroup);
    // A pop-up is a separate top level, so style rules scoped to a class on the dialog would not
    // reach its widgets. The classes are copied over for that reason.
    GtkStyleContext* pOwnerStyle = gtk_widget_get_style_context(GTK_WIDGET(owner.Window()));
    for (const char* styleClass : {kSheetPortStyleClass, kTraditionalStyleClass, kSimplifiedStyleClass})
        if (gtk_style_context_has_class(pOwnerStyle, styleClass))
            gtk_style_context_add_class(gtk_widget_get_style_context(m_pWindow), styleClass);
    GtkWidget* pBox = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    m_pArea = gtk_drawing_area_new();
    gtk_widget_set_hexpand(m_pArea, TRUE);
    gtk_widget_add_events(m_pArea, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_SCROLL_MASK);
    gtk_style_context_add_class(gtk_widget_get_style_context(m_pArea), "sheetport-listbox");
    // A placeholder range; Show sets the real one for the current list.
    m_pAdjustment = gtk_adjustment_new(0, 0, 1, 1, 1, 1);
    m_pScrollBar = gtk_scrollbar_new(GTK_ORIENTATION_VERTICAL, m_pAdjustment);
    gtk_box_pack_start(GTK_BOX(pBox), m_pArea, TRUE, TRUE, 0);
    gtk_box_pack_end(GTK_BOX(pBox), m_pScrollBar, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(m_pWindow), pBox);
    g_signal_connect(m_pArea, "draw", G_CALLBACK(OnDraw), this);
    g_signal_connect(m_pArea, "button-press-event", G_CALLBACK(OnButtonPress), this);
    g_signal_connect(m_pArea, "button-release-event", G_CALLBACK(OnButtonRelease), this);
    g_signal_connect(m_pArea, "scroll-event", G_CALLBACK(OnScroll), this);
    g_signal_connect(m_pAdjustment, "value-changed", G_CALLBACK(OnScrollBarMoved), this);
    gtk_widget_show_all(pBox);
}

CDroppedList::~CDroppedList() {
    // Done before the window is destroyed, while the scroll bar still keeps the adjustment alive,
    // so that no value change can call back into this object during teardown.
    g_signal_handlers_disconnect_matched(m_pAdjustment, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
    gtk_widget_destroy(m_pWindow);
}

void CDroppedList::Show(const std::vector<std::string>& items, const ControlView& info, int fieldHeight) {
    m_items = items;
    m_nTop = info.topIndex;
    m_nSel = info.curSel;
    // At least 1, since the row height is a divisor here and in RowAt, and an error result would
    // be negative.
    m_nRowHeight = std::max(1, static_cast<int>(SendMessage(m_hCombo, CB_GETITEMHEIGHT, 0, 0)));
    RECT rcDropped{};
    SendMessage(m_hCombo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rcDropped));
    // Two pixels are the frame, one above and one below. A dropped rectangle 100 high with rows of
    // 16 gives 98 / 16 = 6 whole rows, and Place is then given 6 * 16 + 2 = 98.
    m_nRows = std::max(1, static_cast<int>(rcDropped.bottom - rcDropped.top - 2) / m_nRowHeight);
    const int count = static_cast<int>(m_items.size());
    gtk_widget_set_visible(m_pScrollBar, count > m_nRows);
    // The page never exceeds the range: 20 items in 6 rows scroll from 0 to 14, while 3 items make
    // range and page both 3 and leave nothing to scroll. m_nTop must already be set, because this
    // can emit value-changed and OnScrollBarMoved compares against it.
    gtk_adjustment_configure(m_pAdjustment, m_nTop, 0, std::max(count, 1), 1, m_nRows, std::min(m_nRows, std::max(count, 1)));
    // The framework's list starts below its field; the shown field may be a
    // little higher, and the list then starts below that.
    RECT rcWindow{};
    GetWindowRect(m_hCombo, &rcWindow);
    Place(info.rect, std::max(fieldHeight, static_cast<int>(rcDropped.top - rcWindow.top)), m_nRows * m_nRowHeight + 2);
    gtk_widget_queue_draw(m_pArea);
}

void CDroppedList::Place(const RECT& rcControl, int fieldHeight, int height) {
    int x = 0, y = 0;
    m_owner.ClientOrigin(x, y);
    const int cx = std::max(1, static_cast<int>(rcControl.right - rcControl.left));
    x += rcControl.left;
    const int fieldTop = y + rcControl.top;
    // Below the field; above it where the screen ends first.
    GdkRectangle screen{0, 0, 1 << 15, 1 << 15};
    // Without a realized owner or a known monitor the large default rectangle stands.
    GdkWindow* pOwnerWindow = gtk_widget_get_window(GTK_WIDGET(m_owner.Window()));
    if (pOwnerWindow) {
        GdkMonitor* pMonitor = gdk_display_get_monitor_at_window(gdk_window_get_display(pOwnerWindow), pOwnerWindow);
        if (pMonitor) gdk_monitor_get_workarea(pMonitor, &screen);
    }
    // The list goes above only if it overruns below and also fits above; otherwise it stays below,
    // even if cut off. With a work area from 0 to 1080, a field at 1000 that is 24 high and a list
    // of 98, the bottom would be 1122, so the list opens at 902.
    const bool bAbove = fieldTop + fieldHeight + height > screen.y + screen.height && fieldTop - height >= screen.y;
    gtk_widget_set_size_request(m_pWindow, cx, height);
    // The size request only sets a minimum; the resize also shrinks a pop-up left larger by an
    // earlier Show.
    gtk_window_resize(GTK_WINDOW(m_pWindow), cx, height);
    gtk_window_move(GTK_WINDOW(m_pWindow), x, bAbove ? fieldTop - height : fieldTop + fieldHeight);
    if (!gtk_widget_get_visible(m_pWindow)) gtk_widget_show(m_pWindow);
}

gboolean CDroppedList::OnDraw(GtkWidget* pArea, cairo_t* cr, gpointer self) {
    auto* pThis = static_cast<CDroppedList*>(self);
    const int cx = gtk_widget_get_allocated_width(pArea), cy = gtk_widget_get_allocated_height(pArea);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    PangoLayout* pLayout = gtk_widget_create_pango_layout(pArea, nullptr);
    pango_layout_set_width(pLayout, std::max(1, cx - 4) * PANGO_SCALE);
    pango_layout_set_ellipsize(pLayout, PANGO_ELLIPSIZE_END);
    const int count = static_cast<int>(pThis->m_items.size());
    for (int i = std::max(0, pThis->m_nTop); i < count && i < pThis->m_nTop + pThis->m_nRows; ++i) {
        // The 1 skips the frame. With top row 5 and rows of 16, item 7 starts at 1 + 2 * 16 = 33.
        // RowAt undoes this sum, so the two must change together.
        const int top = 1 + (i - pThis->m_nTop) * pThis->m_nRowHeight;
        const bool bSelected = i == pThis->m_nSel;
        if (bSelected) {
            cairo_set_source_rgb(cr, 0.0, 0.47, 0.84);
            cairo_rectangle(cr, 1, top, cx - 1, pThis->m_nRowHeight);
            cairo_fill(cr);
        }
        const double ink = bSelected ? 1 : 0;
        cairo_set_source_rgb(cr, ink, ink, ink);
        pango_layout_set_text(pLayout, pThis->m_items[static_cast<size_t>(i)].c_str(), -1);
        int textHeight = 0;
        pango_layout_get_pixel_size(pLayout, nullptr, &textHeight);
        cairo_move_to(cr, 3, top + (pThis->m_nRowHeight - textHeight) / 2);
        pango_cairo_show_layout(cr, pLayout);
    }
    g_object_unref(pLayout);
    // The list's frame; with a scroll bar beside the rows it runs on past them.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
    const bool bScrolls = gtk_widget_get_visible(pThis->m_pScrollBar);
    // Half-pixel offsets centre the line on a pixel. In an area 100 wide the right edge falls at
    // 99.5, the last column; with a scroll bar it falls at 100.5, outside the area, and is clipped
    // away.
    cairo_rectangle(cr, 0.5, 0.5, cx - (bScrolls ? 0 : 1), cy - 1);
    cairo_stroke(cr);
    return TRUE;
}

// Reverses the layout in OnDraw: y 40 with top row 5 and rows of 16 gives 39 / 16 = 2, so item 7.
// The frame and the blank space under a short list give -1.
int CDroppedList::RowAt(double y) const {
    const int offset = static_cast<int>(y) - 1;
    if (offset < 0 || offset / m_nRowHeight >= m_nRows) return -1;
    const int index = m_nTop + offset / m_nRowHeight;
    return index < static_cast<int>(m_items.size()) ? index : -1;
}

gboolean CDroppedList::OnButtonPress(GtkWidget*, GdkEventButton* pEvent, gpointer self) {
    auto* pThis = static_cast<CDroppedList*>(self);
    // GTK's extra double and triple press events are skipped. The flag makes a release count only
    // after a press on the list itself.
    if (pEvent->button == 1 && pEvent->type == GDK_BUTTON_PRESS) pThis->m_bPressed = true;
    return TRUE;
}

gboolean CDroppedList::OnButtonRelease(GtkWidget* pArea, GdkEventButton* pEvent, gpointer self) {
    // The row is picked where the button goes up, as on Windows; the list
    // closes only once the button is up.
    auto* pThis = static_cast<CDroppedList*>(self);
    if (pEvent->button != 1 || !pThis->m_bPressed) return TRUE;
    pThis->m_bPressed = false;
    // GTK keeps sending events to the pressed widget until the button is up, so the release can
    // lie outside it. Letting go there picks nothing and leaves the list as it is.
    const bool bInside = pEvent->x >= 0 && pEvent->x < gtk_widget_get_allocated_width(pArea);
    const int index = bInside ? pThis->RowAt(pEvent->y) : -1;
    if (index < 0) return TRUE;
    const HWND hWnd = pThis->m_hCombo;
    pThis->m_owner.Act(hWnd, [hWnd, index] { automation::input::Choose(hWnd, index); });
    return TRUE;
}

gboolean CDroppedList::OnScroll(GtkWidget*, GdkEventScroll* pEvent, gpointer self) {
    auto* pThis = static_cast<CDroppedList*>(self);
    const int delta = WheelRows(pEvent);
    const int count = static_cast<int>(pThis->m_items.size());
    // With 20 items in 6 rows the top row stops at 14, so 3 rows down from 13 gives 14, and
    // further steps send nothing.
    const int wanted = std::clamp(pThis->m_nTop + delta, 0, std::max(0, count - pThis->m_nRows));
    const HWND hWnd = pThis->m_hCombo;
    if (wanted != pThis->m_nTop) pThis->m_owner.Act(hWnd, [hWnd, wanted] { automation::input::Scroll(hWnd, wanted); });
    return TRUE;
}

void CDroppedList::OnScrollBarMoved(GtkAdjustment* pAdjustment, gpointer self) {
    auto* pThis = static_cast<CDroppedList*>(self);
    // Show's own adjustment changes also arrive here and must not be sent back as the person's
    // scrolling.
    if (pThis->m_owner.IsUpdating()) return;
    // Dragging gives fractional values, which are rounded to the nearest row: 4.6 becomes 5.
    const int wanted = static_cast<int>(gtk_adjustment_get_value(pAdjustment) + 0.5);
    const HWND hWnd = pThis->m_hCombo;
    if (wanted != pThis->m_nTop) pThis->m_owner.Act(hWnd, [hWnd, wanted] { automation::input::Scroll(hWnd, wanted); });
}
