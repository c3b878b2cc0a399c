// CStatic: labels and pictures.
#pragma once

#include "afx/CWnd.h"
#include "afx/Gdi.h"

class CStatic : public CWnd {
public:
    // The bitmap an SS_BITMAP static draws; each returns the previous one.
    HBITMAP SetBitmap(HBITMAP hBitmap) {
        return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
    }
    HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP)); }
};
