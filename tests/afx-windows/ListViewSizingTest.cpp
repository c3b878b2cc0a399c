// List view column auto-sizing: LVSCW_AUTOSIZE fits the items,
// LVSCW_AUTOSIZE_USEHEADER fits items and header, and on the last column
// fills what the other columns leave of the client width.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogDialog.h"
#include "afx/Automation.h"
#include "afx/CListCtrl.h"
#include "afx/DDX.h"
#include "afx/TextMeasure.h"
#include "afx/UserInput.h"
#include "afx/WindowStyles.h"

using automation::Key;
using automation::ModalWindow;

namespace {

constexpr int kList = 501;
constexpr int kCharWidth = 7;  // every byte of text is this wide here

int FixedWidth(HWND, LPCTSTR lpszText) { return kCharWidth * static_cast<int>(std::char_traits<char>::length(lpszText)); }

DialogTemplate ListTemplate() {
    DialogTemplate tmpl = MakeTemplate(940, 400, 200);
    AddItem(tmpl, kList, WC_LISTVIEW, LVS_REPORT | WS_TABSTOP, "", 5, 5, 300, 100);
    return tmpl;
}

// Columns "Code" / "A much longer name" / "X", two rows of text, the control
// 500 pixels wide.
class CSizingDialog : public CLogDialog {
public:
    CSizingDialog() : CLogDialog(ListTemplate()) {}
    CListCtrl m_list;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kList, m_list); }
    BOOL OnInitDialog() override {
        CLogDialog::OnInitDialog();
        m_list.MoveWindow(0, 0, 500, 200);
        m_list.InsertColumn(0, "Code", LVCFMT_LEFT, 50);
        m_list.InsertColumn(1, "A much longer name", LVCFMT_LEFT, 50);
        m_list.InsertColumn(2, "X", LVCFMT_LEFT, 50);
        const char* rows[][3] = {{"2330", "short", "wide cell text"}, {"123456789", "mid", ""}};
        for (int r = 0; r < 2; ++r) {
            m_list.InsertItem(r, rows[r][0]);
            m_list.SetItemText(r, 1, rows[r][1]);
            m_list.SetItemText(r, 2, rows[r][2]);
        }
        return TRUE;
    }
};

class ListViewSizingTest : public ::testing::Test {
protected:
    void SetUp() override { m_pfnPrevious = AfxSetTextWidthFunction(&FixedWidth); }
    void TearDown() override {
        AfxSetTextWidthFunction(m_pfnPrevious);
        automation::ClearModalHandlers();
    }
    AfxTextWidthFunction m_pfnPrevious = nullptr;
};

// An expected width: a fixed number of pixels, or a text of nChars fitted
// with the padding auto-sizing adds.
struct Width {
    int nPixels;
    int nChars;
};
constexpr Width Px(int n) { return {n, -1}; }
constexpr Width Fit(int nChars) { return {0, nChars}; }

// Widths set in order, then the widths read back.
struct SizingCase {
    const char* name;
    std::vector<std::pair<int, int>> sets;  // (column, width)
    Width expected[3];
};

const SizingCase kCases[] = {
    {"AutoSizeFitsTheItemsNotTheHeader", {{1, LVSCW_AUTOSIZE}}, {Px(50), Fit(5), Px(50)}},
    {"AutoSizeUseHeaderFitsTheHeader", {{1, LVSCW_AUTOSIZE_USEHEADER}}, {Px(50), Fit(18), Px(50)}},
    {"AutoSizeUseHeaderFitsWiderItems", {{0, LVSCW_AUTOSIZE_USEHEADER}}, {Fit(9), Px(50), Px(50)}},
    {"LastColumnFillsTheRest", {{0, 200}, {1, 100}, {2, LVSCW_AUTOSIZE_USEHEADER}}, {Px(200), Px(100), Px(200)}},
    {"LastColumnKeepsItsTextWhenTheRestIsShort",
     {{0, 300}, {1, 150}, {2, LVSCW_AUTOSIZE_USEHEADER}},
     {Px(300), Px(150), Fit(14)}},
    {"LastColumnAutoSizeDoesNotFill", {{0, 200}, {1, 100}, {2, LVSCW_AUTOSIZE}}, {Px(200), Px(100), Fit(14)}},
    {"PlainWidths", {{0, 10}, {2, 0}}, {Px(10), Px(50), Px(0)}},
};

class ListViewSizingCaseTest : public ListViewSizingTest, public ::testing::WithParamInterface<SizingCase> {};

TEST_P(ListViewSizingCaseTest, ColumnWidths) {
    const SizingCase& c = GetParam();
    CSizingDialog dlg;
    automation::PushModalHandler([&](ModalWindow& w) {
        RECT rc;
        dlg.m_list.GetClientRect(&rc);
        ASSERT_EQ(rc.right, 500) << "no frame narrows the client area";
        // The padding is what auto-sizing adds to an empty column's text.
        dlg.m_list.InsertColumn(3, "", LVCFMT_LEFT, 50);
        ASSERT_TRUE(dlg.m_list.SetColumnWidth(3, LVSCW_AUTOSIZE));
        const int nPadding = dlg.m_list.GetColumnWidth(3);
        EXPECT_GT(nPadding, 0);
        dlg.m_list.DeleteColumn(3);
        for (auto [nCol, cx] : c.sets) EXPECT_TRUE(dlg.m_list.SetColumnWidth(nCol, cx));
        for (int i = 0; i < 3; ++i) {
            const Width& e = c.expected[i];
            const int expected = e.nChars >= 0 ? kCharWidth * e.nChars + nPadding : e.nPixels;
            EXPECT_EQ(dlg.m_list.GetColumnWidth(i), expected) << "column " << i;
            EXPECT_EQ(w.Control(kList).columnWidths.at(static_cast<size_t>(i)), expected);
        }
        w.PressKey(Key::Escape);
    });
    dlg.DoModal();
}

INSTANTIATE_TEST_SUITE_P(ListView, ListViewSizingCaseTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Widths where "AV" kerns: each such pair is 2 pixels narrower than its two
// letters apart.
int KernedWidth(HWND, LPCTSTR lpszText) {
    const std::string text(lpszText);
    int width = kCharWidth * static_cast<int>(text.size());
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text.compare(i, 2, "AV") == 0) width -= 2;
    return width;
}

// Many rows: a text that its letters make look widest but that kerns
// narrower does not decide the width; the whole texts do.
TEST_F(ListViewSizingTest, AutoSizeMeasuresTheWidestTextsWhole) {
    AfxSetTextWidthFunction(&KernedWidth);
    CSizingDialog dlg;
    automation::PushModalHandler([&](ModalWindow& w) {
        dlg.m_list.InsertColumn(3, "", LVCFMT_LEFT, 50);
        ASSERT_TRUE(dlg.m_list.SetColumnWidth(3, LVSCW_AUTOSIZE));
        const int nPadding = dlg.m_list.GetColumnWidth(3);
        dlg.m_list.DeleteAllItems();
        for (int i = 0; i < 200; ++i) dlg.m_list.InsertItem(i, i == 150 ? "AVAVAVAV" : i == 60 ? "BBBBBBB" : "WWWW");
        ASSERT_TRUE(dlg.m_list.SetColumnWidth(0, LVSCW_AUTOSIZE));
        EXPECT_EQ(dlg.m_list.GetColumnWidth(0), KernedWidth(nullptr, "BBBBBBB") + nPadding);
        dlg.m_list.SetItemText(60, 0, "WW");
        ASSERT_TRUE(dlg.m_list.SetColumnWidth(0, LVSCW_AUTOSIZE));
        EXPECT_EQ(dlg.m_list.GetColumnWidth(0), KernedWidth(nullptr, "AVAVAVAV") + nPadding);
        w.PressKey(Key::Escape);
    });
    dlg.DoModal();
}

TEST_F(ListViewSizingTest, BadColumnIsRefused) {
    CSizingDialog dlg;
    automation::PushModalHandler([&](ModalWindow& w) {
        EXPECT_FALSE(dlg.m_list.SetColumnWidth(3, LVSCW_AUTOSIZE));
        EXPECT_FALSE(dlg.m_list.SetColumnWidth(-1, 40));
        EXPECT_EQ(dlg.m_list.GetColumnWidth(0), 50);
        w.PressKey(Key::Escape);
    });
    dlg.DoModal();
}

}  // namespace

namespace {

// GetItemText gives the whole text however long, cut nowhere; the buffer form
// cuts at a character boundary.
TEST(ListCtrlTextTest, GetItemTextHasNoLengthCut) {
    CSizingDialog dlg;
    std::string longText;
    for (int i = 0; i < 700; ++i) longText += "台積電";  // 6,300 bytes
    automation::PushModalHandler([&](ModalWindow& w) {
        for (const std::string& text : {std::string(255, 'a'), std::string(256, 'b'), longText}) {
            dlg.m_list.SetItemText(0, 1, text.c_str());
            EXPECT_EQ(std::string(dlg.m_list.GetItemText(0, 1)), text);
        }
        char buffer[8];
        EXPECT_EQ(dlg.m_list.GetItemText(0, 1, buffer, sizeof buffer), 6);
        EXPECT_EQ(std::string(buffer), "台積") << "cut before a partial character";
        w.Cancel();
    });
    dlg.DoModal();
    automation::ClearModalHandlers();
}

}  // namespace

namespace {

// Each row's cells, read back through the control.
std::vector<std::vector<std::string>> Cells(CListCtrl& list, int nColumns) {
    std::vector<std::vector<std::string>> cells;
    for (int r = 0; r < list.GetItemCount(); ++r) {
        std::vector<std::string>& row = cells.emplace_back();
        for (int c = 0; c < nColumns; ++c) row.push_back(list.GetItemText(r, c).ToStdString());
    }
    return cells;
}

// Rows keep their texts under their columns as columns come and go around
// and between the first two (held in the row) and the later ones.
TEST_F(ListViewSizingTest, CellsFollowTheirColumnsWhenColumnsAreInsertedAndDeleted) {
    using Cells_ = std::vector<std::vector<std::string>>;
    CSizingDialog dlg;
    automation::PushModalHandler([&](ModalWindow& w) {
        dlg.m_list.InsertColumn(1, "new 1", LVCFMT_LEFT, 40);
        EXPECT_EQ(Cells(dlg.m_list, 4), (Cells_{{"2330", "", "short", "wide cell text"}, {"123456789", "", "mid", ""}}));
        dlg.m_list.SetItemText(0, 1, "one");
        dlg.m_list.SetItemText(1, 3, "three");
        dlg.m_list.InsertColumn(0, "new 0", LVCFMT_LEFT, 40);
        EXPECT_EQ(Cells(dlg.m_list, 5),
                  (Cells_{{"", "2330", "one", "short", "wide cell text"}, {"", "123456789", "", "mid", "three"}}));
        dlg.m_list.DeleteColumn(0);
        dlg.m_list.DeleteColumn(1);
        EXPECT_EQ(Cells(dlg.m_list, 3), (Cells_{{"2330", "short", "wide cell text"}, {"123456789", "mid", "three"}}));
        EXPECT_EQ(w.Control(kList).rows.at(1).texts, (std::vector<std::string>{"123456789", "mid", "three"}));
        w.PressKey(Key::Escape);
    });
    dlg.DoModal();
}

}  // namespace

namespace {

// The header's dividers: a drag with the left button sets the width of the
// column left of the divider, a double click sizes that column to its texts,
// and presses in the header leave the rows' selection and the focus alone.
TEST_F(ListViewSizingTest, HeaderDividersDragAndDoubleClickSizeTheirColumns) {
    namespace input = automation::input;
    CSizingDialog dlg;
    automation::PushModalHandler([&](ModalWindow& w) {
        const HWND hList = dlg.m_list.GetSafeHwnd();
        const auto move = [&](int x, bool bButton) {
            input::Message(hList, WM_MOUSEMOVE, bButton ? MK_LBUTTON : 0, MAKELPARAM(static_cast<WORD>(x), 5));
        };
        const auto widths = [&] {
            return std::vector<int>{dlg.m_list.GetColumnWidth(0), dlg.m_list.GetColumnWidth(1), dlg.m_list.GetColumnWidth(2)};
        };
        dlg.m_list.InsertColumn(3, "", LVCFMT_LEFT, 50);
        ASSERT_TRUE(dlg.m_list.SetColumnWidth(3, LVSCW_AUTOSIZE));
        const int nPadding = dlg.m_list.GetColumnWidth(3);
        dlg.m_list.DeleteColumn(3);
        ASSERT_TRUE(w.SelectRow(kList, 1));
        const HWND hFocus = ::GetFocus();

        // The divider of column 0 (at 50) taken 2 pixels off, dragged, let go:
        // it keeps that distance from the pointer.
        ASSERT_TRUE(input::MouseDown(hList, 52, 5));
        move(120, true);
        EXPECT_EQ(widths(), (std::vector<int>{118, 50, 50}));
        input::MouseUp(hList, 98, 5);
        move(150, true);  // after the release the pointer moves nothing
        EXPECT_EQ(widths(), (std::vector<int>{96, 50, 50}));
        EXPECT_EQ(w.Control(kList).columnWidths, (std::vector<int>{96, 50, 50}));

        // A press on a header item, off its dividers: nothing changes.
        ASSERT_TRUE(input::MouseDown(hList, 20, 5));
        input::MouseUp(hList, 20, 5);
        EXPECT_EQ(w.Control(kList).selection, (std::vector<int>{1}));
        EXPECT_EQ(::GetFocus(), hFocus);

        // A double click on the divider of column 1 (at 146) fits its texts.
        ASSERT_TRUE(input::MouseDown(hList, 146, 5));
        input::MouseUp(hList, 146, 5);
        ASSERT_TRUE(input::MouseDoubleClick(hList, 146, 5));
        input::MouseUp(hList, 146, 5);
        const int nFitted = kCharWidth * 5 + nPadding;
        EXPECT_EQ(widths(), (std::vector<int>{96, nFitted, 50}));

        // Column 2 dragged past its left edge is 0 wide; its divider, now on
        // column 1's, is the one a press there takes.
        const int nLeft2 = 96 + nFitted;
        ASSERT_TRUE(input::MouseDown(hList, nLeft2 + 50, 5));
        move(nLeft2 - 30, true);
        input::MouseUp(hList, nLeft2 - 30, 5);
        EXPECT_EQ(widths(), (std::vector<int>{96, nFitted, 0}));
        ASSERT_TRUE(input::MouseDown(hList, nLeft2, 5));
        move(nLeft2 + 30, true);
        input::MouseUp(hList, nLeft2 + 30, 5);
        EXPECT_EQ(widths(), (std::vector<int>{96, nFitted, 30}));

        // The pointer moving without the button ends a drag.
        ASSERT_TRUE(input::MouseDown(hList, 96, 5));
        move(80, false);
        move(60, true);
        EXPECT_EQ(widths(), (std::vector<int>{80, nFitted, 30}));
        EXPECT_EQ(w.Control(kList).selection, (std::vector<int>{1}));
        w.PressKey(Key::Escape);
    });
    dlg.DoModal();
}

}  // namespace

namespace {

// Columns wider than the view bring a horizontal scroll bar, which takes a
// row's worth of height from the rows: the page is a row shorter then.
TEST_F(ListViewSizingTest, ColumnsWiderThanTheViewLeaveRoomForTheScrollBar) {
    CSizingDialog dlg;
    automation::PushModalHandler([&](ModalWindow& w) {
        const int nNarrow = dlg.m_list.GetCountPerPage();
        EXPECT_EQ(nNarrow, (200 - 20) / 17);
        dlg.m_list.SetColumnWidth(1, 420);  // 50 + 420 + 50 > 500
        EXPECT_EQ(dlg.m_list.GetCountPerPage(), (200 - 20 - 17) / 17);
        dlg.m_list.SetColumnWidth(1, 400);  // exactly the view's width: no bar
        EXPECT_EQ(dlg.m_list.GetCountPerPage(), nNarrow);
        w.PressKey(Key::Escape);
    });
    dlg.DoModal();
}

}  // namespace
