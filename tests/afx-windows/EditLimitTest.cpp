// The text limit of edits: what EM_REPLACESEL, typing and WM_SETTEXT leave
// of the text at a limit, and what the parent hears; the default limits and
// those that EM_SETLIMITTEXT sets.
#include <gtest/gtest.h>

#include <optional>

#include "LogDialog.h"
#include "afx/Automation.h"
#include "afx/ControlMessages.h"
#include "afx/WindowStyles.h"

namespace {

// Checks how an edit applies its text limit, in two parts. The table tests prepare an edit with
// text, limit and selection, make one change to it and compare both the text and the notifications
// that the dialog logged. The separate default test puts differently configured edits into one
// dialog and only asks for their limits. In both, the checks run inside the modal handler, while
// the controls exist.
constexpr int kEdit = 220;

struct Change {
    // Selects how the test delivers the text: one EM_REPLACESEL, one WM_CHAR for each byte, or
    // SetWindowText.
    enum Kind { ReplaceSel, TypeChars, SetText } kind;
    const char* text;
};

struct LimitCase {
    const char* name;
    DWORD style;
    int limit;
    const char* initial;  // set with WM_SETTEXT before the log starts
    int selStart, selEnd;
    Change change;
    const char* result;
    // Order counts: a cut EM_REPLACESEL gives EN_MAXTEXT before EN_UPDATE and EN_CHANGE. An empty
    // list demands that nothing was logged.
    std::vector<UINT> codes;  // the EN_ codes the parent hears, in order
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class EditLimitTest : public ::testing::TestWithParam<LimitCase> {
protected:
    void TearDown() override { automation::ClearModalHandlers(); }
};

TEST_P(EditLimitTest, TheLimitCutsTypingAndReplaceSelButNotSetText) {
    const LimitCase& c = GetParam();
    DialogTemplate tmpl = MakeTemplate(912);
    AddItem(tmpl, kEdit, WC_EDIT, WS_TABSTOP | ES_AUTOHSCROLL | c.style, "", 5, 5, 120, 14);
    CLogDialog dlg(tmpl);
    automation::PushModalHandler([&](automation::ModalWindow& w) {
        HWND hEdit = w.ControlHandle(kEdit);
        ::SetWindowText(hEdit, c.initial);
        ::SendMessage(hEdit, EM_SETLIMITTEXT, static_cast<WPARAM>(c.limit), 0);
        ::SendMessage(hEdit, EM_SETSEL, static_cast<WPARAM>(c.selStart), c.selEnd);
        // The setup itself can notify, as setting the text of a single-line edit sends EN_UPDATE
        // and EN_CHANGE. Clearing here leaves only the codes of the change under test.
        dlg.m_log.Clear();
        switch (c.change.kind) {
        case Change::ReplaceSel: ::SendMessage(hEdit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(c.change.text)); break;
        case Change::TypeChars:
            // The cast keeps bytes above 0x7F from being sign-extended into a huge WPARAM where
            // plain char is signed.
            for (const char* p = c.change.text; *p; ++p) ::SendMessage(hEdit, WM_CHAR, static_cast<unsigned char>(*p), 0);
            break;
        case Change::SetText: ::SetWindowText(hEdit, c.change.text); break;
        }
        EXPECT_EQ(w.Control(kEdit).text, c.result);
        std::vector<LogEntry> expected;
        for (UINT code : c.codes) expected.push_back({Cmd(kEdit, code)});
        EXPECT_TRUE(dlg.m_log.Matches(expected));
    });
    dlg.DoModal();
}

// These helpers store just the pointer, so the text must outlive the test run, as string literals
// do.
constexpr Change Replace(const char* text) { return {Change::ReplaceSel, text}; }
constexpr Change Type(const char* text) { return {Change::TypeChars, text}; }
constexpr Change SetText(const char* text) { return {Change::SetText, text}; }

// Room is the limit less what remains once the selection is gone. With limit 4 and "abcd",
// selecting 1 to 3 leaves 2, so "XYZ" is cut to "XY" and gives "aXYd". With limit 3 and "abcdef",
// removing two still leaves 4, so nothing is inserted and "cdef" stays over the limit. The limit
// does not count characters: "ab中文" is four of them, yet 5 cuts it. When typing, X replaces "b"
// and notifies first, then Y finds no room and gives EN_MAXTEXT.
INSTANTIATE_TEST_SUITE_P(
    Limits, EditLimitTest,
    ::testing::Values(
        LimitCase{
            "replacesel_inserts_what_fits", 0, 5, "abc", 3, 3, Replace("defg"), "abcde", {EN_MAXTEXT, EN_UPDATE, EN_CHANGE}},
        LimitCase{"replacesel_counts_the_selection_as_gone",
                  0,
                  4,
                  "abcd",
                  1,
                  3,
                  Replace("XYZ"),
                  "aXYd",
                  {EN_MAXTEXT, EN_UPDATE, EN_CHANGE}},
        LimitCase{"replacesel_within_the_limit", 0, 6, "abc", 0, 0, Replace("xy"), "xyabc", {EN_UPDATE, EN_CHANGE}},
        LimitCase{"replacesel_without_room_still_removes_the_selection",
                  0,
                  3,
                  "abcdef",
                  0,
                  2,
                  Replace("XY"),
                  "cdef",
                  {EN_MAXTEXT, EN_UPDATE, EN_CHANGE}},
        LimitCase{"replacesel_without_room_changes_nothing", 0, 3, "abc", 3, 3, Replace("d"), "abc", {EN_MAXTEXT}},
        LimitCase{
            "replacesel_never_splits_a_character", 0, 5, "ab", 2, 2, Replace("中文"), "ab中", {EN_MAXTEXT, EN_UPDATE, EN_CHANGE}},
        LimitCase{"multiline_replacesel_is_cut_too",
                  ES_MULTILINE,
                  4,
                  "ab",
                  2,
                  2,
                  Replace("cdef"),
                  "abcd",
                  {EN_MAXTEXT, EN_UPDATE, EN_CHANGE}},
        LimitCase{"typing_over_a_selection_then_at_the_limit",
                  0,
                  3,
                  "abc",
                  1,
                  2,
                  Type("XY"),
                  "aXc",
                  {EN_UPDATE, EN_CHANGE, EN_MAXTEXT}},
        LimitCase{"settext_is_not_cut", 0, 3, "", 0, 0, SetText("abcdef"), "abcdef", {EN_UPDATE, EN_CHANGE}},
        LimitCase{"multiline_settext_is_not_cut_nor_notified", ES_MULTILINE, 3, "", 0, 0, SetText("abcdef"), "abcdef", {}}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

struct DefaultLimitCase {
    const char* name;
    DWORD style;
    // Empty and 0 differ: empty leaves the limit the edit was created with, while 0 asks for the
    // largest one.
    std::optional<WPARAM> limit;  // sent with EM_SETLIMITTEXT when given
    LRESULT expected;             // EM_GETLIMITTEXT
};

TEST(EditDefaultLimitTest, DefaultAndMaximumLimitsOfSingleAndMultilineEdits) {
    // The position in this list is also the control's identity: case i is the edit with id 300 +
    // i, from 300 to 306.
    const std::vector<DefaultLimitCase> cases = {
        {"single_default", 0, std::nullopt, 30000},          {"multiline_default", ES_MULTILINE, std::nullopt, 30000},
        {"single_zero_is_the_most", 0, 0, 0x7FFFFFFE},       {"multiline_zero_is_the_most", ES_MULTILINE, 0, 0xFFFFFFFF},
        {"single_past_the_most", 0, 0xFFFFFFFF, 0x7FFFFFFE}, {"single_set", 0, 12, 12},
        {"multiline_set", ES_MULTILINE, 70000, 70000},
    };
    DialogTemplate tmpl = MakeTemplate(913);
    for (size_t i = 0; i < cases.size(); ++i)
        AddItem(tmpl, static_cast<int>(300 + i), WC_EDIT, WS_TABSTOP | cases[i].style, "", 5, 5 + 15 * static_cast<int>(i), 80,
                12);
    CLogDialog dlg(tmpl);
    automation::PushModalHandler([&](automation::ModalWindow& w) {
        for (size_t i = 0; i < cases.size(); ++i) {
            HWND hEdit = w.ControlHandle(static_cast<int>(300 + i));
            // Without a value no message is sent, so the next line reads the untouched default. A
            // value above the single-line maximum is lowered to it: 0xFFFFFFFF reads back as
            // 0x7FFFFFFE.
            if (cases[i].limit) ::SendMessage(hEdit, EM_SETLIMITTEXT, *cases[i].limit, 0);
            EXPECT_EQ(::SendMessage(hEdit, EM_GETLIMITTEXT, 0, 0), cases[i].expected) << cases[i].name;
        }
    });
    dlg.DoModal();
    // This test has no fixture whose TearDown would do it.
    automation::ClearModalHandlers();
}

}  // namespace
