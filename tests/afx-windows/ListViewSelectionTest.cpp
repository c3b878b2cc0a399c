// Report list view selection: (style, actions) -> the LVN_ITEMCHANGED
// sequence, in order, and the selection and focus it leaves. Clicks, keys
// with Ctrl and Shift, and LVM_SETITEMSTATE on one row and on all rows.
#include <gtest/gtest.h>

#include "LogDialog.h"
#include "afx/Automation.h"
#include "afx/ControlMessages.h"
#include "afx/WindowStyles.h"

using automation::Key;
using automation::ModalWindow;

namespace {

// Replays clicks, key presses and state messages on a report list view of six rows and checks the
// resulting LVN_ITEMCHANGED texts, in order, against a table. The handler fills the view, performs
// the setup, empties the dialog's log, performs the actions and then cuts the wanted entries out
// of the log. A missing, extra or swapped notification therefore fails a case even if the final
// selection is right. The end state is read through the automation and through list view messages,
// and the two must agree.
constexpr int kView = 300;

struct Action {
    enum Kind { Click, Press, SetState } kind;
    int row = 0;          // Click and SetState (-1: every row)
    Key key = Key::Down;  // Press
    bool ctrl = false;
    bool shift = false;
    UINT state = 0;  // SetState
    UINT mask = 0;
};

// The fields are given by position, so these helpers depend on the order in which Action declares
// them.
Action ClickOn(int row, bool ctrl = false, bool shift = false) { return Action{Action::Click, row, Key::Down, ctrl, shift}; }
Action Press(Key key, bool ctrl = false, bool shift = false) { return Action{Action::Press, 0, key, ctrl, shift}; }
Action SetState(int row, UINT state, UINT mask) { return Action{Action::SetState, row, Key::Down, false, false, state, mask}; }

// S has the value 2 and F the value 1, which is how to read the change texts: "0->3" gains
// selection and focus together, "3->1" loses the selection and keeps the focus.
constexpr UINT S = LVIS_SELECTED, F = LVIS_FOCUSED;

struct SequenceCase {
    const char* name;
    DWORD style;
    std::vector<Action> setup;         // done before the log starts
    std::vector<Action> actions;       // logged
    std::vector<std::string> changes;  // "row old->new" of each LVN_ITEMCHANGED
    std::vector<int> selection;
    // The focused row at the end, or -1 if no row has the focus.
    int focus;
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class ListViewSelectionTest : public ::testing::TestWithParam<SequenceCase> {
protected:
    // Runs after a case even when an ASSERT ended it early, so a handler left in the queue cannot
    // be picked up by the dialog of the next case.
    void TearDown() override { automation::ClearModalHandlers(); }
};

// A failed ASSERT returns from this helper only; the loop that called it goes on with the next
// action.
void Do(ModalWindow& w, const Action& a) {
    switch (a.kind) {
    case Action::Click: ASSERT_TRUE(w.SelectRow(kView, a.row, {a.ctrl, a.shift})); break;
    case Action::Press: ASSERT_TRUE(w.PressKeyOn(kView, a.key, {a.ctrl, a.shift})); break;
    case Action::SetState: {
        // The row is passed on as it is, so -1 reaches the view as a request for all rows. Bits
        // outside the mask stay as they are: SetState(4, F, F) moves the focus and selects
        // nothing.
        LVITEM item{LVIF_STATE, a.row, 0, a.state, a.mask, nullptr, 0, 0, 0};
        ::SendMessage(w.ControlHandle(kView), LVM_SETITEMSTATE, static_cast<WPARAM>(a.row), reinterpret_cast<LPARAM>(&item));
        break;
    }
    }
}

TEST_P(ListViewSelectionTest, ActionsSendTheseChangesInOrder) {
    const SequenceCase& c = GetParam();
    DialogTemplate tmpl = MakeTemplate(942, 200, 160);
    AddItem(tmpl, kView, WC_LISTVIEW, LVS_REPORT | WS_TABSTOP | c.style, "", 5, 5, 150, 140);
    CLogDialog dlg(tmpl);
    automation::PushModalHandler([&](ModalWindow& w) {
        HWND hView = w.ControlHandle(kView);
        LVCOLUMN col{LVCF_TEXT | LVCF_WIDTH, 0, 100, const_cast<LPSTR>("Code"), 0, 0};
        ::SendMessage(hView, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&col));
        // Six rows make 5 the last index, which the End key case counts on. The rows share one
        // text because nothing here looks at it.
        for (int i = 0; i < 6; ++i) {
            LVITEM item{LVIF_TEXT, i, 0, 0, 0, const_cast<LPSTR>("row"), 0, 0, 0};
            ::SendMessage(hView, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
        }
        for (const Action& a : c.setup) Do(w, a);
        // From here on the log holds just what the actions cause; inserting rows and the setup
        // send notifications of their own.
        dlg.m_log.Clear();
        for (const Action& a : c.actions) Do(w, a);
        // Everything up to and including "item=" is cut off, leaving texts such as "1 3->1" in the
        // form the cases use. Other notifications in the log do not match and are passed over.
        const std::string changed =
            "notify " + std::to_string(kView) + " " + std::to_string(static_cast<int>(LVN_ITEMCHANGED)) + " item=";
        std::vector<std::string> changes;
        for (const std::string& entry : dlg.m_log.Entries())
            if (entry.starts_with(changed)) changes.push_back(entry.substr(changed.size()));
        EXPECT_EQ(changes, c.changes);
        automation::ControlInfo info = w.Control(kView);
        EXPECT_EQ(info.selection, c.selection);
        EXPECT_EQ(info.caret, c.focus);
        EXPECT_EQ(::SendMessage(hView, LVM_GETSELECTEDCOUNT, 0, 0), static_cast<LRESULT>(c.selection.size()));
        // Starting from -1 searches from the top, and the message returns -1 when no row has the
        // focus, so the result compares directly with c.focus.
        EXPECT_EQ(::SendMessage(hView, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), c.focus);
    });
    dlg.DoModal();
}

// A plain click from row 1 to row 3 takes three steps: row 1 loses the selection (3->1), then the
// focus (1->0), and row 3 gains both at once (0->3). A Shift click settles the selection from the
// top row down before the focus moves: with 0, 2 and 5 selected and the anchor on 2, Shift on 3
// sends 0 off, 3 on, 5 off, then the focus from 2 to 3. Rows already in the wanted state send
// nothing, so selecting all reports 0, 2, 4 and 5 when 1 and 3 were selected before.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ListViewSelectionTest,
    ::testing::Values(
        SequenceCase{"click_moves_selection_and_focus", 0, {ClickOn(1)}, {ClickOn(3)}, {"1 3->1", "1 1->0", "3 0->3"}, {3}, 3},
        SequenceCase{"ctrl_click_toggles",
                     0,
                     {ClickOn(1)},
                     {ClickOn(3, true), ClickOn(1, true)},
                     {"1 3->2", "3 0->3", "3 3->2", "1 2->1"},
                     {3},
                     1},
        SequenceCase{"shift_click_replaces_with_range",
                     0,
                     {ClickOn(4), ClickOn(0, true), ClickOn(2)},
                     {ClickOn(5, false, true)},
                     {"3 0->2", "4 0->2", "5 0->2", "2 3->2", "5 2->3"},
                     {2, 3, 4, 5},
                     5},
        SequenceCase{"shift_click_deselects_outside_the_range",
                     0,
                     {ClickOn(0), ClickOn(5, true), ClickOn(2, true)},
                     {ClickOn(3, false, true)},
                     {"0 2->0", "3 0->2", "5 2->0", "2 3->2", "3 2->3"},
                     {2, 3},
                     3},
        SequenceCase{"ctrl_shift_click_adds_range",
                     0,
                     {ClickOn(0), ClickOn(5, true)},
                     {ClickOn(3, true, true)},
                     {"3 0->2", "4 0->2", "5 3->2", "3 2->3"},
                     {0, 3, 4, 5},
                     3},
        SequenceCase{"shift_down_extends",
                     0,
                     {ClickOn(2)},
                     {Press(Key::Down, false, true), Press(Key::Down, false, true)},
                     {"3 0->2", "2 3->2", "3 2->3", "4 0->2", "3 3->2", "4 2->3"},
                     {2, 3, 4},
                     4},
        SequenceCase{"ctrl_down_moves_focus_only_then_space_selects_alone",
                     0,
                     {ClickOn(1)},
                     {Press(Key::Down, true), Press(Key::Space)},
                     {"1 3->2", "2 0->1", "1 2->0", "2 1->3"},
                     {2},
                     2},
        SequenceCase{"ctrl_space_toggles",
                     0,
                     {ClickOn(1)},
                     {Press(Key::Down, true), Press(Key::Space, true)},
                     {"1 3->2", "2 0->1", "2 1->3"},
                     {1, 2},
                     2},
        SequenceCase{"end_and_home",
                     0,
                     {ClickOn(2)},
                     {Press(Key::End), Press(Key::Home)},
                     {"2 3->1", "2 1->0", "5 0->3", "5 3->1", "5 1->0", "0 0->3"},
                     {0},
                     0},
        SequenceCase{"single_selection_moves_on_set_state",
                     LVS_SINGLESEL,
                     {SetState(1, S, S)},
                     {SetState(4, S | F, S | F)},
                     {"1 2->0", "4 0->3"},
                     {4},
                     4},
        SequenceCase{"set_state_on_all_rows",
                     0,
                     {SetState(1, S | F, S | F), SetState(3, S, S)},
                     {SetState(-1, S, S), SetState(-1, 0, S | F)},
                     {"0 0->2", "2 0->2", "4 0->2", "5 0->2", "0 2->0", "1 3->0", "2 2->0", "3 2->0", "4 2->0", "5 2->0"},
                     {},
                     -1},
        SequenceCase{"focus_moves_off_the_old_row", 0, {SetState(1, F, F)}, {SetState(4, F, F)}, {"1 1->0", "4 0->1"}, {}, 4}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

}  // namespace
