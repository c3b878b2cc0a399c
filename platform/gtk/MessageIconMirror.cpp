/*
 * Paints a message box icon with cairo and Pango: a shape chosen by the icon style, then a
 * one-character mark on top. All measures derive from the widget's size at each draw, and the icon
 * style is fixed at construction, so there is no content to update.
 */
#include "MessageIconMirror.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "afx/CWnd.h"

CMessageIconMirror::CMessageIconMirror(CTopLevelMirror& owner, HWND hWnd, UINT nIcon)
    : CControlMirror(owner, hWnd), m_nIcon(nIcon) {
    GtkWidget* pArea = gtk_drawing_area_new();
    g_signal_connect(pArea, "draw", G_CALLBACK(OnDraw), this);
    SetWidget(pArea);
}

gboolean CMessageIconMirror::OnDraw(GtkWidget* pArea, cairo_t* cr, gpointer self) {
    const UINT nIcon = static_cast<CMessageIconMirror*>(self)->m_nIcon;
    // The smaller side, so the icon keeps its proportions in an oblong area, placed at the top
    // left.
    const double size = std::min(gtk_widget_get_allocated_width(pArea), gtk_widget_get_allocated_height(pArea));
    // The radius leaves a one-pixel margin: at size 32 the centre is 16 and the radius 15, so the
    // badge spans 1 to 31.
    const double c = size / 2, r = size / 2 - 1;
    const char* mark = "i";
    if (nIcon == MB_ICONWARNING) {
        // A yellow triangle with a dark exclamation mark.
        cairo_move_to(cr, c, 1);
        cairo_line_to(cr, size - 1, size - 2);
        cairo_line_to(cr, 1, size - 2);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.98, 0.80, 0.10);
        // Keeps the path, which the outline below strokes.
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.55, 0.42, 0.0);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        mark = "!";
    } else {
        // A round badge: red for an error, blue for a question or information.
        cairo_arc(cr, c, c, r, 0, 2 * std::numbers::pi);
        if (nIcon == MB_ICONERROR) cairo_set_source_rgb(cr, 0.85, 0.15, 0.15);
        else cairo_set_source_rgb(cr, 0.10, 0.42, 0.80);
        cairo_fill(cr);
        mark = nIcon == MB_ICONERROR ? "×" : nIcon == MB_ICONQUESTION ? "?" : "i";
    }
    PangoLayout* pLayout = gtk_widget_create_pango_layout(pArea, mark);
    PangoFontDescription* pFont = pango_font_description_from_string("Sans Bold");
    // In Pango units, not points: size 32 gives a 19.2-pixel font.
    pango_font_description_set_absolute_size(pFont, size * 0.6 * PANGO_SCALE);
    pango_layout_set_font_description(pLayout, pFont);
    // The layout holds its own copy.
    pango_font_description_free(pFont);
    int cx = 0, cy = 0;
    pango_layout_get_pixel_size(pLayout, &cx, &cy);
    if (nIcon == MB_ICONWARNING) cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    else cairo_set_source_rgb(cr, 1, 1, 1);
    // Centres the mark, but 3 pixels lower in the triangle, which is wider towards its base.
    cairo_move_to(cr, c - cx / 2.0, (nIcon == MB_ICONWARNING ? c + 3 : c) - cy / 2.0);
    pango_cairo_show_layout(cr, pLayout);
    g_object_unref(pLayout);
    return TRUE;
}
