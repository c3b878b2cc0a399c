// An owner-drawn button (BS_OWNERDRAW) as a drawing area whose pixels come
// from the product: on each draw a device context is made on the area's
// cairo context and the framework sends WM_DRAWITEM (ODT_BUTTON) to the
// button's parent, which reflects it to the button's own DrawItem. A click
// (press and release over the button) becomes the automation's Click.
#pragma once

#include "ControlMirror.h"

class COwnerDrawButtonMirror : public CControlMirror {
public:
    COwnerDrawButtonMirror(CTopLevelMirror& owner, HWND hWnd);

    void QueueDraw() override;
    bool IsOutdated() const override;

protected:
    void UpdateContent(const ControlView& info) override;

private:
    static gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer self);
    static gboolean OnButtonPress(GtkWidget*, GdkEventButton* pEvent, gpointer self);
    static gboolean OnButtonRelease(GtkWidget* pArea, GdkEventButton* pEvent, gpointer self);

    bool m_bPressed = false;  // the left button went down over the button and is not yet released
};
