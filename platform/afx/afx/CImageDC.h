// A device context drawing into an image of its own (a memory device
// context): rows rendered into images, and drawing checked by its pixels.
// The image starts white.
#pragma once

#include "afx/CDC.h"

typedef struct _cairo_surface cairo_surface_t;

class CImageDC : public CDC {
public:
    CImageDC(int cx, int cy);
    ~CImageDC() override;

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    // Writes the image as PNG (for looking at a rendering).
    BOOL SaveAsPng(LPCTSTR lpszPath);

private:
    cairo_surface_t* m_pSurface = nullptr;  // the image drawn into, owned
    int m_nWidth = 0;
    int m_nHeight = 0;
};
