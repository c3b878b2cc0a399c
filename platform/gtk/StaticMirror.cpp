/*
 * Shows a static control's text in a label or its bitmap in a drawing area. The constructor
 * chooses between them from the style bits and sets the label's alignment and wrapping.
 * UpdateContent compares each view with the last one shown and touches the widget only on a
 * difference; for a bitmap it prepares the surface that OnDraw paints. Types that are neither text
 * nor bitmap get a label that stays empty.
 */
#include "StaticMirror.h"

#include <string>

#include "afx/Window.h"
#include "afx/WindowStyles.h"

namespace {

int LineHeight(GtkWidget* pLabel) {
    PangoLayout* pLayout = gtk_widget_create_pango_layout(pLabel, "Mg");
    int cy = 0;
    pango_layout_get_pixel_size(pLayout, nullptr, &cy);
    g_object_unref(pLayout);
    return cy;
}

bool IsTextType(DWORD type) {
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
}

}  // namespace

CStaticMirror::CStaticMirror(CTopLevelMirror& owner, HWND hWnd)
    : CControlMirror(owner, hWnd), m_bText(IsTextType(Style() & SS_TYPEMASK)), m_bPicture((Style() & SS_TYPEMASK) == SS_BITMAP) {
    const DWORD type = Style() & SS_TYPEMASK;
    if (m_bPicture) {
        GtkWidget* pArea = gtk_drawing_area_new();
        g_signal_connect(pArea, "draw", G_CALLBACK(OnDraw), this);
        SetWidget(pArea);
        return;
    }
    GtkWidget* pLabel = gtk_label_new(nullptr);
    gtk_label_set_xalign(GTK_LABEL(pLabel), type == SS_CENTER ? 0.5f : type == SS_RIGHT ? 1.0f : 0.0f);
    gtk_label_set_yalign(GTK_LABEL(pLabel), (Style() & SS_CENTERIMAGE) ? 0.5f : 0.0f);
    // A static one line high keeps its text on that line: a wrapped second
    // line would run over the controls below it.
    RECT rc{};
    GetClientRect(hWnd, &rc);
    // With a line height of 17 pixels, a client height of 33 stays on one line and 34 wraps.
    m_bOneLine = type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP || rc.bottom - rc.top < 2 * LineHeight(pLabel);
    if (m_bOneLine) {
        gtk_label_set_ellipsize(GTK_LABEL(pLabel), PANGO_ELLIPSIZE_END);
    } else {
        gtk_label_set_line_wrap(GTK_LABEL(pLabel), TRUE);
        gtk_label_set_line_wrap_mode(GTK_LABEL(pLabel), PANGO_WRAP_WORD_CHAR);
        // Wrapped labels ask for the width they are given, not their text's.
        gtk_label_set_width_chars(GTK_LABEL(pLabel), 1);
        gtk_label_set_max_width_chars(GTK_LABEL(pLabel), 1);
    }
    if (type == SS_CENTER) gtk_label_set_justify(GTK_LABEL(pLabel), GTK_JUSTIFY_CENTER);
    if (type == SS_RIGHT) gtk_label_set_justify(GTK_LABEL(pLabel), GTK_JUSTIFY_RIGHT);
    SetWidget(pLabel);
}

gboolean CStaticMirror::OnDraw(GtkWidget*, cairo_t* cr, gpointer self) {
    auto* pThis = static_cast<CStaticMirror*>(self);
    // Null until an update brings a bitmap; the area then stays unpainted.
    if (!pThis->m_pImage) return FALSE;
    cairo_set_source_surface(cr, pThis->m_pImage.get(), pThis->m_rcImage.left, pThis->m_rcImage.top);
    cairo_paint(cr);
    return FALSE;
}

void CStaticMirror::UpdateContent(const ControlView& info) {
    if (m_bPicture) {
        const RECT& rc = info.imageRect;
        // The place counts as well as the pixels: an unchanged bitmap that moved must be drawn
        // again.
        if (info.imageBits == m_arrImage && rc.left == m_rcImage.left && rc.top == m_rcImage.top && rc.right == m_rcImage.right &&
            rc.bottom == m_rcImage.bottom)
            return;
        m_arrImage = info.imageBits;
        m_rcImage = rc;
        m_pImage = CreateImageSurface(info);
        gtk_widget_queue_draw(Widget());
        return;
    }
    if (!m_bText || info.text == m_strText) return;
    // Kept untrimmed, because the next view is compared untrimmed; otherwise "AB " would look
    // changed on every update.
    m_strText = info.text;
    // Windows breaks a line at its trailing spaces without showing them, so
    // they never push a one-line text past its width ("產業 / 組合 ").
    std::string shown = info.text;
    // For "AB  " the last other character is at 1, so erasing starts at 2. Text of spaces alone
    // gives npos, which wraps to 0 and empties the string.
    if (m_bOneLine) shown.erase(shown.find_last_not_of(' ') + 1);
    SetMnemonicLabel(GTK_LABEL(Widget()), shown, (Style() & SS_NOPREFIX) != 0);
}
