// CListBoxItem2 rows: the number column shared with CListBoxItem, the whole
// text at T.left + 10, and its colours with and without highlighting.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "controls/ListHostDialog.h"
#include "controls/RowProbe.h"
#include "ui/controls/ListBoxItem2.h"

using automation::ModalWindow;

namespace {

using CHost = CListHostDialog<CListBoxItem2>;

// One combination of highlighting and selection with the three colours it should give. The cells
// behind the text and the rest of the area are separate because, with highlighting off, only the
// cells are painted.
struct Item2Case {
    const char* name;
    BOOL bHighlight;
    bool bSelect;  // click row 1, then focus the button
    COLORREF crText;
    COLORREF crTextBack;  // the background of the text's cells
    COLORREF crArea;      // the text area away from the text
    friend void PrintTo(const Item2Case& c, std::ostream* os) { *os << c.name; }
};

class ListBoxItem2DrawingTest : public ::testing::TestWithParam<Item2Case> {
protected:
    void TearDown() override { automation::ClearModalHandlers(); }
};

TEST_P(ListBoxItem2DrawingTest, DrawsTheWholeTextInOnePiece) {
    const Item2Case& c = GetParam();
    const char* const kText = "開盤價:2330 x";  // a colon makes no subtitle here
    CHost dlg;
    // Declared outside the handler because the pixels are compared after the dialog has closed.
    std::unique_ptr<CImageDC> image;
    CRect row, rowEnd;
    automation::PushModalHandler([&](ModalWindow& w) {
        for (const char* text : {"收盤價", kText, " "}) dlg.m_list.AddString(text);
        dlg.m_list.SetHighlight(c.bHighlight);
        if (c.bSelect) w.SelectRow(kListId, 1);
        // Moves the focus off the list after the click, so the selected row is compared without
        // the list being focused.
        w.Focus(kButtonId);
        // Green is the colour the image starts with, so any green left in a row marks pixels the
        // drawing did not touch.
        image = PaintRows(w, dlg.m_list, kGreen);
        dlg.m_list.GetItemRect(1, &row);
        dlg.m_list.GetItemRect(2, &rowEnd);
        EXPECT_EQ(dlg.m_list.m_nTextOffset, RowLayout(*image).nNumberWidth);
        dlg.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    // Stays empty if the handler did not run; the layout below dereferences it.
    ASSERT_TRUE(image);

    const RowLayout layout(*image);
    CRect t = layout.TextArea(row);
    --t.bottom;  // above the separator
    // Same size as the painted image, so one rectangle and one origin serve both in the
    // comparison.
    CImageDC expected(image->GetWidth(), image->GetHeight());
    // The area is filled first and the text drawn over it with its own background: in the cases
    // without highlighting that gives white cells on green.
    expected.FillSolidRect(&t, c.crArea);
    expected.SetBkColor(c.crTextBack);
    expected.SetTextColor(c.crText);
    expected.TextOut(t.left + 10, layout.TextTop(row), kText);
    EXPECT_EQ(CountDifferences(*image, t, expected, t.TopLeft()), 0);
    // The line left out of the comparison above, at the bottom of the row.
    EXPECT_EQ(image->GetPixel(t.left, row.bottom - 1), kSeparator);

    // Row 2 is the blank end row, numbered like the others.
    const TextSample sample = RenderSample("003", kBlack, kSilver, false);
    const CRect ink = InkBounds(*image, layout.NumberColumn(rowEnd), kSilver);
    // Sizes are compared first, because the pixel comparison lays one ink rectangle over the
    // other.
    ASSERT_EQ(ink.Size(), sample.ink.Size());
    EXPECT_EQ(CountDifferences(*image, ink, *sample.dc, sample.ink.TopLeft()), 0);
}

// The two cases without highlighting share their colours: a selection must not show there. With it
// on, the whole area is filled, white or in the highlight colour.
INSTANTIATE_TEST_SUITE_P(Colours, ListBoxItem2DrawingTest,
                         ::testing::Values(Item2Case{"off_no_fill_window_colours", FALSE, false, kBlack, kWhite, kGreen},
                                           Item2Case{"off_selected_looks_the_same", FALSE, true, kBlack, kWhite, kGreen},
                                           Item2Case{"on_unselected_window_fill", TRUE, false, kBlack, kWhite, kWhite},
                                           Item2Case{"on_selected_highlight", TRUE, true, kWhite, kHighlight, kHighlight}),
                         [](const ::testing::TestParamInfo<Item2Case>& info) { return std::string(info.param.name); });

TEST(ListBoxItem2ScrollTest, ScrollingTakesTheFocusFirst) {
    CHost dlg;
    automation::PushModalHandler([&](ModalWindow& w) {
        for (int i = 0; i < 30; ++i) dlg.m_list.AddString(("欄位 " + std::to_string(i)).c_str());
        // The focus starts on the button, so finding it on the list afterwards is the effect of
        // the scroll.
        w.Focus(kButtonId);
        w.Scroll(kListId, 3);
        EXPECT_EQ(w.FocusId(), kListId);
        EXPECT_EQ(dlg.m_list.GetTopIndex(), 3);
        dlg.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
}

}  // namespace
