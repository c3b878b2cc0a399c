// LBS_NOSEL list boxes: whatever their other selection styles, a click, a
// key or LB_SETCURSEL sets the one selection that LB_GETCURSEL, LB_GETSEL and
// the anchor report, the multi-selection messages select nothing, and only
// the highlight is never drawn. (style, actions) -> (LB_GETCURSEL, rows
// LB_GETSEL answers 1 for, caret, anchor, rows drawn highlighted), on an
// owner-drawn box of five rows.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogDialog.h"
#include "afx/Automation.h"
#include "afx/CImageDC.h"
#include "afx/ControlMessages.h"
#include "afx/MessageMap.h"
#include "afx/WindowStyles.h"

using automation::Key;
using automation::ModalWindow;

namespace {

// Plays clicks, keys and messages on a five-row owner-drawn list box, then compares what the box
// reports as selected with what it asks to be drawn as selected. The steps of a case are stored as
// functions and run in order inside the modal handler, against the live window. Afterwards the
// selection is read both by message and through the automation. A final paint makes the box send
// its draw requests to the dialog, which notes the rows flagged as selected.
constexpr int kList = 220;
constexpr DWORD kNoSel = LBS_NOSEL, kMulti = LBS_MULTIPLESEL, kExtended = LBS_EXTENDEDSEL;

// Keeps the rows the list asked to be drawn with ODS_SELECTED.
class CHighlightDialog : public CLogDialog {
public:
    explicit CHighlightDialog(const DialogTemplate& tmpl) : CLogDialog(tmpl) {}
    // Grows with each draw request and is not cleared, so a row drawn selected twice would appear
    // twice. The expected list therefore fixes the order and number of requests as well.
    std::vector<int> m_highlighted;

    void OnDrawItem(int, LPDRAWITEMSTRUCT p) {
        // An owner-drawn box can ask for drawing with itemID -1, for a focus rectangle without a
        // row; the cast to int makes that value negative so that it is left out.
        if (static_cast<int>(p->itemID) >= 0 && (p->itemState & ODS_SELECTED))
            m_highlighted.push_back(static_cast<int>(p->itemID));
    }
    DECLARE_MESSAGE_MAP()
};

// Routes the WM_DRAWITEM that the list sends to its parent to OnDrawItem above; other messages
// continue to the map of CLogDialog.
BEGIN_MESSAGE_MAP(CHighlightDialog, CLogDialog)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

using Action = std::function<void(ModalWindow&, HWND)>;

// Returns a step to be run later, when the dialog is open. Row and modifiers are captured by
// value, because the arguments are gone by then.
Action Click(int row, automation::Modifiers mods = {}) {
    // A failed ASSERT leaves only this step; the test goes on with the next action and the final
    // checks.
    return [=](ModalWindow& w, HWND) { ASSERT_TRUE(w.SelectRow(kList, row, mods)); };
}
Action Press(Key key) {
    return [=](ModalWindow& w, HWND) { w.PressKey(key); };
}
Action Send(UINT message, WPARAM wParam, LPARAM lParam, LRESULT answer) {
    // The list handle arrives when the step runs, since no window exists while the case table is
    // being built.
    return [=](ModalWindow&, HWND hList) {
        EXPECT_EQ(::SendMessage(hList, message, wParam, lParam), answer) << "message 0x" << std::hex << message;
    };
}
Action SetCurSel(int row, LRESULT answer) { return Send(LB_SETCURSEL, static_cast<WPARAM>(row), 0, answer); }
// LB_ERR is built in, as the cases use this only on boxes that refuse multi-selection messages.
// The same holds for SetSel below.
Action Range(int first, int last) {
    return Send(LB_SELITEMRANGE, TRUE, MAKELPARAM(static_cast<WORD>(first), static_cast<WORD>(last)), LB_ERR);
}
Action SetSel(int row) { return Send(LB_SETSEL, TRUE, row, LB_ERR); }

struct NoSelCase {
    const char* name;
    DWORD style;
    // Run in order on one box, so Click(1) followed by Press(Key::Down) ends on row 2.
    std::vector<Action> actions;
    int curSel;                    // LB_GETCURSEL
    std::vector<int> selected;     // rows LB_GETSEL answers 1 for
    int caret;                     // LB_GETCARETINDEX
    int anchor;                    // LB_GETANCHORINDEX
    std::vector<int> highlighted;  // rows drawn with ODS_SELECTED
};

void PrintTo(const NoSelCase& c, std::ostream* os) { *os << c.name; }

class ListBoxNoSelectionTest : public ::testing::TestWithParam<NoSelCase> {
protected:
    void TearDown() override { automation::ClearModalHandlers(); }
};

TEST_P(ListBoxNoSelectionTest, SelectionIsKeptButNotDrawn) {
    const NoSelCase& c = GetParam();
    DialogTemplate tmpl = MakeTemplate(912);
    // Owner drawing is what makes the box report its highlight to the dialog. LBS_HASSTRINGS goes
    // with it because an owner-drawn box otherwise keeps the LB_ADDSTRING pointer as item data and
    // not the text.
    AddItem(tmpl, kList, WC_LISTBOX, WS_TABSTOP | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | c.style, "", 5, 5, 80, 100);
    CHighlightDialog dlg(tmpl);
    automation::PushModalHandler([&](ModalWindow& w) {
        HWND hList = w.ControlHandle(kList);
        for (const char* text : {"a", "b", "c", "d", "e"}) ::SendMessage(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        for (const Action& act : c.actions) act(w, hList);
        EXPECT_EQ(::SendMessage(hList, LB_GETCURSEL, 0, 0), c.curSel);
        // Asks row by row, because LB_GETCURSEL can name only one row and would not reveal a
        // second selected one.
        std::vector<int> selected;
        for (int row = 0; row < 5; ++row)
            if (::SendMessage(hList, LB_GETSEL, static_cast<WPARAM>(row), 0) == 1) selected.push_back(row);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(w.Control(kList).selection, c.selected) << "the automation reads the same selection";
        EXPECT_EQ(::SendMessage(hList, LB_GETCARETINDEX, 0, 0), c.caret);
        EXPECT_EQ(::SendMessage(hList, LB_GETANCHORINDEX, 0, 0), c.anchor);
        CImageDC image(120, 120);
        // Comes after the actions and selection checks, so the draw requests reflect the final
        // state.
        w.PaintOwnerDrawn(kList, image.GetSafeHdc(), true);
        EXPECT_EQ(dlg.m_highlighted, c.highlighted);
    });
    dlg.DoModal();
}

// A click and LB_SETCURSEL differ only in the anchor: clicking row 3 leaves it at 3, while
// LB_SETCURSEL on 3 leaves it at -1. With LBS_NOSEL, Ctrl and Shift add nothing even in an
// extended box: after a click on 1, either one with a click on 3 leaves just {3}, not {1, 3} or
// {1, 2, 3}. A refused range keeps what was there, so row 1 stays selected after Range(0, 3).
INSTANTIATE_TEST_SUITE_P(
    NoSelection, ListBoxNoSelectionTest,
    ::testing::Values(
        // Without LBS_NOSEL the same box draws its selection: the check sees a highlight.
        NoSelCase{"plain_single_draws_its_highlight", 0, {Click(2)}, 2, {2}, 2, 2, {2}},
        NoSelCase{"nosel_click_selects_the_row", kNoSel, {Click(1), Click(3)}, 3, {3}, 3, 3, {}},
        NoSelCase{"nosel_key_moves_the_selection", kNoSel, {Click(1), Press(Key::Down)}, 2, {2}, 2, 2, {}},
        NoSelCase{"nosel_setcursel_selects_without_the_anchor", kNoSel, {SetCurSel(3, 3)}, 3, {3}, 3, -1, {}},
        NoSelCase{"nosel_setcursel_minus_one_clears", kNoSel, {SetCurSel(3, 3), SetCurSel(-1, LB_ERR)}, LB_ERR, {}, 3, -1, {}},
        NoSelCase{"nosel_selitemrange_selects_nothing", kNoSel, {Range(0, 3)}, LB_ERR, {}, 0, -1, {}},
        NoSelCase{"nosel_selitemrange_keeps_the_selection", kNoSel, {SetCurSel(1, 1), Range(0, 3)}, 1, {1}, 1, -1, {}},
        // LBS_NOSEL makes a multiple- or extended-selection box a single-selection one.
        NoSelCase{"nosel_multiple_click_selects_one_row", kNoSel | kMulti, {Click(1), Click(3)}, 3, {3}, 3, 3, {}},
        NoSelCase{
            "nosel_multiple_setsel_and_range_are_refused", kNoSel | kMulti, {SetSel(1), Range(0, 4)}, LB_ERR, {}, 0, -1, {}},
        NoSelCase{"nosel_extended_shift_click_selects_one_row",
                  kNoSel | kExtended,
                  {Click(1), Click(3, {false, true})},
                  3,
                  {3},
                  3,
                  3,
                  {}},
        NoSelCase{"nosel_extended_ctrl_click_selects_one_row",
                  kNoSel | kExtended,
                  {Click(1), Click(3, {true, false})},
                  3,
                  {3},
                  3,
                  3,
                  {}},
        NoSelCase{"nosel_extended_setcursel", kNoSel | kExtended, {SetCurSel(4, 4)}, 4, {4}, 4, -1, {}}),
    [](const ::testing::TestParamInfo<NoSelCase>& info) { return std::string(info.param.name); });

}  // namespace
