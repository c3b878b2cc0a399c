#include "UpDownMirror.h"

#include <algorithm>
#include <numbers>

#include "TopLevelMirror.h"

CUpDownMirror::CUpDownMirror(CTopLevelMirror& owner, HWND hWnd) : CControlMirror(owner, hWnd) {
    GtkWidget* pArea = gtk_drawing_area_new();
    // Arrows never take the focus from the edit they belong to.
    gtk_widget_set_can_focus(pArea, FALSE);
    gtk_widget_add_events(pArea, GDK_BUTTON_PRESS_MASK);
    gtk_style_context_add_class(gtk_widget_get_style_context(pArea), GTK_STYLE_CLASS_BUTTON);
    g_signal_connect(pArea, "draw", G_CALLBACK(OnDraw), this);
    g_signal_connect(pArea, "button-press-event", G_CALLBACK(OnButtonPress), this);
    SetWidget(pArea);
}

gboolean CUpDownMirror::OnDraw(GtkWidget* pArea, cairo_t* cr, gpointer) {
    GtkStyleContext* pContext = gtk_widget_get_style_context(pArea);
    const double cx = gtk_widget_get_allocated_width(pArea), cy = gtk_widget_get_allocated_height(pArea);
    const double half = cy / 2;
    const double size = std::max(3.0, std::min(cx, half) - 4);
    for (int i = 0; i < 2; ++i) {
        gtk_render_background(pContext, cr, 0, i * half, cx, half);
        gtk_render_frame(pContext, cr, 0, i * half, cx, half);
        gtk_render_arrow(pContext, cr, i == 0 ? 0 : std::numbers::pi, (cx - size) / 2, i * half + (half - size) / 2, size);
    }
    return TRUE;
}

gboolean CUpDownMirror::OnButtonPress(GtkWidget* pArea, GdkEventButton* pEvent, gpointer self) {
    if (pEvent->button != 1 || pEvent->type != GDK_BUTTON_PRESS) return FALSE;
    auto* pThis = static_cast<CUpDownMirror*>(self);
    const bool bUp = pEvent->y < gtk_widget_get_allocated_height(pArea) / 2.0;
    const HWND hWnd = pThis->Handle();
    pThis->m_owner.Act(hWnd, [hWnd, bUp] { automation::input::Spin(hWnd, bUp); });
    return TRUE;
}
