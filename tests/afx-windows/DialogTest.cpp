// Dialogs: the dialog manager's keys, data exchange failures, modal ends.
#include <gtest/gtest.h>

#include "LogDialog.h"
#include "afx/Automation.h"
#include "afx/DDX.h"
#include "afx/MessageBox.h"
#include "afx/WindowStyles.h"

using automation::Key;
using automation::ModalWindow;

namespace {

// Drives modal dialogs by handlers that are pushed before DoModal and run while it is active. One
// template serves all the tests: Tab can reach 101, 104 and IDOK, while 102 is disabled and 103
// lacks WS_TABSTOP. Small subclasses add data exchange or a message box to it. When an action
// opens a second modal window, the handler for that window is pushed from within the first, just
// before the action. An exception that leaves a handler comes out of DoModal and is also kept for
// TakeHandlerError.
DialogTemplate NavigationTemplate() {
    DialogTemplate tmpl = MakeTemplate(902);
    AddItem(tmpl, 101, WC_EDIT, WS_TABSTOP, "first", 5, 5);
    AddItem(tmpl, 102, WC_EDIT, WS_TABSTOP | WS_DISABLED, "", 5, 25);
    AddItem(tmpl, 103, WC_EDIT, 0, "", 5, 45);
    AddItem(tmpl, 104, WC_BUTTON, WS_TABSTOP, "Push", 5, 65);
    AddItem(tmpl, IDOK, WC_BUTTON, WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 145, 5, 50, 14);
    return tmpl;
}

class DialogTest : public ::testing::Test {
protected:
    // Drops handlers that a failed test did not use, so that they cannot answer the next test's
    // dialog.
    void TearDown() override { automation::ClearModalHandlers(); }
};

TEST_F(DialogTest, TabSkipsDisabledAndNonTabStopsAndWraps) {
    CLogDialog dlg(NavigationTemplate());
    automation::PushModalHandler([](ModalWindow& w) {
        EXPECT_EQ(w.FocusId(), 101);
        w.PressKey(Key::Tab);
        EXPECT_EQ(w.FocusId(), 104);
        w.PressKey(Key::Tab);
        EXPECT_EQ(w.FocusId(), IDOK);
        w.PressKey(Key::Tab);
        EXPECT_EQ(w.FocusId(), 101);
        // The second flag is Shift: from the first tab stop the focus goes backwards and wraps to
        // the last, IDOK.
        w.PressKey(Key::Tab, {false, true});
        EXPECT_EQ(w.FocusId(), IDOK);
        w.Cancel();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, EnterGoesToFocusedButtonThenDefaultAndEscapeCancels) {
    CLogDialog dlg(NavigationTemplate());
    automation::PushModalHandler([&](ModalWindow& w) {
        // A focused push button takes Enter itself, ahead of the default button, so 104 is clicked
        // and the dialog stays open.
        w.Focus(104);
        dlg.m_log.Clear();
        w.PressKey(Key::Return);
        EXPECT_TRUE(dlg.m_log.Matches({{Cmd(104, BN_CLICKED)}}));
        ::EnableWindow(w.ControlHandle(IDOK), FALSE);
        // An edit control has no use for Enter here, so the key goes to the default button IDOK,
        // disabled just above. The log stays empty and the dialog open, which leaves it to Escape
        // to end it.
        w.Focus(101);
        dlg.m_log.Clear();
        w.PressKey(Key::Return);
        EXPECT_TRUE(dlg.m_log.Matches({})) << "a disabled default button takes no Enter";
        w.PressKey(Key::Escape);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, NoHandlerCancelsAtOnce) {
    CLogDialog dlg(NavigationTemplate());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The 902 in the message is the id given to the template, so a dialog opened without a handler
    // can be told from the output.
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("Test 902: no automation handler; cancelled"), std::string::npos);
}

class CNumberDialog : public CLogDialog {
public:
    using CLogDialog::CLogDialog;
    CString m_strName = "n";
    int m_nCount = 5;
    // One routine serves both directions: it fills the controls when the dialog opens and reads
    // them on OK. The range check must directly follow the exchange of its own control, because a
    // failed check puts the focus on the control exchanged last.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, 101, m_strName);
        DDX_Text(pDX, 104, m_nCount);
        DDV_MinMaxInt(pDX, m_nCount, 1, 10);
    }
};

TEST_F(DialogTest, FailedValidationKeepsEarlierMembersAndFocusesTheControl) {
    DialogTemplate tmpl = NavigationTemplate();
    // The fourth item is control 104, a button in the shared template. As an edit control it can
    // hold the number, and the exchange replaces its caption with "5".
    tmpl.items[3].className = WC_EDIT;
    CNumberDialog dlg(tmpl);
    std::string shown;
    automation::PushModalHandler([&](ModalWindow& w) {
        EXPECT_EQ(w.Control(104).text, "5");
        w.Type(101, "changed");
        w.Type(104, "99");
        // The box opens inside the click on OK, which does not return until the box is answered,
        // so its handler has to be in place first.
        automation::PushModalHandler([&](ModalWindow& box) {
            shown = box.MessageText();
            box.Answer(IDOK);
        });
        w.Click(IDOK);
        EXPECT_TRUE(w.IsOpen());
        EXPECT_EQ(w.FocusId(), 104);
        w.Cancel();
    });
    // Cancelling does not undo the failed OK: 101 was exchanged before the check on 99 against 1
    // to 10 failed, so both members keep what was typed.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_strName, "changed");
    EXPECT_EQ(dlg.m_nCount, 99) << "the member is written before its check fails";
    // The typed 99 contains no 1, so finding one in the message points to the limits being named
    // there.
    EXPECT_NE(shown.find("1"), std::string::npos);
}

class CAskDialog : public CLogDialog {
public:
    using CLogDialog::CLogDialog;
    int m_nAnswer = 0;
    // The base class is not called, so OK only asks the question and leaves the dialog open for
    // the checks that follow the click.
    void OnOK() override { m_nAnswer = MessageBox("Sure?", "Ask", MB_YESNO); }
};

TEST_F(DialogTest, MessageBoxFromAClickIsAnsweredByANestedHandler) {
    CAskDialog dlg(NavigationTemplate());
    automation::PushModalHandler([&](ModalWindow& w) {
        automation::PushModalHandler([](ModalWindow& box) {
            EXPECT_TRUE(box.IsMessageBox());
            EXPECT_EQ(box.MessageText(), "Sure?");
            EXPECT_FALSE(::IsWindowEnabled(::GetParent(box.Handle()))) << "the owner is disabled";
            box.Answer(IDYES);
        });
        w.Click(IDOK);
        EXPECT_EQ(dlg.m_nAnswer, IDYES);
        EXPECT_TRUE(::IsWindowEnabled(w.Handle()));
        EXPECT_EQ(w.FocusId(), IDOK) << "the focus comes back to the clicked button";
    });
    dlg.DoModal();
}

}  // namespace

namespace {

// A control that is not there is the handler's error, kept past a caller that
// swallows it; a disabled one is an action that does nothing.
TEST_F(DialogTest, ActionsOnMissingControlsAreHandlerErrors) {
    CLogDialog dlg(NavigationTemplate());
    automation::PushModalHandler([](ModalWindow& w) {
        EXPECT_FALSE(w.Click(102)) << "disabled";
        EXPECT_FALSE(w.Cancel()) << "no IDCANCEL button";
        // This exception is caught on the spot and the handler goes on. The click on 999 below is
        // not wrapped, so its exception ends the handler.
        EXPECT_THROW(w.Type(999, "x"), automation::AutomationError);
        w.Click(999);
        ADD_FAILURE() << "not reached: the action threw";
    });
    // The return type is spelled out because the two returns differ in type, INT_PTR and int, and
    // could not be deduced. The 0 marks the catch branch.
    auto swallowingCall = [&dlg]() -> INT_PTR {
        try {
            return dlg.DoModal();
        } catch (...) {
            return 0;
        }
    };
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(swallowingCall(), 0);
    ::testing::internal::GetCapturedStderr();
    // Taking the error also removes it: the second call at the end gets a null pointer, so the
    // error cannot be reported again later.
    const std::exception_ptr error = automation::TakeHandlerError();
    ASSERT_TRUE(error);
    EXPECT_THROW(std::rethrow_exception(error), automation::AutomationError);
    EXPECT_FALSE(automation::TakeHandlerError());
}

}  // namespace
