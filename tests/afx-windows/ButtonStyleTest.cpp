// Every button style: what WM_GETDLGCODE tells the dialog manager and what
// BM_SETCHECK leaves; and what follows for the default button and Enter when
// the focus is on a push button or on an owner-drawn one.
#include <gtest/gtest.h>

#include "LogDialog.h"
#include "afx/Automation.h"
#include "afx/ControlMessages.h"
#include "afx/WindowStyles.h"

using automation::Key;
using automation::ModalWindow;

namespace {

// Checks button styles through a modal dialog whose handler sends messages or presses keys while
// DoModal runs. The first test walks a table with one row per style and compares the dialog code
// and the check state kept after each BM_SETCHECK. The second moves the focus by Tab and reads the
// live style bits to see which button carries the default look, then uses the message log to see
// which button a key clicked. The handler has to be pushed before DoModal, and the log is cleared
// before each action whose notifications are checked.
struct StyleCase {
    const char* name;
    DWORD type;
    UINT dialogCode;
    UINT afterChecked;        // BM_GETCHECK after BM_SETCHECK(BST_CHECKED)
    UINT afterIndeterminate;  // ... after BM_SETCHECK(BST_INDETERMINATE)
};

TEST(ButtonStyleTest, DialogCodeAndCheckStateOfEveryStyle) {
    // Three groups show in the last two columns: the two-state boxes and radios turn
    // BST_INDETERMINATE into BST_CHECKED, the three-state ones keep it, and the rest hold no check
    // state and stay at 0. The dialog codes are compared as whole values, so an extra flag fails
    // too.
    const std::vector<StyleCase> cases = {
        {"push", BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON, 0, 0},
        {"default_push", BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON, 0, 0},
        {"check", BS_CHECKBOX, DLGC_BUTTON, BST_CHECKED, BST_CHECKED},
        {"auto_check", BS_AUTOCHECKBOX, DLGC_BUTTON, BST_CHECKED, BST_CHECKED},
        {"radio", BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON, BST_CHECKED, BST_CHECKED},
        {"three_state", BS_3STATE, DLGC_BUTTON, BST_CHECKED, BST_INDETERMINATE},
        {"auto_three_state", BS_AUTO3STATE, DLGC_BUTTON, BST_CHECKED, BST_INDETERMINATE},
        {"group_box", BS_GROUPBOX, DLGC_STATIC, 0, 0},
        {"user_button", BS_USERBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON, 0, 0},
        {"auto_radio", BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON, BST_CHECKED, BST_CHECKED},
        {"push_box", BS_PUSHBOX, DLGC_BUTTON, 0, 0},
        {"owner_drawn", BS_OWNERDRAW, DLGC_BUTTON, 0, 0},
    };
    DialogTemplate tmpl = MakeTemplate(914, 200, 220);
    // The focus starts here, so that no button lends the default look.
    AddItem(tmpl, 399, WC_EDIT, WS_TABSTOP, "", 100, 5, 60, 12);
    // The row index gives both the control ID, 400 + i, and the vertical position. The handler
    // finds each button by the same sum, so the two loops must keep the same base. WS_GROUP makes
    // each button a group of its own, which keeps the radio styles from affecting one another.
    for (size_t i = 0; i < cases.size(); ++i)
        AddItem(tmpl, static_cast<int>(400 + i), WC_BUTTON, cases[i].type | WS_GROUP, cases[i].name, 5,
                5 + 15 * static_cast<int>(i), 80, 12);
    CLogDialog dlg(tmpl);
    automation::PushModalHandler([&](ModalWindow& w) {
        // Drops what opening the dialog logged. There is no further clear in the loop, so the
        // check after it covers the messages sent to every style.
        dlg.m_log.Clear();
        for (size_t i = 0; i < cases.size(); ++i) {
            const StyleCase& c = cases[i];
            HWND hButton = w.ControlHandle(static_cast<int>(400 + i));
            EXPECT_EQ(static_cast<UINT>(::SendMessage(hButton, WM_GETDLGCODE, 0, 0)), c.dialogCode) << c.name;
            // The return value of BM_SETCHECK is 0 for every style, including those that ignore
            // the message.
            EXPECT_EQ(::SendMessage(hButton, BM_SETCHECK, BST_CHECKED, 0), 0) << c.name;
            EXPECT_EQ(static_cast<UINT>(::SendMessage(hButton, BM_GETCHECK, 0, 0)), c.afterChecked) << c.name;
            ::SendMessage(hButton, BM_SETCHECK, BST_INDETERMINATE, 0);
            EXPECT_EQ(static_cast<UINT>(::SendMessage(hButton, BM_GETCHECK, 0, 0)), c.afterIndeterminate) << c.name;
            ::SendMessage(hButton, BM_SETCHECK, BST_UNCHECKED, 0);
            EXPECT_EQ(::SendMessage(hButton, BM_GETCHECK, 0, 0), BST_UNCHECKED) << c.name;
        }
        EXPECT_TRUE(dlg.m_log.Matches({})) << "BM_SETCHECK notifies nobody";
    });
    dlg.DoModal();
    automation::ClearModalHandlers();
}

// A focused push button is the default while it has the focus and takes
// Enter; an owner-drawn button is no push button to the dialog manager, so
// the dialog's default button keeps its look and Enter goes to it.
TEST(ButtonStyleTest, EnterOnAPushButtonAndOnAnOwnerDrawnButton) {
    constexpr int kEdit = 501, kPush = 502, kOwnerDrawn = 503;
    DialogTemplate tmpl = MakeTemplate(915);
    // The order of the items is the tab order: edit, push button, owner-drawn button, OK, Cancel.
    // The Tab presses below depend on it.
    AddItem(tmpl, kEdit, WC_EDIT, WS_TABSTOP, "", 5, 5, 60, 12);
    AddItem(tmpl, kPush, WC_BUTTON, WS_TABSTOP | BS_PUSHBUTTON, "Push", 5, 25, 50, 14);
    AddItem(tmpl, kOwnerDrawn, WC_BUTTON, WS_TABSTOP | BS_OWNERDRAW, "", 5, 45, 20, 14);
    AddItem(tmpl, IDOK, WC_BUTTON, WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 100, 5, 50, 14);
    AddItem(tmpl, IDCANCEL, WC_BUTTON, WS_TABSTOP, "Cancel", 100, 25, 50, 14);
    CLogDialog dlg(tmpl);
    // Reads the style from the window, not from the template, because the dialog manager moves the
    // default look by rewriting these type bits.
    auto type = [](ModalWindow& w, int id) {
        return static_cast<DWORD>(::GetWindowLongPtr(w.ControlHandle(id), GWL_STYLE)) & BS_TYPEMASK;
    };
    automation::PushModalHandler([&](ModalWindow& w) {
        // The steps build on one another, so a wrong starting focus ends the handler here instead
        // of producing a string of misleading failures.
        ASSERT_EQ(w.FocusId(), kEdit);
        w.PressKey(Key::Tab);
        ASSERT_EQ(w.FocusId(), kPush);
        // The default look is moved, not copied: as the focused button gains BS_DEFPUSHBUTTON, OK
        // drops to BS_PUSHBUTTON.
        EXPECT_EQ(type(w, kPush), BS_DEFPUSHBUTTON);
        EXPECT_EQ(type(w, IDOK), BS_PUSHBUTTON);
        dlg.m_log.Clear();
        w.PressKey(Key::Return);
        EXPECT_TRUE(dlg.m_log.Matches({{Cmd(kPush, BN_CLICKED)}}));

        w.PressKey(Key::Tab);
        ASSERT_EQ(w.FocusId(), kOwnerDrawn);
        EXPECT_EQ(type(w, kPush), BS_PUSHBUTTON);
        EXPECT_EQ(type(w, IDOK), BS_DEFPUSHBUTTON) << "the default button is the default again";
        // The button type is a single value under BS_TYPEMASK, so giving this button the default
        // look would overwrite BS_OWNERDRAW and end its owner drawing.
        EXPECT_EQ(type(w, kOwnerDrawn), BS_OWNERDRAW);
        dlg.m_log.Clear();
        w.PressKey(Key::Space);
        EXPECT_TRUE(dlg.m_log.Matches({{Cmd(kOwnerDrawn, BN_CLICKED)}})) << "Space clicks the focused button";
        dlg.m_log.Clear();
        w.PressKey(Key::Return);
        EXPECT_TRUE(dlg.m_log.Matches({{Cmd(IDOK, BN_CLICKED)}})) << "Enter goes to the default button";
    });
    // The last Return clicked OK, which ends the dialog; the result confirms that the click was
    // carried out as well as logged.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    automation::ClearModalHandlers();
}

}  // namespace
