// User statements driving a real framework dialog that an export opens, with
// a message box nested inside a click.
#include <gtest/gtest.h>

#include "ScriptRun.h"
#include "afx/CDialog.h"
#include "afx/DialogTemplate.h"
#include "afx/MessageBox.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"

namespace {

// The order of the controls is the tab order: the edit 741 has the focus at the start and Tab
// moves it to button 930, which the first test checks. The caption 測試 is quoted in the expected
// messages.
constexpr const char* kTemplate =
    "DIALOG 602\n"
    "LANGUAGE 1028\n"
    "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
    "CAPTION \"測試\"\n"
    "FONT 9 \"新細明體\"\n"
    "SIZE 181 119\n"
    "CONTROL 741 Edit \"\" 70 11 67 14 ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP\n"
    "CONTROL 930 Button \"問\" 142 11 15 14 WS_TABSTOP\n"
    "CONTROL 1 Button \"完成(&K)\" 70 101 50 14 BS_DEFPUSHBUTTON | WS_TABSTOP\n"
    "CONTROL 2 Button \"放棄(&C)\" 125 101 50 14 WS_TABSTOP\n";

// Button 930 asks a yes/no question; OK closes the dialog.
class CAskDialog : public CDialog {
public:
    CAskDialog() {
        ParseDialogTemplate(kTemplate, m_tmpl);
        InitModalIndirect(&m_tmpl);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == 930 && HIWORD(wParam) == BN_CLICKED) {
            // Waits until the box is answered, so the script goes on inside this call after "click
            // 930", and s_answer is set only when the box has closed.
            s_answer = AfxMessageBox("要繼續嗎？", MB_YESNO);
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
    // Static, so the test can read it after the dialog, a local of OpenDialog, is gone. It keeps
    // the last answer from one run to the next.
    static inline int s_answer = 0;

private:
    DialogTemplate m_tmpl;
};

// The list box is 40 units high, about five lines of text at eight units each, so the twelve rows
// added below do not fit and "scroll 781" has something to scroll.
constexpr const char* kListTemplate =
    "DIALOG 603\n"
    "LANGUAGE 1028\n"
    "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
    "CAPTION \"清單\"\n"
    "FONT 9 \"新細明體\"\n"
    "SIZE 200 140\n"
    "CONTROL 741 Edit \"\" 5 5 80 14 ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP\n"
    "CONTROL 761 ComboBox \"\" 100 5 80 80 CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"
    "CONTROL 781 ListBox \"\" 5 25 90 40 LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP\n"
    "CONTROL 1 Button \"OK\" 100 120 40 14 BS_DEFPUSHBUTTON | WS_TABSTOP\n"
    "CONTROL 2 Button \"Cancel\" 150 120 40 14 WS_TABSTOP\n";

// A combo box and a list box; a double-clicked row's text goes to the edit.
class CListDialog : public CDialog {
public:
    CListDialog() {
        ParseDialogTemplate(kListTemplate, m_tmpl);
        InitModalIndirect(&m_tmpl);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        for (const char* text : {"日線", "週線", "月線"}) {
            // CB_ADDSTRING returns the new item's index, which ties the data to its text: items 0,
            // 1 and 2 get 8, 9 and 10, the values "expect data 761" lists.
            const int i = static_cast<int>(SendDlgItemMessage(761, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
            SendDlgItemMessage(761, CB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(8 + i));
        }
        // Starts on the first item, so that "choose 761 2" is a real change, to 月線.
        SendDlgItemMessage(761, CB_SETCURSEL, 0);
        for (int i = 0; i < 12; ++i) {
            const std::string text = "row " + std::to_string(i);
            SendDlgItemMessage(781, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        return TRUE;
    }
    // Relies on the double click having selected its row before the notification arrives:
    // "dblclick 781 1" makes LB_GETCURSEL return 1, and "row 1" lands in the edit.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == 781 && HIWORD(wParam) == LBN_DBLCLK) {
            // LB_GETTEXT is not told the buffer's size, so the buffer must hold the longest row;
            // "row 11" needs seven bytes with its closing null.
            char text[64] = {};
            const auto sel = SendDlgItemMessage(781, LB_GETCURSEL);
            SendDlgItemMessage(781, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text));
            ::SetWindowText(::GetDlgItem(GetSafeHwnd(), 741), text);
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }

private:
    DialogTemplate m_tmpl;
};

int OpenListDialog() {
    CListDialog dialog;
    return dialog.DoModal() == IDOK ? 1 : 0;
}

// Anything but OK counts as 0, which is how the failing scripts below show that their dialog was
// cancelled.
int OpenDialog() {
    CAskDialog dialog;
    return dialog.DoModal() == IDOK ? 1 : 0;
}
// The one script that says "update" does so with a dialog open and is refused, so this result
// never reaches a transcript.
int Nothing() { return 1; }
// Returns nothing, yet the transcript shows "fini -> 1": the runner reports 1 for this export.
void NothingVoid() {}

using RunResult = ScriptRunResult;

// "khelper" opens the dialog that asks, "histhelper" the one with the lists.
RunResult RunScript(const std::string& text) {
    host::ProductExports exports;
    exports.callKDataHelper = &OpenDialog;
    exports.callHistDataHelper = &OpenListDialog;
    exports.update = &Nothing;
    exports.fini = &NothingVoid;
    return RunScriptWith(exports, text);
}

}  // namespace

TEST(ScriptDialog, PlaysADialogWithANestedMessageBox) {
    const RunResult run = RunScript(
        "khelper\n"
        "dialog 602\n"
        "type 741 \"2330 台積電\"\n"
        "expect text 741 \"2330 台積電\"\n"
        "expect focus 741\n"
        "click 930\n"
        "dialog message\n"
        "answer Yes \"繼續\"\n"
        "expect enabled 1 1\n"
        "key Tab 741\n"
        "expect focus 930\n"
        "click OK\n"
        "expect result 1\n"
        "fini\n");
    EXPECT_EQ(run.status, script::kRunPassed) << run.err;
    EXPECT_EQ(CAskDialog::s_answer, IDYES);
    EXPECT_EQ(run.out, "1: khelper -> 1\n14: fini -> 1\n");
}

// A run can stop with a dialog open, or with a message box open on top of it. In both situations
// the runner closes what is open, so the export still returns and its transcript line reads 0.
// While a box is open, even a valid statement for the dialog, such as "type 741 x", is refused
// until the box is answered.
TEST(ScriptDialog, StatementsThatDoNotFitStopTheRunAndCancel) {
    struct Case {
        const char* script;
        // Searched for as a part of the error text. The script that simply ends has no line number
        // in its fragment, as no statement of its own failed.
        const char* message;
    } cases[] = {
        {"khelper\nupdate\n", "line 2: 'update' is a host statement, but dialog 602 \"測試\" is open; it was cancelled"},
        {"khelper\ntype 741 x\n", "the script ended with dialog 602 \"測試\" open; it was cancelled"},
        {"khelper\nclick 930\ntype 741 x\n", "line 3: expected the script to answer message box \"要繼續嗎？\", found 'type'"},
        {"khelper\nclick 930\nanswer No \"停止\"\n", "line 3: expected a message box containing \"停止\", found message box"},
        {"khelper\nanswer OK\n", "line 2: 'answer' needs a message box, but dialog 602"},
        {"khelper\ndialog 601\n", "line 2: expected dialog 601, found dialog 602"},
        {"khelper\ntype 741 abc\nexpect text 741 abd\n", "line 3: expected text of 741 [\"abd\"], found [\"abc\"]"},
        {"khelper\nclick 999\n", "line 2: no control 999 in dialog 602 \"測試\""},
    };
    for (const Case& c : cases) {
        const RunResult run = RunScript(c.script);
        EXPECT_EQ(run.status, script::kRunFailed) << c.script;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.script << "\n" << run.err;
        EXPECT_EQ(run.out, "1: khelper -> 0\n") << c.script;  // the dialog was cancelled
    }
}

// "key Down" names no control, so it depends on list 781 having the focus after "select"; it moves
// the selection from row 3 to row 4. The double click then selects row 1 and fills the edit.
TEST(ScriptDialog, ListsAndDropDowns) {
    const RunResult run = RunScript(
        "histhelper\n"
        "dialog 603\n"
        "expect count 761 3\n"
        "expect data 761 8 9 10\n"
        "choose 761 2\n"
        "expect text 761 月線\n"
        "expect sel 761 2\n"
        "select 781 3\n"
        "expect sel 781 3\n"
        "expect caret 781 3\n"
        "key Down\n"
        "expect sel 781 4\n"
        "dblclick 781 1\n"
        "expect text 741 \"row 1\"\n"
        "scroll 781\n"
        "expect focus 781\n"
        "dump\n"
        "click OK\n"
        "expect result 1\n");
    EXPECT_EQ(run.status, script::kRunPassed) << run.err;
    // The dump adds its own lines to the transcript, so parts are searched for here instead of
    // comparing the whole text.
    EXPECT_NE(run.out.find("# dialog 603 \"清單\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("  781 ListBox"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("1: histhelper -> 1"), std::string::npos) << run.out;
}
