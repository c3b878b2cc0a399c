// The drawing state behind an HDC: the cairo context drawn on, the pango
// context text is laid out with, and the GDI state (colours, mode, selected
// objects, current position) with its SaveDC stack.
#pragma once

#include "AfxInternal.h"

#include <memory>
#include <vector>

#include "PangoFonts.h"
#include "afx/CBrush.h"
#include "afx/CDC.h"
#include "afx/CFont.h"
#include "afx/CPen.h"

struct DeviceContextState {
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    CPen* pen = nullptr;      // selected pen (never null once created), returned by the next SelectObject
    CBrush* brush = nullptr;  // selected brush
    CFont* font = nullptr;    // selected font
    CPen penValue;            // the selected pen's values at selection, so a later change of the object is not seen
    CBrush brushValue;
    AfxFontSpec fontSpec;  // the selected font as drawn (stand-in face, em height in pixels)
    CPoint position;       // current position of MoveTo/LineTo
};

struct HDC__ {
    cairo_t* cr = nullptr;          // referenced for the life of the handle
    PangoContext* pango = nullptr;  // owned reference
    DeviceContextState state;
    std::vector<DeviceContextState> saved;  // SaveDC stack, innermost last
    std::unique_ptr<CDC> wrapper;           // the object CDC::FromHandle returns
};
