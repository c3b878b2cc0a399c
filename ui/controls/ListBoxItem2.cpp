#include "ui/controls/ListBoxItem2.h"

#include "ui/controls/ListRowPainter.h"

namespace {

// How far right of the text area's left edge the text starts.
constexpr int kTextIndent = 10;

}  // namespace

BEGIN_MESSAGE_MAP(CListBoxItem2, CListBox)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

void CListBoxItem2::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    if (static_cast<int>(lpDrawItemStruct->itemID) < 0) return;  // an empty list drawing its focus
    CListRowPainter row(*this, lpDrawItemStruct);
    m_nTextOffset = row.NumberWidth();
    DrawTextArea(row);
    row.FinishRow(m_bHighlight);
}

void CListBoxItem2::DrawTextArea(CListRowPainter& row) const {
    const CRect& rcText = row.TextArea();
    if (!m_bHighlight) {
        row.SetTextColors(row.WindowTextColor(), row.WindowColor());
    } else if (row.IsSelected()) {
        row.Fill(rcText, row.HighlightColor());
        row.SetTextColors(row.WindowColor(), row.HighlightColor());
    } else {
        row.Fill(rcText, row.WindowColor());
        row.SetTextColors(row.WindowTextColor(), row.WindowColor());
    }
    row.DrawTextAt(rcText.left + kTextIndent, row.TextTop(rcText), row.Text());
}

void CListBoxItem2::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    SetFocus();
    CListBox::OnVScroll(nSBCode, nPos, pScrollBar);
}
