/*
 * Draws into an in-memory cairo image that starts out white and can be written to a PNG file.
 */
#include "afx/CImageDC.h"

#include <cairo.h>

// Sizes below 1 become 1.
CImageDC::CImageDC(int cx, int cy) : m_nWidth(cx > 0 ? cx : 1), m_nHeight(cy > 0 ? cy : 1) {
    m_pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, m_nWidth, m_nHeight);
    cairo_t* cr = cairo_create(m_pSurface);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    AttachOwned(AfxCreateDC(cr));
    cairo_destroy(cr);  // the device context holds its own reference
}

CImageDC::~CImageDC() {
    AttachOwned(nullptr);
    cairo_surface_destroy(m_pSurface);
}

BOOL CImageDC::SaveAsPng(LPCTSTR lpszPath) {
    if (!lpszPath) return FALSE;
    // Completes pending drawing before the pixels are read.
    cairo_surface_flush(m_pSurface);
    return cairo_surface_write_to_png(m_pSurface, lpszPath) == CAIRO_STATUS_SUCCESS ? TRUE : FALSE;
}
