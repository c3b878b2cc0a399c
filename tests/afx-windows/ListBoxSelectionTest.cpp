// List box selection modes: (style, clicks) -> (selection, anchor, caret).
#include <gtest/gtest.h>

#include "LogDialog.h"
#include "afx/Automation.h"
#include "afx/WindowStyles.h"

namespace {

// Drives a list box inside a modal dialog through tables of clicks or key presses and compares
// what the control then reports with the expected rows. Each test builds a template, queues a
// handler and then runs the dialog, and the handler fills the box, acts on it and checks it while
// the dialog is up. The style bits of the case are ORed into an otherwise identical control, so
// the selection mode and the input are what varies.
struct Click {
    int row;
    bool ctrl;
    bool shift;
};

struct SelectionCase {
    const char* name;
    DWORD style;
    std::vector<Click> clicks;
    std::vector<int> selection;
    // The row a Shift click extends from. It can differ from the caret: a click on 1 and a Shift
    // click on 3 leave the anchor at 1 and the caret at 3.
    int anchor;
    int caret;
};

class ListBoxSelectionTest : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(ListBoxSelectionTest, ClicksGiveSelectionAnchorAndCaret) {
    const SelectionCase& c = GetParam();
    DialogTemplate tmpl = MakeTemplate(901);
    AddItem(tmpl, 200, WC_LISTBOX, WS_TABSTOP | LBS_NOTIFY | c.style, "", 5, 5, 80, 100);
    CLogDialog dlg(tmpl);
    // The handler must be queued before DoModal, which does not return until the dialog ends.
    // Capturing by reference works because DoModal runs while c and dlg are still in scope.
    automation::PushModalHandler([&](automation::ModalWindow& w) {
        HWND hList = w.ControlHandle(200);
        for (const char* text : {"a", "b", "c", "d", "e"}) ::SendMessage(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        // A failed ASSERT returns from the lambda, not from the test body, so the expectations
        // below are skipped but DoModal still carries on.
        for (const Click& click : c.clicks) ASSERT_TRUE(w.SelectRow(200, click.row, {click.ctrl, click.shift}));
        automation::ControlInfo info = w.Control(200);
        EXPECT_EQ(info.selection, c.selection);
        EXPECT_EQ(info.anchor, c.anchor);
        EXPECT_EQ(info.caret, c.caret);
    });
    dlg.DoModal();
}

// In multiple_toggles the clicks 1, 3, 1 switch row 1 on, row 3 on and row 1 off again, so {3}
// stays selected while anchor and caret rest on 1. In extended_ctrl_shift_adds row 4 is selected,
// the Ctrl click adds row 1 and moves the anchor there, and Ctrl+Shift on 2 adds 1 to 2 without
// dropping 4.
INSTANTIATE_TEST_SUITE_P(
    Modes, ListBoxSelectionTest,
    ::testing::Values(
        SelectionCase{"single", 0, {{1, false, false}, {3, true, false}}, {3}, 3, 3},
        SelectionCase{"multiple_toggles", LBS_MULTIPLESEL, {{1, false, false}, {3, false, false}, {1, false, false}}, {3}, 1, 1},
        SelectionCase{"extended_click", LBS_EXTENDEDSEL, {{1, false, false}, {3, false, false}}, {3}, 3, 3},
        SelectionCase{"extended_ctrl", LBS_EXTENDEDSEL, {{1, false, false}, {3, true, false}}, {1, 3}, 3, 3},
        SelectionCase{"extended_shift", LBS_EXTENDEDSEL, {{1, false, false}, {3, false, true}}, {1, 2, 3}, 1, 3},
        SelectionCase{"extended_shift_replaces",
                      LBS_EXTENDEDSEL,
                      {{4, false, false}, {2, false, false}, {0, false, true}},
                      {0, 1, 2},
                      2,
                      0},
        SelectionCase{
            "extended_ctrl_shift_adds", LBS_EXTENDEDSEL, {{4, false, false}, {1, true, false}, {2, true, true}}, {1, 2, 4}, 1, 2},
        SelectionCase{"nosel_click_selects_one_row", LBS_NOSEL, {{1, false, false}, {3, false, false}}, {3}, 3, 3},
        SelectionCase{"nosel_multiple_click_selects_one_row",
                      LBS_NOSEL | LBS_MULTIPLESEL,
                      {{1, false, false}, {3, true, false}},
                      {3},
                      3,
                      3}),
    [](const ::testing::TestParamInfo<SelectionCase>& info) { return std::string(info.param.name); });

struct KeysCase {
    const char* name;
    DWORD style;
    std::vector<automation::Key> keys;
    std::vector<int> selection;
    int caret;  // LB_GETCARETINDEX, where the focus rectangle is drawn
};

class ListBoxKeysTest : public ::testing::TestWithParam<KeysCase> {};

// Keys pressed in a fresh list box that has the focus and no caret yet.
TEST_P(ListBoxKeysTest, KeysMoveFromWhereTheFocusShows) {
    const KeysCase& c = GetParam();
    DialogTemplate tmpl = MakeTemplate(901);
    AddItem(tmpl, 200, WC_LISTBOX, WS_TABSTOP | LBS_NOTIFY | c.style, "", 5, 5, 80, 100);
    CLogDialog dlg(tmpl);
    automation::PushModalHandler([&](automation::ModalWindow& w) {
        HWND hList = w.ControlHandle(200);
        for (const char* text : {"a", "b", "c", "d", "e"}) ::SendMessage(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        ASSERT_TRUE(w.Focus(200));
        EXPECT_EQ(::SendMessage(hList, LB_GETCARETINDEX, 0, 0), 0) << "the focus shows on row 0";
        // PressKey names no control, so the keys depend on the Focus call above having succeeded.
        for (automation::Key key : c.keys) w.PressKey(key);
        EXPECT_EQ(w.Control(200).selection, c.selection);
        EXPECT_EQ(::SendMessage(hList, LB_GETCARETINDEX, 0, 0), c.caret);
    });
    dlg.DoModal();
}

using automation::Key;
// The first Down counts from row 0 although nothing was clicked: two presses end on row 2, and one
// press followed by Space selects row 1. Arrow keys alone leave the selection empty in this mode.
INSTANTIATE_TEST_SUITE_P(
    Modes, ListBoxKeysTest,
    ::testing::Values(KeysCase{"multiple_down_moves_the_caret_from_row_0", LBS_MULTIPLESEL, {Key::Down, Key::Down}, {}, 2},
                      KeysCase{"multiple_down_then_space_selects_row_1", LBS_MULTIPLESEL, {Key::Down, Key::Space}, {1}, 1},
                      KeysCase{"multiple_space_selects_row_0", LBS_MULTIPLESEL, {Key::Space}, {0}, 0},
                      KeysCase{"multiple_up_stays_on_row_0", LBS_MULTIPLESEL, {Key::Up}, {}, 0}),
    [](const ::testing::TestParamInfo<KeysCase>& info) { return std::string(info.param.name); });

}  // namespace
