// CListRowPainter: the drawing that every numbered list row shares. It borrows
// the row's device context, lays the row out (number column N on the left,
// text area T beside it), draws the number column, the separator under T and
// the focus rectangle, and on destruction gives the device context back with
// the pen, colours and background mode it came with (fills use brushes of
// their own that are never selected), so no row depends on the rows drawn
// before it. The list classes draw only their text areas in between.
#pragma once

#include "afx/CDC.h"
#include "afx/CListBox.h"
#include "afx/CPen.h"
#include "afx/CString.h"
#include "afx/Geometry.h"

class CListRowPainter {
public:
    // Number band, separator and subtitle band colours.
    static constexpr COLORREF kNumberBand = RGB(192, 192, 192);
    static constexpr COLORREF kSeparator = RGB(200, 200, 200);
    static constexpr COLORREF kSubtitleBand = RGB(185, 229, 251);
    // The text whose width is the number column's (wider when the list's
    // highest number with two spaces is).
    static constexpr const char* kNumberSample = "100  ";

    // lpDIS must describe a row (itemID >= 0) of list.
    CListRowPainter(const CListBox& list, const DRAWITEMSTRUCT* lpDIS);
    ~CListRowPainter();
    CListRowPainter(const CListRowPainter&) = delete;
    CListRowPainter& operator=(const CListRowPainter&) = delete;

    CDC& DC() { return m_dc; }
    int NumberWidth() const { return m_rcNumber.Width(); }
    const CRect& TextArea() const { return m_rcText; }
    const CString& Text() const { return m_strText; }
    BOOL IsSelected() const { return m_bSelected; }
    COLORREF WindowColor() const { return m_crWindow; }
    COLORREF WindowTextColor() const { return m_crWindowText; }
    COLORREF HighlightColor() const { return m_crHighlight; }
    // The top at which a text is placed to sit centred in rect.
    int TextTop(const CRect& rect) const { return rect.top + (rect.Height() - m_nCharHeight) / 2; }

    // Fills rect with a brush of colour cr, created for this fill only.
    void Fill(const CRect& rect, COLORREF cr);
    // Sets the colours of the texts that follow, drawn on an opaque background.
    void SetTextColors(COLORREF crText, COLORREF crBack);
    // Draws text left-aligned at (x, y), not clipped.
    void DrawTextAt(int x, int y, const CString& text);
    // Draws text left-aligned at (x, y), cut at the edges of rcClip.
    void DrawTextClipped(int x, int y, const CRect& rcClip, const CString& text);
    // Steps after the text area: the number column, the separator and, with
    // highlighting on, the focus rectangle of a focused row.
    void FinishRow(BOOL bHighlight);

private:
    CDC m_dc;                  // the row's device context, borrowed (attached, detached at the end)
    int m_nItem = 0;           // the row drawn
    CRect m_rcNumber;          // N: the number column
    CRect m_rcText;            // T: the text area
    CString m_strText;         // the list's text of the row
    BOOL m_bSelected = FALSE;  // ODS_SELECTED in the item state
    BOOL m_bFocus = FALSE;     // ODS_FOCUS in the item state
    COLORREF m_crWindow = 0;   // system colours, read for every row
    COLORREF m_crWindowText = 0;
    COLORREF m_crHighlight = 0;
    int m_nCharHeight = 0;  // the font's character height (tmHeight)
    CPen m_penSeparator;    // the separator's pen, selected for the row
    // What the device context had on entry, given back on destruction.
    CPen* m_pOldPen = nullptr;
    COLORREF m_crOldText = 0;
    COLORREF m_crOldBack = 0;
    int m_nOldBkMode = 0;
};
