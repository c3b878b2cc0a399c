// Conversion of dialog units into pixels from the dialog font's metrics, as
// the dialog manager does: x * baseX / 4 and y * baseY / 8, each rounded to
// the nearest pixel, where baseX is the average width of the 52 letters
// A..Z a..z (rounded) and baseY the font's character height.
#pragma once

#include <string>

#include "afx/MulDiv.h"
#include "afx/Types.h"

struct DialogBaseUnits {
    int cx = 0;  // average character width in pixels
    int cy = 0;  // character height in pixels
};

// The base units of a template font (face as the template names it, size in
// points), measured with the font that stands in for that face.
DialogBaseUnits GetDialogBaseUnits(const std::string& faceName, int pointSize);

// One dialog-unit value to pixels: horizontal (x, cx) and vertical (y, cy).
inline int DialogUnitsToPixelsX(int units, DialogBaseUnits base) { return MulDiv(units, base.cx, 4); }
inline int DialogUnitsToPixelsY(int units, DialogBaseUnits base) { return MulDiv(units, base.cy, 8); }
