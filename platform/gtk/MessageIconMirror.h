// The icon of a message box (its SS_ICON static): drawn in its 32-pixel
// square as the box's MB_ICON style says (error, question, warning,
// information), in the colours a desktop user knows them by.
#pragma once

#include "ControlMirror.h"

class CMessageIconMirror : public CControlMirror {
public:
    CMessageIconMirror(CTopLevelMirror& owner, HWND hWnd, UINT nIcon);

protected:
    void UpdateContent(const ControlView&) override {}

private:
    static gboolean OnDraw(GtkWidget* pArea, cairo_t* cr, gpointer self);

    UINT m_nIcon;  // MB_ICONERROR, MB_ICONQUESTION, MB_ICONWARNING or MB_ICONINFORMATION
};
