#include "OwnerDrawButtonMirror.h"

#include <exception>

#include "DoubleClick.h"
#include "TopLevelMirror.h"
#include "afx/CDC.h"
#include "afx/OwnerDrawPaint.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"

COwnerDrawButtonMirror::COwnerDrawButtonMirror(CTopLevelMirror& owner, HWND hWnd) : CControlMirror(owner, hWnd) {
    GtkWidget* pArea = gtk_drawing_area_new();
    gtk_widget_set_can_focus(pArea, TRUE);
    gtk_widget_add_events(pArea, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK);
    g_signal_connect(pArea, "draw", G_CALLBACK(OnDraw), this);
    g_signal_connect(pArea, "button-press-event", G_CALLBACK(OnButtonPress), this);
    g_signal_connect(pArea, "button-release-event", G_CALLBACK(OnButtonRelease), this);
    TrackFocus(pArea);
    SetWidget(pArea);
}

bool COwnerDrawButtonMirror::IsOutdated() const { return (Style() & BS_TYPEMASK) != BS_OWNERDRAW; }

void COwnerDrawButtonMirror::QueueDraw() { gtk_widget_queue_draw(Widget()); }

void COwnerDrawButtonMirror::UpdateContent(const ControlView&) {
    // Text, focus and enabled state reach DrawItem only through its item
    // state and the window itself: any change means drawing again.
    QueueDraw();
}

gboolean COwnerDrawButtonMirror::OnDraw(GtkWidget*, cairo_t* cr, gpointer self) {
    auto* pThis = static_cast<COwnerDrawButtonMirror*>(self);
    if (!IsWindow(pThis->Handle())) return TRUE;
    pThis->PaintOwnerDrawnItems(cr);
    return TRUE;
}

gboolean COwnerDrawButtonMirror::OnButtonPress(GtkWidget*, GdkEventButton* pEvent, gpointer self) {
    if (pEvent->button != 1 || pEvent->type != GDK_BUTTON_PRESS) return FALSE;
    auto* pThis = static_cast<COwnerDrawButtonMirror*>(self);
    pThis->m_bPressed = true;
    // The press reaches the button at once, so that it draws itself pushed
    // while the mouse button is held.
    const HWND hWnd = pThis->Handle();
    const int x = static_cast<int>(pEvent->x), y = static_cast<int>(pEvent->y);
    const bool bDouble = IsDoubleClickPress(hWnd, pEvent);
    pThis->m_owner.Act(hWnd, [hWnd, x, y, bDouble] {
        if (bDouble) automation::input::MouseDoubleClick(hWnd, x, y);
        else automation::input::MouseDown(hWnd, x, y);
    });
    return TRUE;
}

gboolean COwnerDrawButtonMirror::OnButtonRelease(GtkWidget*, GdkEventButton* pEvent, gpointer self) {
    auto* pThis = static_cast<COwnerDrawButtonMirror*>(self);
    if (pEvent->button != 1 || !pThis->m_bPressed) return FALSE;
    pThis->m_bPressed = false;
    // The button decides: released away from it, the press is dropped.
    const HWND hWnd = pThis->Handle();
    const int x = static_cast<int>(pEvent->x), y = static_cast<int>(pEvent->y);
    pThis->m_owner.Act(hWnd, [hWnd, x, y] { automation::input::MouseUp(hWnd, x, y); });
    return TRUE;
}
