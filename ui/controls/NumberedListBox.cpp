/*
 * Each DrawItem call builds a painter, lets the derived class draw the text area, then finishes
 * the row; the painter's destructor restores the device context when the call returns.
 */
#include "ui/controls/NumberedListBox.h"

#include "ui/controls/ListRowPainter.h"

BEGIN_MESSAGE_MAP(CNumberedListBox, CListBox)
ON_WM_VSCROLL()
END_MESSAGE_MAP()

void CNumberedListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    if (static_cast<int>(lpDrawItemStruct->itemID) < 0) return;  // an empty list drawing its focus
    CListRowPainter row(*this, lpDrawItemStruct);
    m_nTextOffset = row.NumberWidth();
    DrawTextArea(row);
    row.FinishRow(m_bHighlight);
}

void CNumberedListBox::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    SetFocus();
    CListBox::OnVScroll(nSBCode, nPos, pScrollBar);
}
