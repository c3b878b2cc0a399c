#include "UpDownMirror.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "TopLevelMirror.h"
#include "afx/Window.h"

namespace {
constexpr guint kFirstRepeatMs = 400;  // held this long, the spin starts repeating
constexpr guint kRepeatMs = 60;        // then once per this
}  // namespace

CUpDownMirror::CUpDownMirror(CTopLevelMirror& owner, HWND hWnd) : CControlMirror(owner, hWnd) {
    GtkWidget* pArea = gtk_drawing_area_new();
    // Arrows never take the focus from the edit they belong to.
    gtk_widget_set_can_focus(pArea, FALSE);
    gtk_widget_add_events(pArea, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
    g_signal_connect(pArea, "draw", G_CALLBACK(OnDraw), this);
    g_signal_connect(pArea, "button-press-event", G_CALLBACK(OnButtonPress), this);
    g_signal_connect(pArea, "button-release-event", G_CALLBACK(OnButtonRelease), this);
    g_signal_connect_after(pArea, "map", G_CALLBACK(OnMapped), this);
    SetWidget(pArea);
}

CUpDownMirror::~CUpDownMirror() { StopRepeat(); }

void CUpDownMirror::UpdateContent(const ControlView&) {
    // The arrows sit over the edge of their buddy, whose entry raises its
    // own input window when it is shown: they are put back on top.
    if (GdkWindow* pWindow = gtk_widget_get_window(Widget()); pWindow && gtk_widget_get_mapped(Widget()))
        gdk_window_raise(pWindow);
    gtk_widget_queue_draw(Widget());
}

void CUpDownMirror::OnMapped(GtkWidget* pArea, gpointer) {
    if (GdkWindow* pWindow = gtk_widget_get_window(pArea)) gdk_window_raise(pWindow);
}

gboolean CUpDownMirror::OnDraw(GtkWidget* pArea, cairo_t* cr, gpointer self) {
    auto* pThis = static_cast<CUpDownMirror*>(self);
    GtkStyleContext* pContext = gtk_widget_get_style_context(pArea);
    const double cx = gtk_widget_get_allocated_width(pArea), cy = gtk_widget_get_allocated_height(pArea);
    const double half = std::floor(cy / 2);
    const double size = std::max(3.0, std::min(cx, half) - 4);
    // Each half is drawn as a button of the theme (a style context of a
    // button node below the drawing area), pushed while held.
    GtkWidgetPath* pPath = gtk_widget_path_copy(gtk_widget_get_path(pArea));
    gtk_widget_path_append_type(pPath, GTK_TYPE_BUTTON);
    gtk_widget_path_iter_set_object_name(pPath, -1, "button");
    GtkStyleContext* pFace = gtk_style_context_new();
    gtk_style_context_set_path(pFace, pPath);
    gtk_style_context_set_parent(pFace, pContext);
    gtk_widget_path_free(pPath);
    for (int i = 0; i < 2; ++i) {
        const Half which = i == 0 ? Half::Up : Half::Down;
        const double top = i == 0 ? 0 : half, height = i == 0 ? half : cy - half;
        GtkStateFlags flags = gtk_widget_get_state_flags(pArea);
        if (pThis->m_pressed == which) flags = static_cast<GtkStateFlags>(flags | GTK_STATE_FLAG_ACTIVE);
        gtk_style_context_set_state(pFace, flags);
        gtk_render_background(pFace, cr, 0, top, cx, height);
        gtk_render_frame(pFace, cr, 0, top, cx, height);
        gtk_style_context_save(pContext);
        gtk_style_context_set_state(pContext, flags);
        // A pushed face moves its arrow by a pixel, as a pressed button does.
        const double shift = pThis->m_pressed == which ? 1 : 0;
        gtk_render_arrow(pContext, cr, i == 0 ? 0 : std::numbers::pi, (cx - size) / 2 + shift, top + (height - size) / 2 + shift,
                         size);
        gtk_style_context_restore(pContext);
    }
    g_object_unref(pFace);
    return TRUE;
}

void CUpDownMirror::SpinOnce() {
    const HWND hWnd = Handle();
    const bool bUp = m_pressed == Half::Up;
    m_owner.Act(hWnd, [hWnd, bUp] { automation::input::Spin(hWnd, bUp); });
}

gboolean CUpDownMirror::OnButtonPress(GtkWidget* pArea, GdkEventButton* pEvent, gpointer self) {
    if (pEvent->button != 1 || pEvent->type != GDK_BUTTON_PRESS) return TRUE;
    auto* pThis = static_cast<CUpDownMirror*>(self);
    pThis->StopRepeat();
    pThis->m_pressed = pEvent->y < gtk_widget_get_allocated_height(pArea) / 2.0 ? Half::Up : Half::Down;
    gtk_widget_queue_draw(pArea);
    pThis->SpinOnce();
    pThis->m_nRepeat = g_timeout_add(kFirstRepeatMs, OnRepeat, pThis);
    return TRUE;
}

gboolean CUpDownMirror::OnRepeat(gpointer self) {
    auto* pThis = static_cast<CUpDownMirror*>(self);
    if (pThis->m_pressed == Half::None || !IsWindowEnabled(pThis->Handle())) {
        pThis->m_nRepeat = 0;
        return G_SOURCE_REMOVE;
    }
    pThis->SpinOnce();
    // After the first delay the spin repeats steadily.
    pThis->m_nRepeat = g_timeout_add(kRepeatMs, OnRepeat, pThis);
    return G_SOURCE_REMOVE;
}

gboolean CUpDownMirror::OnButtonRelease(GtkWidget* pArea, GdkEventButton* pEvent, gpointer self) {
    if (pEvent->button != 1) return TRUE;
    auto* pThis = static_cast<CUpDownMirror*>(self);
    pThis->StopRepeat();
    pThis->m_pressed = Half::None;
    gtk_widget_queue_draw(pArea);
    return TRUE;
}

void CUpDownMirror::StopRepeat() {
    if (m_nRepeat) g_source_remove(m_nRepeat);
    m_nRepeat = 0;
}
