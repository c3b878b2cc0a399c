// User statements driving a real framework dialog that an export opens, with
// a message box nested inside a click.
#include <gtest/gtest.h>

#include <sstream>

#include "afx/CDialog.h"
#include "afx/DialogTemplate.h"
#include "afx/MessageBox.h"
#include "afx/WindowStyles.h"
#include "host/script/ScriptRunner.h"

namespace {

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
            s_answer = AfxMessageBox("要繼續嗎？", MB_YESNO);
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
    static inline int s_answer = 0;

private:
    DialogTemplate m_tmpl;
};

int OpenDialog() {
    CAskDialog dialog;
    return dialog.DoModal() == IDOK ? 1 : 0;
}
int Nothing() { return 1; }
void NothingVoid() {}

struct RunResult {
    int status;
    std::string out, err;
};

RunResult RunScript(const std::string& text) {
    host::ProductExports exports;
    exports.callKDataHelper = &OpenDialog;
    exports.update = &Nothing;
    exports.fini = &NothingVoid;
    std::vector<script::SyntaxError> errors;
    const auto statements = script::ParseScript(text, errors);
    EXPECT_TRUE(errors.empty());
    std::ostringstream out, err;
    int status;
    {
        script::ScriptRunner runner(exports, out, err, {});
        status = runner.Run(statements);
    }
    return {status, out.str(), err.str()};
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

TEST(ScriptDialog, StatementsThatDoNotFitStopTheRunAndCancel) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"khelper\nupdate\n", "line 2: 'update' is a host statement, but dialog 602 \"測試\" is open; it was cancelled"},
        {"khelper\ntype 741 x\n", "the script ended with dialog 602 \"測試\" open; it was cancelled"},
        {"khelper\nclick 930\ntype 741 x\n",
         "line 3: expected the script to answer message box \"要繼續嗎？\", found 'type'"},
        {"khelper\nclick 930\nanswer No \"停止\"\n", "line 3: expected a message box containing \"停止\", found message box"},
        {"khelper\nanswer OK\n", "line 2: 'answer' needs a message box, but dialog 602"},
        {"khelper\ndialog 601\n", "line 2: expected dialog 601, found dialog 602"},
        {"khelper\ntype 741 abc\nexpect text 741 abd\n", "line 3: expected text of 741 [\"abd\"], found [\"abc\"]"},
        {"khelper\nclick 999\n", "line 2:"},
    };
    for (const Case& c : cases) {
        const RunResult run = RunScript(c.script);
        EXPECT_EQ(run.status, script::kRunFailed) << c.script;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.script << "\n" << run.err;
        EXPECT_EQ(run.out, "1: khelper -> 0\n") << c.script;  // the dialog was cancelled
    }
}
