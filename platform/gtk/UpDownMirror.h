// An up-down control drawn as two button faces stacked in its rectangle, each
// with its arrow. A press on a half spins the framework's control once, shows
// that half pushed while the mouse button is held, and repeats the spin while
// it stays held (after a delay, then steadily), as an up-down does.
#pragma once

#include "ControlMirror.h"

class CUpDownMirror : public CControlMirror {
public:
    CUpDownMirror(CTopLevelMirror& owner, HWND hWnd);
    ~CUpDownMirror() override;

protected:
    void UpdateContent(const ControlView&) override;

private:
    static gboolean OnDraw(GtkWidget* pArea, cairo_t* cr, gpointer self);
    static gboolean OnButtonPress(GtkWidget* pArea, GdkEventButton* pEvent, gpointer self);
    static gboolean OnButtonRelease(GtkWidget* pArea, GdkEventButton* pEvent, gpointer self);
    static gboolean OnRepeat(gpointer self);
    static void OnMapped(GtkWidget* pArea, gpointer self);
    void SpinOnce();
    void StopRepeat();

    enum class Half { None, Up, Down };
    Half m_pressed = Half::None;  // the half held down
    guint m_nRepeat = 0;          // the repeat timer; 0 when none
};
