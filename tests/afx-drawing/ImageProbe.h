// Reading back what a CImageDC holds: the box around the pixels that differ
// from a background colour, and counts of such pixels in an area.
#pragma once

#include <algorithm>

#include "afx/CDC.h"
#include "afx/CImageDC.h"
#include "afx/Geometry.h"

// The smallest rectangle holding every pixel of area whose colour is not
// background; empty when there is none.
inline CRect InkBounds(const CDC& dc, const CRect& area, COLORREF background) {
    CRect ink;
    bool any = false;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (dc.GetPixel(x, y) == background) continue;
            if (!any) {
                ink.SetRect(x, y, x + 1, y + 1);
                any = true;
            } else {
                ink.left = std::min<LONG>(ink.left, x);
                ink.top = std::min<LONG>(ink.top, y);
                ink.right = std::max<LONG>(ink.right, x + 1);
                ink.bottom = std::max<LONG>(ink.bottom, y + 1);
            }
        }
    }
    return ink;
}

inline int CountPixels(const CDC& dc, const CRect& area, COLORREF color) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) count += dc.GetPixel(x, y) == color ? 1 : 0;
    }
    return count;
}
