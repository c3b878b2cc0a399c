/*
 * Draws the row's text in colours chosen by highlighting and selection; with highlighting off, a
 * selected row looks like the others.
 */
#include "ui/controls/ListBoxItem2.h"

#include "ui/controls/ListRowPainter.h"

namespace {

// How far right of the text area's left edge the text starts.
constexpr int kTextIndent = 10;

}  // namespace

void CListBoxItem2::DrawTextArea(CListRowPainter& row) const {
    const CRect& rcText = row.TextArea();
    if (!m_bHighlight) {
        // Nothing is filled here; the opaque text background covers just the characters' own
        // cells.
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
