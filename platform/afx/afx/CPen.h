// A pen: the style, width and colour lines and rectangle frames are drawn with.
#pragma once

#include "afx/Gdi.h"

class CPen {
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }

    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
        m_nStyle = nPenStyle;
        m_nWidth = nWidth < 1 ? 1 : nWidth;
        m_crColor = crColor;
        m_bCreated = TRUE;
        return TRUE;
    }
    BOOL DeleteObject() {
        m_bCreated = FALSE;
        return TRUE;
    }
    BOOL IsCreated() const { return m_bCreated; }

    int GetStyle() const { return m_nStyle; }
    int GetWidth() const { return m_nWidth; }
    COLORREF GetColor() const { return m_crColor; }

private:
    int m_nStyle = PS_SOLID;
    int m_nWidth = 1;
    COLORREF m_crColor = RGB(0, 0, 0);
    BOOL m_bCreated = FALSE;  // CreatePen was called and DeleteObject was not
};
