// CStatic: labels and pictures.
#pragma once

#include "afx/CWnd.h"

class CStatic : public CWnd {
public:
    LPARAM SetBitmap(LPARAM hBitmap) { return SendMessage(STM_SETIMAGE, 0, hBitmap); }
};
