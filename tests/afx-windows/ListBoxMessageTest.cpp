// List box messages from code: (style, messages with the answer each must
// give) -> (selection, LB_GETCURSEL, caret, anchor), on a box of five rows.
#include <gtest/gtest.h>

#include "LogDialog.h"
#include "afx/Automation.h"
#include "afx/ControlMessages.h"
#include "afx/WindowStyles.h"

namespace {

// Sends sequences of messages to a five-row list box and checks both each answer and the state
// left at the end. A table row gives the style, the messages with their answers, and the final
// selection, caret and anchor. The messages of a row run in order on the same box, so later ones
// build on the state left by earlier ones. Small builder functions pack the parameters the way
// each message expects them. The dialog's log must stay empty throughout, because changes made
// from code do not notify the parent.
constexpr int kList = 210;

struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Compared right after the message is sent. It may be a status such as LB_OKAY or LB_ERR, or a
    // value such as a row, a length or a count.
    LRESULT answer;
};

struct MessageCase {
    const char* name;
    DWORD style;
    std::vector<Message> messages;
    std::vector<int> selection;
    // Its meaning depends on the style: with single selection it is the selected row or LB_ERR,
    // with multiple or extended selection it is the caret, even when that row is not selected.
    int curSel;  // LB_GETCURSEL
    int caret;   // LB_GETCARETINDEX
    // -1 means that no anchor is set, which is also how a new box starts.
    int anchor;  // LB_GETANCHORINDEX
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class ListBoxMessageTest : public ::testing::TestWithParam<MessageCase> {
protected:
    void TearDown() override { automation::ClearModalHandlers(); }
};

TEST_P(ListBoxMessageTest, MessagesAnswerAndLeaveSelectionCaretAndAnchor) {
    const MessageCase& c = GetParam();
    DialogTemplate tmpl = MakeTemplate(911);
    // The case's style is added to LBS_NOTIFY, without which the box would not report selection
    // changes and the empty log would prove nothing.
    AddItem(tmpl, kList, WC_LISTBOX, WS_TABSTOP | LBS_NOTIFY | c.style, "", 5, 5, 80, 100);
    CLogDialog dlg(tmpl);
    automation::PushModalHandler([&](automation::ModalWindow& w) {
        HWND hList = w.ControlHandle(kList);
        for (const char* text : {"a", "b", "c", "d", "e"}) ::SendMessage(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        // Drops whatever creation and filling logged, so the final check covers only the messages
        // of the case.
        dlg.m_log.Clear();
        for (size_t i = 0; i < c.messages.size(); ++i) {
            const Message& m = c.messages[i];
            // EXPECT and not ASSERT: a wrong answer is reported with its position and number, and
            // the remaining messages still run.
            EXPECT_EQ(::SendMessage(hList, m.message, m.wParam, m.lParam), m.answer)
                << "message " << i << " (0x" << std::hex << m.message << ")";
        }
        // The selection is read through the automation, so one comparison serves single and
        // multiple selection boxes alike.
        EXPECT_EQ(w.Control(kList).selection, c.selection);
        EXPECT_EQ(::SendMessage(hList, LB_GETCURSEL, 0, 0), c.curSel);
        EXPECT_EQ(::SendMessage(hList, LB_GETCARETINDEX, 0, 0), c.caret);
        EXPECT_EQ(::SendMessage(hList, LB_GETANCHORINDEX, 0, 0), c.anchor);
        EXPECT_TRUE(dlg.m_log.Matches({})) << "messages from code send no LBN_SELCHANGE";
    });
    dlg.DoModal();
}

// The -1 that some messages take in wParam, where it has to be converted to an unsigned type.
// LB_INSERTSTRING takes it as "append" and LB_SETANCHORINDEX as "no anchor".
constexpr WPARAM kAll = static_cast<WPARAM>(-1);
constexpr DWORD kMulti = LBS_MULTIPLESEL, kExtended = LBS_EXTENDEDSEL;

// LB_SETSEL takes the flag in wParam and the row in lParam, the reverse of the messages that pass
// the row first. A row of -1 means all rows.
Message SetSel(BOOL bSelect, int nItem, LRESULT answer = LB_OKAY) {
    return {LB_SETSEL, static_cast<WPARAM>(bSelect), nItem, answer};
}
// The answer has no default because success returns the row itself and not LB_OKAY. Passing -1
// clears the selection but still answers LB_ERR, so that answer alone does not show a failure.
Message SetCurSel(int nItem, LRESULT answer) { return {LB_SETCURSEL, static_cast<WPARAM>(nItem), 0, answer}; }
Message SetCaret(int nItem, LRESULT answer = LB_OKAY) { return {LB_SETCARETINDEX, static_cast<WPARAM>(nItem), 0, answer}; }
// Both rows share one LPARAM as 16-bit words, so a negative row cannot be expressed here; -1 would
// arrive as 65535.
Message Range(BOOL bSelect, int first, int last, LRESULT answer = LB_OKAY) {
    return {LB_SELITEMRANGE, static_cast<WPARAM>(bSelect), MAKELPARAM(static_cast<WORD>(first), static_cast<WORD>(last)), answer};
}
// Each row has a parameter of its own, so negative rows get through, as in RangeEx(-3, 9). There
// is no flag: the order of the two rows decides between selecting and deselecting.
Message RangeEx(int first, int last, LRESULT answer = LB_OKAY) {
    return {LB_SELITEMRANGEEX, static_cast<WPARAM>(first), last, answer};
}
Message SelectAll() { return SetSel(TRUE, -1); }

// Selecting a row and moving the caret are separate effects. In the single-selection box,
// selecting row 2 and then -1 clears the selection but leaves the caret at 2. In the multiple one,
// selecting 3, selecting 1 and deselecting 3 leaves {1} with caret and anchor at 1, because
// deselecting moves neither. Selecting all rows after row 2 keeps the caret at 2 but resets the
// anchor to -1.
INSTANTIATE_TEST_SUITE_P(
    SelectionMessages, ListBoxMessageTest,
    ::testing::Values(
        // Single selection: LB_SETCURSEL moves the caret with the selection.
        MessageCase{"single_setcursel_moves_the_caret_not_the_anchor", 0, {SetCurSel(2, 2)}, {2}, 2, 2, -1},
        MessageCase{
            "single_setcursel_minus_one_clears_and_answers_err", 0, {SetCurSel(2, 2), SetCurSel(-1, LB_ERR)}, {}, LB_ERR, 2, -1},
        MessageCase{
            "single_setcursel_past_the_end_keeps_the_selection", 0, {SetCurSel(1, 1), SetCurSel(5, LB_ERR)}, {1}, 1, 1, -1},
        MessageCase{
            "single_setcaretindex_refused_while_a_row_is_selected", 0, {SetCurSel(1, 1), SetCaret(3, LB_ERR)}, {1}, 1, 1, -1},
        MessageCase{"single_setcaretindex_without_a_selection", 0, {SetCaret(3)}, {}, LB_ERR, 3, -1},
        MessageCase{"single_refuses_the_multi_selection_messages",
                    0,
                    {SetSel(TRUE, 1, LB_ERR), Range(TRUE, 0, 2, LB_ERR), RangeEx(0, 2, LB_ERR), {LB_GETSELCOUNT, 0, 0, LB_ERR}},
                    {},
                    LB_ERR,
                    0,
                    -1},
        // Multiple and extended selection: LB_SETSEL(TRUE) moves caret and
        // anchor to the row; LB_GETCURSEL answers the caret.
        MessageCase{"multiple_before_any_caret", kMulti, {}, {}, 0, 0, -1},
        MessageCase{"multiple_setsel_moves_caret_and_anchor", kMulti, {SetSel(TRUE, 3)}, {3}, 3, 3, 3},
        MessageCase{"extended_setsel_moves_caret_and_anchor", kExtended, {SetSel(TRUE, 1), SetSel(TRUE, 3)}, {1, 3}, 3, 3, 3},
        MessageCase{
            "multiple_deselecting_moves_neither", kMulti, {SetSel(TRUE, 3), SetSel(TRUE, 1), SetSel(FALSE, 3)}, {1}, 1, 1, 1},
        MessageCase{
            "extended_select_all_clears_the_anchor", kExtended, {SetSel(TRUE, 2), SelectAll()}, {0, 1, 2, 3, 4}, 2, 2, -1},
        MessageCase{"multiple_setsel_bad_index", kMulti, {SetSel(TRUE, 5, LB_ERR), SetSel(TRUE, -2, LB_ERR)}, {}, 0, 0, -1},
        MessageCase{"multiple_setcursel_refused", kMulti, {SetCurSel(2, LB_ERR)}, {}, 0, 0, -1},
        MessageCase{"multiple_caret_on_an_unselected_row_is_the_cursel", kMulti, {SetSel(TRUE, 1), SetCaret(4)}, {1}, 4, 4, 1},
        MessageCase{"extended_setcaretindex_selects_nothing", kExtended, {SetCaret(2), SetCaret(7, LB_ERR)}, {}, 2, 2, -1}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

// Ranges change the selection only; caret and anchor stay at 0 and -1 unless an earlier LB_SETSEL
// moved them. Clipping applies to a range that overlaps the rows: 3 to 9 selects {3, 4}, while 7
// to 9 selects nothing and not the last row. Reversed ends matter only to LB_SELITEMRANGEEX: after
// selecting all, 3 to 1 leaves {0, 4}. Equal ends count as reversed there, so 2 to 2 deselects row
// 2.
INSTANTIATE_TEST_SUITE_P(
    RangeMessages, ListBoxMessageTest,
    ::testing::Values(
        MessageCase{"range_is_clipped_to_the_rows", kMulti, {Range(TRUE, 3, 9)}, {3, 4}, 0, 0, -1},
        MessageCase{"range_reversed_is_the_same_range", kExtended, {Range(TRUE, 3, 1)}, {1, 2, 3}, 0, 0, -1},
        MessageCase{"range_deselects", kMulti, {SelectAll(), Range(FALSE, 1, 2)}, {0, 3, 4}, 0, 0, -1},
        MessageCase{"range_past_the_end_changes_nothing", kMulti, {Range(TRUE, 7, 9)}, {}, 0, 0, -1},
        MessageCase{"range_keeps_caret_and_anchor", kExtended, {SetSel(TRUE, 4), Range(TRUE, 0, 1)}, {0, 1, 4}, 4, 4, 4},
        MessageCase{"rangeex_selects_first_to_last", kExtended, {RangeEx(1, 3)}, {1, 2, 3}, 0, 0, -1},
        MessageCase{"rangeex_reversed_deselects", kMulti, {SelectAll(), RangeEx(3, 1)}, {0, 4}, 0, 0, -1},
        MessageCase{"rangeex_of_one_row_deselects_it", kMulti, {SelectAll(), RangeEx(2, 2)}, {0, 1, 3, 4}, 0, 0, -1},
        MessageCase{"rangeex_is_clipped_to_the_rows", kExtended, {RangeEx(-3, 9)}, {0, 1, 2, 3, 4}, 0, 0, -1},
        MessageCase{"rangeex_outside_the_rows_changes_nothing", kMulti, {RangeEx(6, 9)}, {}, 0, 0, -1}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

// The first case combines LBS_NOSEL with LBS_MULTIPLESEL to show which one wins. LB_SETSEL on row
// 1 is refused, LB_SETCURSEL then selects it, and the range messages leave it alone, so LB_GETSEL
// answers 1 for it. The last caret message is refused because a row is selected, as in a plain
// single-selection box.
INSTANTIATE_TEST_SUITE_P(NoSelection, ListBoxMessageTest,
                         ::testing::Values(
                             // LBS_NOSEL makes any box a single-selection one: LB_SETCURSEL selects,
                             // the multi-selection messages are refused.
                             MessageCase{"nosel_answers_as_single_selection",
                                         LBS_NOSEL | kMulti,
                                         {SetSel(TRUE, 1, LB_ERR),
                                          SetCurSel(1, 1),
                                          RangeEx(0, 3, LB_ERR),
                                          Range(TRUE, 0, 3, LB_ERR),
                                          {LB_GETSELCOUNT, 0, 0, LB_ERR},
                                          {LB_GETSEL, 1, 0, 1},
                                          SetCaret(2, LB_ERR)},
                                         {1},
                                         1,
                                         1,
                                         -1},
                             MessageCase{"nosel_single", LBS_NOSEL, {SetCurSel(1, 1), SetCaret(3, LB_ERR)}, {1}, 1, 1, -1}),
                         [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

// Answers on success and on an index outside the rows.
INSTANTIATE_TEST_SUITE_P(Answers, ListBoxMessageTest,
                         ::testing::Values(MessageCase{"item_data_text_and_rows",
                                                       0,
                                                       {{LB_SETITEMDATA, 0, 7, TRUE},
                                                        {LB_SETITEMDATA, 5, 7, LB_ERR},
                                                        {LB_GETITEMDATA, 0, 0, 7},
                                                        {LB_GETITEMDATA, 5, 0, LB_ERR},
                                                        {LB_GETTEXTLEN, 4, 0, 1},
                                                        {LB_GETTEXTLEN, 5, 0, LB_ERR},
                                                        {LB_GETSEL, 5, 0, LB_ERR},
                                                        {LB_GETITEMRECT, 5, 0, LB_ERR},
                                                        {LB_DELETESTRING, 5, 0, LB_ERR},
                                                        {LB_INSERTSTRING, 6, reinterpret_cast<LPARAM>("x"), LB_ERR},
                                                        {LB_INSERTSTRING, static_cast<WPARAM>(-2), reinterpret_cast<LPARAM>("x"),
                                                         LB_ERR},
                                                        {LB_INSERTSTRING, 5, reinterpret_cast<LPARAM>("f"), 5},
                                                        {LB_INSERTSTRING, kAll, reinterpret_cast<LPARAM>("g"), 6},
                                                        {LB_DELETESTRING, 0, 0, 6},
                                                        {LB_GETCOUNT, 0, 0, 6}},
                                                       {},
                                                       LB_ERR,
                                                       0,
                                                       -1},
                                           MessageCase{"caret_anchor_and_top",
                                                       kExtended,
                                                       {SetCaret(5, LB_ERR),
                                                        {LB_SETANCHORINDEX, 5, 0, LB_ERR},
                                                        {LB_SETANCHORINDEX, 2, 0, LB_OKAY},
                                                        {LB_SETTOPINDEX, 5, 0, LB_ERR},
                                                        {LB_SETTOPINDEX, 1, 0, LB_OKAY},
                                                        {LB_SETANCHORINDEX, kAll, 0, LB_OKAY},
                                                        {LB_GETSELITEMS, 5, 0, 0}},
                                                       {},
                                                       0,
                                                       0,
                                                       -1}),
                         [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

}  // namespace
