/*
 * Shows a framework list box with GTK widgets and sends the user's input back to it. No row data
 * is kept here: count, top row, texts and selection are asked of the window by message whenever a
 * draw or an event needs them. UpdateContent carries the framework's state to the scroll bar, and
 * the event handlers go the other way through the owner's Act. The owner's IsUpdating keeps the
 * two directions apart, so that a scroll bar set by an update is not taken for a user's move.
 */
#include "ListBoxMirror.h"

#include <algorithm>
#include <exception>

#include "DoubleClick.h"
#include "TopLevelMirror.h"
#include "WheelRows.h"
#include "afx/CDC.h"
#include "afx/ControlMessages.h"
#include "afx/OwnerDrawPaint.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"

namespace {

automation::Modifiers ModifiersOf(guint state) {
    return automation::Modifiers{(state & GDK_CONTROL_MASK) != 0, (state & GDK_SHIFT_MASK) != 0};
}

}  // namespace

// The kind of drawing is read from the style once, here; a later change of style does not alter
// it. The signal handlers are static and get this object as their data.
CListBoxMirror::CListBoxMirror(CTopLevelMirror& owner, HWND hWnd)
    : CControlMirror(owner, hWnd), m_bOwnerDraw((Style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0) {
    GtkWidget* pBox = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    m_pArea = gtk_drawing_area_new();
    gtk_widget_set_hexpand(m_pArea, TRUE);
    gtk_widget_set_can_focus(m_pArea, TRUE);
    // A drawing area gets no button or scroll events unless it asks for them.
    gtk_widget_add_events(m_pArea, GDK_BUTTON_PRESS_MASK | GDK_SCROLL_MASK | GDK_FOCUS_CHANGE_MASK);
    gtk_style_context_add_class(gtk_widget_get_style_context(m_pArea), "sheetport-listbox");
    // A placeholder range; UpdateContent sets the real one.
    m_pAdjustment = gtk_adjustment_new(0, 0, 1, 1, 1, 1);
    m_pScrollBar = gtk_scrollbar_new(GTK_ORIENTATION_VERTICAL, m_pAdjustment);
    gtk_box_pack_start(GTK_BOX(pBox), m_pArea, TRUE, TRUE, 0);
    gtk_box_pack_end(GTK_BOX(pBox), m_pScrollBar, FALSE, FALSE, 0);
    g_signal_connect(m_pArea, "draw", G_CALLBACK(OnDraw), this);
    g_signal_connect(m_pArea, "button-press-event", G_CALLBACK(OnButtonPress), this);
    g_signal_connect(m_pArea, "scroll-event", G_CALLBACK(OnScroll), this);
    g_signal_connect(m_pAdjustment, "value-changed", G_CALLBACK(OnScrollBarMoved), this);
    TrackFocus(m_pArea);
    SetWidget(pBox);
}

CListBoxMirror::~CListBoxMirror() {
    // Matched by data alone, this removes the handlers that carry this object, so that no later
    // value change calls into a destroyed mirror.
    g_signal_handlers_disconnect_matched(m_pAdjustment, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
}

void CListBoxMirror::QueueDraw() { gtk_widget_queue_draw(m_pArea); }

int CListBoxMirror::ShownClientWidth(int cx) const {
    if (!gtk_widget_get_visible(m_pScrollBar)) return cx;
    // The preferred width is known even before the bar has been laid out. With cx 200 and a bar of
    // 14, 186 is left.
    gint minimum = 0, natural = 0;
    gtk_widget_get_preferred_width(m_pScrollBar, &minimum, &natural);
    return std::max(0, cx - natural);
}

int CListBoxMirror::VisibleRows() const {
    RECT rc{};
    GetClientRect(Handle(), &rc);
    // The lower bound of 1 also covers an error result and keeps the division below valid.
    const int height = std::max(1, static_cast<int>(SendMessage(Handle(), LB_GETITEMHEIGHT, 0, 0)));
    // Whole rows only: a client height of 100 with rows of 16 gives 6. At least 1, so that a page
    // is never empty.
    return std::max(1, static_cast<int>(rc.bottom - rc.top) / height);
}

void CListBoxMirror::UpdateContent(const ControlView& info) {
    const int page = VisibleRows();
    // With LBS_DISABLENOSCROLL the bar stays even when all rows fit, and is then greyed by the
    // sensitivity set below.
    const bool bScrolls = (Style() & WS_VSCROLL) && (info.count > page || (Style() & LBS_DISABLENOSCROLL));
    if (static_cast<bool>(gtk_widget_get_visible(m_pScrollBar)) != bScrolls) gtk_widget_set_visible(m_pScrollBar, bScrolls);
    gtk_widget_set_sensitive(m_pScrollBar, info.count > page);
    // The range is at least 1 long and the page no longer than the range. With 20 rows and a page
    // of 6 the value can reach 14; with 3 rows the page becomes 3 and nothing can move.
    gtk_adjustment_configure(m_pAdjustment, info.topIndex, 0, std::max(info.count, 1), 1, page,
                             std::min(page, std::max(info.count, 1)));
    gtk_widget_queue_draw(m_pArea);
}

gboolean CListBoxMirror::OnDraw(GtkWidget* pArea, cairo_t* cr, gpointer self) {
    auto* pThis = static_cast<CListBoxMirror*>(self);
    // The widget can be asked to draw after its framework window is gone.
    if (!IsWindow(pThis->Handle())) return TRUE;
    const int cx = gtk_widget_get_allocated_width(pArea), cy = gtk_widget_get_allocated_height(pArea);
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_restore(cr);
    if (pThis->m_bOwnerDraw) {
        pThis->PaintOwnerDrawnItems(cr);
    } else {
        pThis->DrawPlainItems(cr);
    }
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    // Half-pixel corners put the one-pixel line on whole pixels: for a width of 100 it runs from
    // 0.5 to 99.5, the first and last pixel columns. It comes after the rows, which would
    // otherwise cover it.
    cairo_rectangle(cr, 0.5, 0.5, cx - 1, cy - 1);
    cairo_stroke(cr);
    return TRUE;
}

void CListBoxMirror::DrawPlainItems(cairo_t* cr) {
    const HWND hWnd = Handle();
    const int count = static_cast<int>(SendMessage(hWnd, LB_GETCOUNT, 0, 0));
    const int top = static_cast<int>(SendMessage(hWnd, LB_GETTOPINDEX, 0, 0));
    const int caret = static_cast<int>(SendMessage(hWnd, LB_GETCARETINDEX, 0, 0));
    const int height = gtk_widget_get_allocated_height(m_pArea);
    PangoLayout* pLayout = gtk_widget_create_pango_layout(m_pArea, nullptr);
    for (int i = std::max(0, top); i < count; ++i) {
        RECT rc{};
        if (SendMessage(hWnd, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rc)) == LB_ERR) break;
        // Stops at the first row below the area, so the cost follows the rows in view and not the
        // length of the list.
        if (rc.top >= height) break;
        const int len = static_cast<int>(SendMessage(hWnd, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0));
        // The length leaves out the terminator, hence one more; an error result counts as 0. The
        // resize below cuts the string at its terminator.
        std::string text(static_cast<size_t>(std::max(len, 0)) + 1, '\0');
        SendMessage(hWnd, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        text.resize(std::char_traits<char>::length(text.c_str()));
        // Compared with 0 because LB_ERR is negative and would count as selected in a plain truth
        // test.
        const bool bSelected = SendMessage(hWnd, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0;
        if (bSelected) {
            cairo_set_source_rgb(cr, 0.0, 0.47, 0.84);
            cairo_rectangle(cr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
            cairo_fill(cr);
        }
        cairo_set_source_rgb(cr, bSelected ? 1 : 0, bSelected ? 1 : 0, bSelected ? 1 : 0);
        pango_layout_set_text(pLayout, text.c_str(), -1);
        cairo_move_to(cr, rc.left + 2, rc.top);
        pango_cairo_show_layout(cr, pLayout);
        if (i == caret && gtk_widget_has_focus(m_pArea)) {
            // The dots take the text's colour, still set from above. The dash is cleared again
            // because later rows and the border use the same context.
            static const double kDots[] = {1.0};
            cairo_set_dash(cr, kDots, 1, 0);
            cairo_set_line_width(cr, 1);
            cairo_rectangle(cr, rc.left + 0.5, rc.top + 0.5, rc.right - rc.left - 1, rc.bottom - rc.top - 1);
            cairo_stroke(cr);
            cairo_set_dash(cr, nullptr, 0, 0);
        }
    }
    g_object_unref(pLayout);
}

gboolean CListBoxMirror::OnButtonPress(GtkWidget*, GdkEventButton* pEvent, gpointer self) {
    auto* pThis = static_cast<CListBoxMirror*>(self);
    if (pEvent->button != 1) return FALSE;
    // GTK's double and triple presses repeat a press already taken.
    if (pEvent->type != GDK_BUTTON_PRESS) return TRUE;
    // The framework finds the row under the point itself, at any row number.
    const HWND hWnd = pThis->Handle();
    const int x = static_cast<int>(pEvent->x), y = static_cast<int>(pEvent->y);
    const automation::Modifiers mods = ModifiersOf(pEvent->state);
    const bool bDouble = IsDoubleClickPress(hWnd, pEvent);
    // The action holds copies, so it needs neither the mirror nor the GDK event when it runs.
    pThis->m_owner.Act(hWnd, [hWnd, x, y, mods, bDouble] {
        const bool bPressed =
            bDouble ? automation::input::MouseDoubleClick(hWnd, x, y, mods) : automation::input::MouseDown(hWnd, x, y, mods);
        // The release follows at once, and only after a press that was accepted; the real button
        // release is not listened for.
        if (bPressed) automation::input::MouseUp(hWnd, x, y, mods);
    });
    return TRUE;
}

gboolean CListBoxMirror::OnScroll(GtkWidget*, GdkEventScroll* pEvent, gpointer self) {
    auto* pThis = static_cast<CListBoxMirror*>(self);
    const int delta = WheelRows(pEvent);
    if (!delta) return FALSE;
    const int count = static_cast<int>(SendMessage(pThis->Handle(), LB_GETCOUNT, 0, 0));
    const int top = static_cast<int>(SendMessage(pThis->Handle(), LB_GETTOPINDEX, 0, 0));
    // Stops at the last full page: with 20 rows, 6 visible and top 13, three rows down give 14 and
    // not 16. A list that fits stays at 0.
    const int wanted = std::clamp(top + delta, 0, std::max(0, count - pThis->VisibleRows()));
    const HWND hWnd = pThis->Handle();
    if (wanted != top) pThis->m_owner.Act(hWnd, [hWnd, wanted] { automation::input::Scroll(hWnd, wanted); });
    return TRUE;
}

void CListBoxMirror::OnScrollBarMoved(GtkAdjustment* pAdjustment, gpointer self) {
    auto* pThis = static_cast<CListBoxMirror*>(self);
    if (pThis->m_owner.IsUpdating()) return;
    // Rounds to the nearest row, as a dragged bar gives fractions: 4.6 becomes 5.
    const int wanted = static_cast<int>(gtk_adjustment_get_value(pAdjustment) + 0.5);
    const HWND hWnd = pThis->Handle();
    pThis->m_owner.Act(hWnd, [hWnd, wanted] { automation::input::Scroll(hWnd, wanted); });
}
