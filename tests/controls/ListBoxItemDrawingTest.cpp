// CListBoxItem rows rendered through the framework's owner-draw paint into an
// image and read back by their pixels: numbers, columns, bands, selection,
// separator, focus rectangle, and the device context given back unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "afx/CPen.h"
#include "controls/ListHostDialog.h"
#include "controls/RowProbe.h"
#include "ui/controls/ListBoxItem.h"

using automation::ModalWindow;

namespace {

using CHost = CListHostDialog<CListBoxItem>;

class ListBoxItemDrawingTest : public ::testing::Test {
protected:
    void TearDown() override { automation::ClearModalHandlers(); }

    // Opens the host with rows, sets the highlighting, lets act change the
    // list (the focus is on the button unless act moves it), then paints
    // every visible row into m_image pre-filled with crBack.
    void Paint(const std::vector<std::string>& rows, BOOL bHighlight, const std::function<void(CHost&, ModalWindow&)>& act = {},
               COLORREF crBack = kWhite) {
        CHost dlg;
        automation::PushModalHandler([&](ModalWindow& w) {
            for (const std::string& row : rows) dlg.m_list.AddString(row.c_str());
            dlg.m_list.SetHighlight(bHighlight);
            w.Focus(kButtonId);
            if (act) act(dlg, w);
            m_image = PaintRows(w, dlg.m_list, crBack);
            m_rows.clear();
            for (int i = 0; i < dlg.m_list.GetCount(); ++i) {
                CRect rc;
                dlg.m_list.GetItemRect(i, &rc);
                m_rows.push_back(rc);
            }
            m_nTextOffset = dlg.m_list.m_nTextOffset;
            dlg.EndDialog(IDCANCEL);
        });
        dlg.DoModal();
        ASSERT_TRUE(m_image);
    }

    RowLayout Layout() const { return RowLayout(*m_image, static_cast<int>(m_rows.size())); }
    CRect TextAreaAboveSeparator(int nRow) const {
        CRect t = Layout().TextArea(m_rows[static_cast<size_t>(nRow)]);
        --t.bottom;
        return t;
    }

    // The number of row nRow is text, black, centred in the number column
    // and at the row's text top, drawn whole.
    void ExpectNumber(int nRow, const char* text) const {
        const RowLayout layout = Layout();
        const CRect row = m_rows[static_cast<size_t>(nRow)];
        const TextSample sample = RenderSample(text, kBlack, kSilver, false);
        const CRect ink = InkBounds(*m_image, layout.NumberColumn(row), kSilver);
        const int x = (layout.nNumberWidth - m_image->GetTextExtent(text).cx) / 2;
        EXPECT_EQ(ink.left, x + sample.ink.left) << text;
        EXPECT_EQ(ink.top, layout.TextTop(row) + sample.ink.top) << text;
        ASSERT_EQ(ink.Size(), sample.ink.Size()) << text;
        EXPECT_EQ(CountDifferences(*m_image, ink, *sample.dc, sample.ink.TopLeft()), 0) << text;
    }

    // The text area of row nRow (above its separator) looks exactly like
    // crFill with code at T.left + 2 and name after the code sample and a
    // gap, crText on crFill.
    void ExpectTextArea(int nRow, const char* code, const char* name, COLORREF crText, COLORREF crFill) const {
        const RowLayout layout = Layout();
        const CRect row = m_rows[static_cast<size_t>(nRow)];
        const CRect t = TextAreaAboveSeparator(nRow);
        CImageDC expected(m_image->GetWidth(), m_image->GetHeight());
        expected.FillSolidRect(&t, crFill);
        expected.SetTextColor(crText);
        expected.TextOut(t.left + 2, layout.TextTop(row), code);
        expected.TextOut(t.left + layout.nNameOffset, layout.TextTop(row), name);
        EXPECT_EQ(CountDifferences(*m_image, t, expected, t.TopLeft()), 0)
            << "row " << nRow << " '" << code << "' '" << name << "'";
    }

    std::unique_ptr<CImageDC> m_image;
    std::vector<CRect> m_rows;  // client rectangles of all rows
    int m_nTextOffset = -1;
};

TEST_F(ListBoxItemDrawingTest, NumbersEveryRowIncludingTheBlankEndRow) {
    Paint({"2330 台積電", "2317 鴻海", "1101 台泥", " "}, TRUE);
    EXPECT_EQ(m_nTextOffset, Layout().nNumberWidth);
    ExpectNumber(0, "001");
    ExpectNumber(1, "002");
    ExpectNumber(3, "004");
    ExpectTextArea(3, "", "", kBlack, kWhite);
    const CRect n = Layout().NumberColumn(m_rows[3]);
    EXPECT_EQ(m_image->GetPixel(n.left, n.top), kSilver);
    EXPECT_EQ(m_image->GetPixel(n.right - 1, n.bottom - 1), kSilver);
    EXPECT_EQ(m_image->GetPixel(n.right, n.top), kWhite) << "the text area starts after the number column";
}

// The number band widens to the list's highest number: row 10,000's number
// stays inside it and the code beside it is not run into.
TEST_F(ListBoxItemDrawingTest, HighNumbersStayInsideTheirBand) {
    std::vector<std::string> rows;
    for (int i = 0; i < 10000; ++i) rows.push_back("C" + std::to_string(i) + " N");
    Paint(rows, TRUE, [](CHost& dlg, ModalWindow&) { dlg.m_list.SetTopIndex(9995); });
    ExpectNumber(9998, "9999");
    ExpectNumber(9999, "10000");
    EXPECT_LE(m_image->GetTextExtent("10000  ").cx, Layout().nNumberWidth) << "five digits and the spaces fit the band";
    ExpectTextArea(9999, "C9999", "N", kBlack, kWhite);
    EXPECT_EQ(m_nTextOffset, Layout().nNumberWidth) << "the in-place editor starts where the text area does";
}

// A code longer than its band is cut short of the name column: nothing of it
// shows beside or after the name.
TEST_F(ListBoxItemDrawingTest, ALongCodeIsCutBeforeTheName) {
    const char* code = "TXO01P5800C2WW.TWO";
    Paint({std::string(code) + " A", " "}, TRUE);
    const RowLayout layout = Layout();
    const CRect t = TextAreaAboveSeparator(0);
    CImageDC expected(m_image->GetWidth(), m_image->GetHeight());
    expected.FillSolidRect(&t, kWhite);
    expected.SetTextColor(kBlack);
    const CRect rcCode(t.left + 2, t.top, t.left + layout.nNameOffset - 4, t.bottom);
    expected.ExtTextOut(t.left + 2, layout.TextTop(m_rows[0]), ETO_CLIPPED, &rcCode, code);
    expected.TextOut(t.left + layout.nNameOffset, layout.TextTop(m_rows[0]), "A");
    EXPECT_EQ(CountDifferences(*m_image, t, expected, t.TopLeft()), 0);
    const CRect rcGap(t.left + layout.nNameOffset - 4, t.top, t.left + layout.nNameOffset, t.bottom);
    EXPECT_EQ(CountPixels(*m_image, rcGap, kWhite), rcGap.Width() * rcGap.Height()) << "a gap parts code and name";
}

struct ColumnCase {
    const char* name;
    const char* text;
    const char* code;      // expected at T.left + 2 (a subtitle's caption)
    const char* nameText;  // expected at T.left + code sample width
    COLORREF crFill;
    friend void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }
};

class ListBoxItemColumnTest : public ListBoxItemDrawingTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(ListBoxItemColumnTest, SplitsTheTextIntoColumns) {
    const ColumnCase& c = GetParam();
    Paint({"9999 first", c.text, " "}, TRUE);
    ExpectTextArea(1, c.code, c.nameText, kBlack, c.crFill);
    const CRect t = TextAreaAboveSeparator(1);
    EXPECT_EQ(m_image->GetPixel(t.right - 1, t.top), c.crFill);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ListBoxItemColumnTest,
    ::testing::Values(ColumnCase{"code_and_two_word_name", "2330 台積電 公司", "2330", "台積電 公司", kWhite},
                      ColumnCase{"no_space_is_all_name", "台積電", "", "台積電", kWhite},
                      ColumnCase{"the_longest_option_code_shows_whole", "TXO01P5800.TW 台指", "TXO01P5800.TW", "台指", kWhite},
                      ColumnCase{"subtitle_caption_on_band", "上市:類股 A", "上市", "", kSubtitleBand},
                      ColumnCase{"colon_wins_over_space", "2330 台積電:x", "2330 台積電", "", kSubtitleBand}),
    [](const ::testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.name); });

// Selects row 1 with a click (the list takes the focus), then puts the focus
// on the button unless bKeepFocus.
std::function<void(CHost&, ModalWindow&)> SelectRowOne(bool bKeepFocus) {
    return [bKeepFocus](CHost&, ModalWindow& w) {
        w.SelectRow(kListId, 1);
        if (!bKeepFocus) w.Focus(kButtonId);
    };
}

TEST_F(ListBoxItemDrawingTest, SelectedRowTakesTheHighlightColoursWithHighlightingOn) {
    Paint({"2330 台積電", "2317 鴻海", "上市:", " "}, TRUE, SelectRowOne(false));
    ExpectTextArea(1, "2317", "鴻海", kWhite, kHighlight);
    ExpectTextArea(0, "2330", "台積電", kBlack, kWhite);
    ExpectTextArea(2, "上市", "", kBlack, kSubtitleBand);

    Paint({"2330 台積電", "上市:", " "}, TRUE, SelectRowOne(false));
    ExpectTextArea(1, "上市", "", kWhite, kHighlight);  // a selected subtitle row is highlighted too
}

TEST_F(ListBoxItemDrawingTest, HighlightingOffShowsNeitherSelectionNorFocus) {
    const std::vector<std::string> rows = {"2330 台積電", "2317 鴻海", "上市:", " "};
    Paint(rows, FALSE, SelectRowOne(true), kGreen);
    const std::unique_ptr<CImageDC> selected = std::move(m_image);
    Paint(rows, FALSE, {}, kGreen);
    EXPECT_EQ(CountDifferences(*selected, CRect(0, 0, m_image->GetWidth(), m_image->GetHeight()), *m_image, CPoint(0, 0)), 0);

    // Symbol rows keep the device context's colours and fill nothing; the
    // subtitle row still lies on its band.
    const CRect t = TextAreaAboveSeparator(1);
    EXPECT_EQ(m_image->GetPixel(t.right - 1, t.top), kGreen);
    EXPECT_EQ(InkBounds(*m_image, t, kGreen).top, Layout().TextTop(m_rows[1])) << "text cells are opaque in the DC's background";
    EXPECT_EQ(m_image->GetPixel(t.right - 1, TextAreaAboveSeparator(2).top), kSubtitleBand);
}

TEST_F(ListBoxItemDrawingTest, SeparatorRunsUnderTheTextAreaOnly) {
    Paint({"2330 台積電", " "}, TRUE);
    const CRect row = m_rows[0];
    const CRect t = Layout().TextArea(row);
    EXPECT_EQ(CountPixels(*m_image, CRect(t.left, row.bottom - 1, t.right, row.bottom), kSeparator), t.Width());
    EXPECT_EQ(m_image->GetPixel(t.left - 1, row.bottom - 1), kSilver);
    EXPECT_EQ(m_image->GetPixel(t.right - 1, row.bottom - 2), kWhite);
    EXPECT_EQ(CountPixels(*m_image, CRect(0, row.bottom - 1, t.left, row.bottom), kSilver), t.left);
}

TEST_F(ListBoxItemDrawingTest, FocusedRowGetsAFocusRectangleAroundTheTextArea) {
    const std::vector<std::string> rows = {"2330 台積電", "2317 鴻海", " "};
    Paint(rows, TRUE, SelectRowOne(false));
    const std::unique_ptr<CImageDC> unfocused = std::move(m_image);
    Paint(rows, TRUE, SelectRowOne(true));

    const CRect t = Layout().TextArea(m_rows[1]);
    CRect inner = t;
    inner.DeflateRect(1, 1);
    int nOutline = 0, nChanged = 0, nChangedInside = 0;
    for (int y = 0; y < m_image->GetHeight(); ++y) {
        for (int x = 0; x < m_image->GetWidth(); ++x) {
            const bool bChanged = m_image->GetPixel(x, y) != unfocused->GetPixel(x, y);
            const bool bOnOutline = t.PtInRect(CPoint(x, y)) && !inner.PtInRect(CPoint(x, y));
            nOutline += bOnOutline ? 1 : 0;
            nChanged += bChanged ? 1 : 0;
            nChangedInside += (bChanged && !bOnOutline) ? 1 : 0;
        }
    }
    EXPECT_EQ(nChangedInside, 0);
    EXPECT_EQ(nChanged, (nOutline + 1) / 2) << "every other outline pixel is inverted";
    EXPECT_EQ(m_image->GetPixel(t.left, t.top), kHighlight ^ 0xFFFFFF);
}

TEST_F(ListBoxItemDrawingTest, GivesTheDeviceContextBackAndSkipsTheEmptyListFocus) {
    CHost dlg;
    automation::PushModalHandler([&](ModalWindow&) {
        dlg.m_list.AddString("2330 台積電");
        dlg.m_list.SetHighlight(TRUE);
        CImageDC dc(200, 40);
        CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
        CPen* pStock = dc.SelectObject(&pen);
        dc.SetTextColor(RGB(1, 2, 3));
        dc.SetBkColor(RGB(4, 5, 6));
        dc.SetBkMode(TRANSPARENT);

        DRAWITEMSTRUCT dis{ODT_LISTBOX,       kListId, static_cast<UINT>(-1), ODA_FOCUS, ODS_FOCUS,
                           dlg.m_list.m_hWnd, dc,      {0, 0, 200, 20},       0};
        dlg.m_list.DrawItem(&dis);
        EXPECT_TRUE(InkBounds(dc, CRect(0, 0, 200, 40), kWhite).IsRectEmpty()) << "item -1 draws nothing";
        EXPECT_EQ(dlg.m_list.m_nTextOffset, 0);

        dis.itemID = 0;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = ODS_SELECTED | ODS_FOCUS;
        dlg.m_list.DrawItem(&dis);
        EXPECT_EQ(dc.GetPixel(RowLayout(dc).nNumberWidth, 0), kHighlight ^ 0xFFFFFF) << "the row was drawn, focused";
        EXPECT_EQ(dc.SelectObject(pStock), &pen);
        EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
        EXPECT_EQ(dc.GetBkColor(), RGB(4, 5, 6));
        EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
        dlg.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
}

}  // namespace
