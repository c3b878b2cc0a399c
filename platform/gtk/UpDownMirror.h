// An up-down control drawn as two arrows stacked in its rectangle; a press on
// the upper or lower half is the automation's Spin on the framework's control.
#pragma once

#include "ControlMirror.h"

class CUpDownMirror : public CControlMirror {
public:
    CUpDownMirror(CTopLevelMirror& owner, HWND hWnd);

protected:
    void UpdateContent(const automation::ControlInfo&) override {}

private:
    static gboolean OnDraw(GtkWidget* pArea, cairo_t* cr, gpointer self);
    static gboolean OnButtonPress(GtkWidget* pArea, GdkEventButton* pEvent, gpointer self);
};
