// A device context: GDI-style drawing (colours, background mode, text,
// rectangles, lines, focus rectangles, images) on a cairo surface with pango
// text. The drawing state lives in the HDC, so several CDC objects attached
// to the same handle share it, as they do on Windows.
#pragma once

#include <string_view>

#include "afx/CString.h"
#include "afx/Gdi.h"
#include "afx/Geometry.h"

typedef struct _cairo cairo_t;

class CBitmap;
class CBrush;
class CFont;
class CPen;

// Creates a device context drawing on cr (which it references until
// AfxDeleteDC). The backends make one per paint; tests use CImageDC. Shapes
// are drawn without antialiasing, so cr's antialias setting is switched off.
HDC AfxCreateDC(cairo_t* cr);
void AfxDeleteDC(HDC hDC);

class CDC {
public:
    CDC() = default;
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Borrowing a handle: Attach does not take ownership; Detach gives it back.
    BOOL Attach(HDC hDC);
    HDC Detach();
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    // A CDC object standing for hDC, owned by the handle itself.
    static CDC* FromHandle(HDC hDC);

    // State.
    COLORREF SetTextColor(COLORREF crColor);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF crColor);
    COLORREF GetBkColor() const;
    int SetBkMode(int nBkMode);
    int GetBkMode() const;
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    int SaveDC();
    BOOL RestoreDC(int nSavedDC);

    // Text. The point of TextOut is the top left corner of the text cell.
    BOOL TextOut(int x, int y, const CString& str);
    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str);
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount);
    // Returns the height of the text drawn (or measured with DT_CALCRECT).
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
    int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
    CSize GetTextExtent(const CString& str) const;
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const;

    // Areas and lines.
    void FillSolidRect(LPCRECT lpRect, COLORREF crColor);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor);
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT lpRect);
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    // Inverts every other pixel of the rectangle's outline: a second call
    // with the same rectangle restores what was there.
    void DrawFocusRect(LPCRECT lpRect);
    COLORREF SetPixel(int x, int y, COLORREF crColor);
    // The colour of a pixel of an image surface; CLR_INVALID elsewhere.
    COLORREF GetPixel(int x, int y) const;

    // Image nImage of a horizontal strip of cx-by-cy images, at (x, y), with
    // the pixels of crTransparent left out. FALSE when the strip has no such
    // image.
    BOOL DrawTransparentImage(int x, int y, const CBitmap& strip, int nImage, int cx, int cy, COLORREF crTransparent);

protected:
    // Takes ownership of hDC (for derived classes that create their handle).
    void AttachOwned(HDC hDC);

private:
    void DrawTextRun(int x, int y, std::string_view text, LPCRECT lpClip, bool fillCell);

    HDC m_hDC = nullptr;
    BOOL m_bOwnsDC = FALSE;  // the handle was created for this object and dies with it
};
