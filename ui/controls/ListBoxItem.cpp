#include "ui/controls/ListBoxItem.h"

#include "ui/controls/ListRowPainter.h"

namespace {

// The sample of a long option code whose width places the name column.
constexpr const char* kCodeSample = "TXO01P5800.TW";
// The code's indent, and the gap that parts it from the name column: the
// sample fits whole, a longer code is cut at the gap.
constexpr int kCodeIndent = 2;
constexpr int kColumnGap = 4;

// A row's text in columns: a subtitle's caption, or a code and a name.
struct RowColumns {
    BOOL bSubtitle = FALSE;
    CString strCaption;  // subtitle rows: the text before the first ":"
    CString strCode;     // symbol rows: the text before the first space
    CString strName;     // symbol rows: the text after it (all of it without a space)
};

RowColumns SplitRowText(const CString& text) {
    RowColumns columns;
    if (const int nColon = text.Find(':'); nColon >= 0) {
        columns.bSubtitle = TRUE;
        columns.strCaption = text.Left(nColon);
    } else if (const int nSpace = text.Find(' '); nSpace >= 0) {
        columns.strCode = text.Left(nSpace);
        columns.strName = text.Mid(nSpace + 1);
    } else {
        columns.strName = text;
    }
    return columns;
}

}  // namespace

void CListBoxItem::DrawTextArea(CListRowPainter& row) const {
    const CRect& rcText = row.TextArea();
    const int nCodeWidth = row.DC().GetTextExtent(kCodeSample).cx;
    const int x1 = rcText.left + kCodeIndent;
    const int x2 = x1 + nCodeWidth + kColumnGap;
    const int y = row.TextTop(rcText);
    const RowColumns columns = SplitRowText(row.Text());

    if (!m_bHighlight) {
        if (columns.bSubtitle) {
            row.Fill(rcText, CListRowPainter::kSubtitleBand);
            row.DC().SetBkColor(CListRowPainter::kSubtitleBand);
        }
    } else if (row.IsSelected()) {
        row.Fill(rcText, row.HighlightColor());
        row.SetTextColors(row.WindowColor(), row.HighlightColor());
    } else if (columns.bSubtitle) {
        row.Fill(rcText, CListRowPainter::kSubtitleBand);
        row.SetTextColors(row.WindowTextColor(), CListRowPainter::kSubtitleBand);
    } else {
        row.Fill(rcText, row.WindowColor());
        row.SetTextColors(row.WindowTextColor(), row.WindowColor());
    }

    if (columns.bSubtitle) {
        row.DrawTextAt(x1, y, columns.strCaption);
    } else {
        row.DrawTextClipped(x1, y, CRect(x1, rcText.top, x2 - kColumnGap, rcText.bottom), columns.strCode);
        row.DrawTextAt(x2, y, columns.strName);
    }
}
