// What a control shows, read with and without its items: a display reads a
// list of any length without its items, so everything but the item and row
// lists (count, selection, caret, anchor, top row, columns) must be the same
// either way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogDialog.h"
#include "afx/Automation.h"
#include "afx/ControlMessages.h"
#include "afx/ControlView.h"
#include "afx/WindowStyles.h"

using automation::ModalWindow;

namespace {

// Compares two reads of one control, taken back to back so that only the flag for items can make
// them differ. The test parameter picks the control, but the dialog holds all three in each case.
// Its handler fills them, scrolls, selects and only then reads, because the controls exist only
// while DoModal runs. The automation's own snapshot is checked last against the full read.
constexpr int kListBox = 300, kCombo = 301, kListView = 302;

// All three get the same 30 rows, more than their height can show, so the two lists can scroll and
// the count expected in each case is 30.
void Fill(HWND hTop) {
    HWND hListBox = GetDlgItem(hTop, kListBox), hCombo = GetDlgItem(hTop, kCombo), hView = GetDlgItem(hTop, kListView);
    LVCOLUMN col{LVCF_TEXT | LVCF_WIDTH, 0, 70, const_cast<LPSTR>("Code"), 0, 0};
    SendMessage(hView, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&col));
    for (int i = 0; i < 30; ++i) {
        const std::string text = "row " + std::to_string(i);
        SendMessage(hListBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessage(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        LVITEM item{LVIF_TEXT, i, 0, 0, 0, const_cast<LPSTR>(text.c_str()), 0, 0, 0};
        SendMessage(hView, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
    }
}

// List box and combo box report their entries as items, the list view as rows, so one of the two
// sizes is 0 in each case. The cases are filled in by position: keep the order of the fields.
struct ViewCase {
    const char* name;
    int id;
    size_t items;                // items read with bItems
    size_t rows;                 // rows read with bItems
    std::vector<int> selection;  // after selecting 14 and, in a list, Shift+clicking 16
};

// GoogleTest finds this through the namespace of ViewCase and prints the name in failure messages
// instead of the object's bytes.
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class ControlViewTest : public ::testing::TestWithParam<ViewCase> {
protected:
    void TearDown() override { automation::ClearModalHandlers(); }
};

TEST_P(ControlViewTest, WithoutItemsOnlyTheListsAreLeftOut) {
    const ViewCase& c = GetParam();
    DialogTemplate tmpl = MakeTemplate(943, 260, 160);
    // LBS_EXTENDEDSEL is what lets the Shift click select a range in the list box; a list view
    // does so unless it has LVS_SINGLESEL.
    AddItem(tmpl, kListBox, WC_LISTBOX, LBS_EXTENDEDSEL | WS_VSCROLL | WS_TABSTOP, "", 5, 5, 70, 60);
    AddItem(tmpl, kCombo, WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, "", 80, 5, 70, 80);
    AddItem(tmpl, kListView, WC_LISTVIEW, LVS_REPORT | WS_TABSTOP, "", 155, 5, 100, 60);
    CLogDialog dlg(tmpl);
    automation::PushModalHandler([&](ModalWindow& w) {
        Fill(w.Handle());
        // Scrolling comes before selecting so that the top row is no longer 0. The combo box is
        // scrolled as well, but its result does not count.
        ASSERT_TRUE(w.Scroll(c.id, 12) || c.id == kCombo);
        ASSERT_TRUE(c.id == kCombo ? w.Choose(kCombo, 14) : w.SelectRow(c.id, 14));
        // The click on 14 sets the anchor and the Shift click on 16 extends from there, giving 14,
        // 15 and 16. A combo box holds one choice, so the short circuit skips this step for it.
        ASSERT_TRUE(c.id == kCombo || w.SelectRow(c.id, 16, {false, true}));
        const HWND hCtl = w.ControlHandle(c.id);
        const ControlView full = AfxReadControlView(w.Handle(), hCtl, true);
        const ControlView brief = AfxReadControlView(w.Handle(), hCtl, false);
        EXPECT_EQ(full.items.size(), c.items);
        EXPECT_EQ(full.rows.size(), c.rows);
        EXPECT_TRUE(brief.items.empty());
        EXPECT_TRUE(brief.rows.empty());
        // The count has to come from the control itself: with the item list empty, its size would
        // give 0.
        EXPECT_EQ(brief.count, 30);
        EXPECT_EQ(brief.curSel, full.curSel);
        EXPECT_EQ(brief.caret, full.caret);
        EXPECT_EQ(brief.anchor, full.anchor);
        EXPECT_EQ(brief.topIndex, full.topIndex);
        EXPECT_EQ(brief.columns, full.columns);
        EXPECT_EQ(brief.columnWidths, full.columnWidths);
        EXPECT_EQ(brief.text, full.text);
        EXPECT_EQ(full.selection, c.selection);
        if (c.id != kCombo) {
            EXPECT_GT(full.topIndex, 0);  // scrolled, so the top row is read too
        }
        // The automation's snapshot shows the same.
        const automation::ControlInfo info = w.Control(c.id);
        EXPECT_EQ(info.curSel, full.curSel);
        EXPECT_EQ(info.topIndex, full.topIndex);
        EXPECT_EQ(info.selection, full.selection);
    });
    dlg.DoModal();
}

// The names become the last part of the test names, where GoogleTest allows only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Lists, ControlViewTest,
                         ::testing::Values(ViewCase{"list_box", kListBox, 30, 0, {14, 15, 16}},
                                           ViewCase{"combo_box", kCombo, 30, 0, {14}},
                                           ViewCase{"list_view", kListView, 0, 30, {14, 15, 16}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
