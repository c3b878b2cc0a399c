// The next frame of a real window, for the GTK benchmarks: what is pending
// is handled and the window is drawn into an image of the given size.
#pragma once

#include <gtk/gtk.h>

inline void DrawNextFrame(GtkWindow* pWindow, int cx, int cy) {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cx, cy);
    cairo_t* cr = cairo_create(pSurface);
    gtk_widget_draw(GTK_WIDGET(pWindow), cr);
    cairo_destroy(cr);
    cairo_surface_destroy(pSurface);
}
