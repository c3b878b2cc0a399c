// A solid brush: the colour areas and rectangle interiors are filled with.
#pragma once

#include "afx/Gdi.h"

class CBrush {
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }

    BOOL CreateSolidBrush(COLORREF crColor) {
        m_crColor = crColor;
        m_bNull = FALSE;
        m_bCreated = TRUE;
        return TRUE;
    }
    BOOL CreateSysColorBrush(int nIndex) { return CreateSolidBrush(GetSysColor(nIndex)); }
    // The brush that paints nothing (rectangle frames without a fill).
    BOOL CreateNullBrush() {
        m_bNull = TRUE;
        m_bCreated = TRUE;
        return TRUE;
    }
    BOOL DeleteObject() {
        m_bCreated = FALSE;
        return TRUE;
    }
    BOOL IsCreated() const { return m_bCreated; }

    BOOL IsNull() const { return m_bNull; }
    COLORREF GetColor() const { return m_crColor; }

private:
    COLORREF m_crColor = RGB(255, 255, 255);
    BOOL m_bNull = FALSE;     // paints nothing
    BOOL m_bCreated = FALSE;  // created and not yet deleted
};
