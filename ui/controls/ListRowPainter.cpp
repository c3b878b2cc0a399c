/*
 * One painter serves one row: the constructor saves the device context's state, splits the row
 * into number and text columns and reads its text, then the caller draws the text area, and
 * FinishRow adds the rest. The destructor undoes the changes to the context, so a painter must not
 * outlive the draw request.
 */
#include "ui/controls/ListRowPainter.h"

#include <algorithm>
#include <string>

#include "afx/CBrush.h"

CListRowPainter::CListRowPainter(const CListBox& list, const DRAWITEMSTRUCT* lpDIS)
    : m_nItem(static_cast<int>(lpDIS->itemID)), m_penSeparator(PS_SOLID, 1, kSeparator) {
    m_dc.Attach(lpDIS->hDC);
    m_crOldText = m_dc.GetTextColor();
    m_crOldBack = m_dc.GetBkColor();
    m_nOldBkMode = m_dc.GetBkMode();
    m_pOldPen = m_dc.SelectObject(&m_penSeparator);

    const CRect row(lpDIS->rcItem);
    // The band is as wide as the sample, or as the list's highest number
    // with the sample's spaces, so that no number runs into the text area.
    const CString strHighest = CString(std::to_string(std::max(list.GetCount(), 0)).c_str()) + "  ";
    // With 12 rows "12  " is narrower than "100  " and the sample decides; with 1000 rows "1000  "
    // decides.
    const int nNumberWidth = std::max(m_dc.GetTextExtent(kNumberSample).cx, m_dc.GetTextExtent(strHighest).cx);
    m_rcNumber.SetRect(row.left, row.top, row.left + nNumberWidth, row.bottom);
    m_rcText.SetRect(row.left + nNumberWidth, row.top, row.right, row.bottom);

    m_crWindow = GetSysColor(COLOR_WINDOW);
    m_crWindowText = GetSysColor(COLOR_WINDOWTEXT);
    m_crHighlight = GetSysColor(COLOR_HIGHLIGHT);
    m_bSelected = (lpDIS->itemState & ODS_SELECTED) ? TRUE : FALSE;
    m_bFocus = (lpDIS->itemState & ODS_FOCUS) ? TRUE : FALSE;
    list.GetText(m_nItem, m_strText);
    TEXTMETRIC tm{};
    m_dc.GetTextMetrics(&tm);
    m_nCharHeight = tm.tmHeight;
}

CListRowPainter::~CListRowPainter() {
    // The old pen goes back before m_penSeparator is destroyed, as a pen must not be deleted while
    // selected.
    if (m_pOldPen) m_dc.SelectObject(m_pOldPen);
    m_dc.SetTextColor(m_crOldText);
    m_dc.SetBkColor(m_crOldBack);
    m_dc.SetBkMode(m_nOldBkMode);
    // Without this, m_dc's destructor would delete a device context that belongs to the caller.
    m_dc.Detach();
}

void CListRowPainter::Fill(const CRect& rect, COLORREF cr) {
    CBrush brush(cr);
    m_dc.FillRect(&rect, &brush);
}

void CListRowPainter::SetTextColors(COLORREF crText, COLORREF crBack) {
    m_dc.SetTextColor(crText);
    m_dc.SetBkColor(crBack);
}

void CListRowPainter::DrawTextAt(int x, int y, const CString& text) {
    m_dc.SetBkMode(OPAQUE);
    m_dc.TextOut(x, y, text);
}

void CListRowPainter::DrawTextClipped(int x, int y, const CRect& rcClip, const CString& text) {
    m_dc.SetBkMode(OPAQUE);
    m_dc.ExtTextOut(x, y, ETO_CLIPPED, &rcClip, text);
}

void CListRowPainter::FinishRow(BOOL bHighlight) {
    Fill(m_rcNumber, kNumberBand);
    // Lets the band just filled show behind the digits.
    m_dc.SetBkMode(TRANSPARENT);
    m_dc.SetTextColor(RGB(0, 0, 0));
    CString strNumber;
    // Row 0 reads "001"; row 999 reads "1000", as the width is a minimum.
    strNumber.Format("%03d", m_nItem + 1);
    CRect rcNumber = m_rcNumber;
    rcNumber.top = TextTop(m_rcNumber);
    m_dc.DrawText(strNumber, &rcNumber, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);

    // bottom lies just outside the rectangle, so the row's last pixel line is bottom - 1.
    m_dc.MoveTo(m_rcText.left, m_rcText.bottom - 1);
    m_dc.LineTo(m_rcText.right, m_rcText.bottom - 1);

    if (m_bFocus && bHighlight) m_dc.DrawFocusRect(&m_rcText);
}
