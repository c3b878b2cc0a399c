// A static control: its text as a GtkLabel aligned and wrapped as the SS_
// style says. A picture (SS_BITMAP) draws the framework's bitmap where the
// framework places it; frames and icons show as empty space.
#pragma once

#include <string>
#include <vector>

#include "ControlMirror.h"

class CStaticMirror : public CControlMirror {
public:
    CStaticMirror(CTopLevelMirror& owner, HWND hWnd);

protected:
    void UpdateContent(const ControlView& info) override;

private:
    static gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer self);

    bool m_bText;                   // a text static (not a picture or frame)
    bool m_bOneLine = false;        // kept on one line (ellipsized), not wrapped
    std::string m_strText;          // the text last shown
    bool m_bPicture;                // an SS_BITMAP static: a drawing area
    RECT m_rcImage{};               // the bitmap's place last shown
    std::vector<DWORD> m_arrImage;  // the bitmap's pixels last shown
    CairoSurfacePtr m_pImage;       // the bitmap drawn; null without one
};
