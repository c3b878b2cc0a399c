// Which notifications the standard controls send, in which order, for user
// actions and for programmatic changes.
#include <gtest/gtest.h>

#include "LogDialog.h"
#include "afx/Automation.h"
#include "afx/CEdit.h"
#include "afx/ControlMessages.h"
#include "afx/WindowStyles.h"

using automation::ModalWindow;

namespace {

// A column and nRows rows for a report list view.
void AddRows(HWND hView, int nRows) {
    // A report view shows its rows under columns, so one is inserted first. The const_cast is
    // needed because the struct's text pointer is not const: the same struct also serves for
    // reading text back. An insert only reads it.
    LVCOLUMN col{LVCF_TEXT | LVCF_WIDTH, 0, 80, const_cast<LPSTR>("Code"), 0, 0};
    ::SendMessage(hView, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&col));
    for (int i = 0; i < nRows; ++i) {
        // The index i equals the number of rows already there, so rows are appended and numbered 0
        // to nRows - 1. With nRows at 0 the view gets its column and nothing else.
        LVITEM item{LVIF_TEXT, i, 0, 0, 0, const_cast<LPSTR>("row"), 0, 0, 0};
        ::SendMessage(hView, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
    }
}

// Each test gets a freshly built template and passes its steps to Run, which opens the dialog
// around them. The tests refer to the controls by their literal ids, so a change of id, order or
// style in SetUp changes what they expect: the initial focus on 101, for instance, comes from its
// being the first tab stop.
class ControlNotificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_tmpl = MakeTemplate(900);
        AddItem(m_tmpl, 101, WC_EDIT, WS_TABSTOP | ES_AUTOHSCROLL, "", 5, 5);
        AddItem(m_tmpl, 102, WC_EDIT, WS_TABSTOP | ES_AUTOHSCROLL, "", 5, 25);
        // WS_GROUP here and on the list box below bounds the radio group to 103 and 104. Checking
        // one by a user's click may therefore uncheck only the other.
        AddItem(m_tmpl, 103, WC_BUTTON, WS_TABSTOP | BS_AUTORADIOBUTTON | WS_GROUP, "A", 5, 45);
        AddItem(m_tmpl, 104, WC_BUTTON, BS_AUTORADIOBUTTON, "B", 5, 60);
        // Without LBS_NOTIFY a list box sends its parent no LBN_SELCHANGE at all. With it, the
        // silence after LB_SETCURSEL in the test of programmatic changes says something about the
        // message, not about the style.
        AddItem(m_tmpl, 105, WC_LISTBOX, WS_TABSTOP | LBS_NOTIFY | WS_GROUP, "", 80, 5, 60, 50);
        AddItem(m_tmpl, 106, WC_LISTVIEW, WS_TABSTOP | LVS_REPORT, "", 80, 60, 100, 50);
        AddItem(m_tmpl, 107, WC_COMBOBOX, WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, "", 80, 115, 100, 60);
        AddItem(m_tmpl, IDOK, WC_BUTTON, WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 145, 5, 50, 14);
        AddItem(m_tmpl, IDCANCEL, WC_BUTTON, WS_TABSTOP, "Cancel", 145, 25, 50, 14);
    }
    // Handlers are registered outside the fixture, so one that no dialog used up would otherwise
    // be waiting for the next test's dialog.
    void TearDown() override { automation::ClearModalHandlers(); }

    // Runs the dialog with one handler; the log is cleared once it opens.
    void Run(const std::function<void(ModalWindow&, CLogDialog&)>& body) {
        // The handler must be pushed before DoModal, which does not return until the dialog has
        // ended. That also makes the captures by reference sound: dlg and body both outlive the
        // call that runs the handler.
        CLogDialog dlg(m_tmpl);
        automation::PushModalHandler([&](ModalWindow& w) {
            dlg.m_log.Clear();
            body(w, dlg);
        });
        dlg.DoModal();
    }

    DialogTemplate m_tmpl;
};

TEST_F(ControlNotificationTest, FocusMovesKillBeforeSetWithNewFocusAlreadyRecorded) {
    Run([](ModalWindow& w, CLogDialog& dlg) {
        ASSERT_EQ(w.FocusId(), 101);
        // Focus logging is turned on only after the dialog is open; the entries then carry the id
        // of the focused control, which the CmdF form compares.
        dlg.m_bLogFocus = true;
        w.Click(102);
        // The last argument is the focus at the time of the notification. It is 102 in both
        // entries: when 101 hears that it lost the focus, GetFocus already gives the new control.
        EXPECT_TRUE(dlg.m_log.Matches({{CmdF(101, EN_KILLFOCUS, 102)}, {CmdF(102, EN_SETFOCUS, 102)}}));
    });
}

TEST_F(ControlNotificationTest, DisablingOrHidingTheFocusedControl) {
    Run([](ModalWindow& w, CLogDialog& dlg) {
        ::EnableWindow(w.ControlHandle(101), FALSE);
        // Disabling takes the focus away without passing it on: one EN_KILLFOCUS is logged, and no
        // control has the focus afterwards.
        EXPECT_TRUE(dlg.m_log.Matches({{Cmd(101, EN_KILLFOCUS)}}));
        EXPECT_EQ(::GetFocus(), nullptr);
        EXPECT_FALSE(w.Click(101)) << "a disabled control takes no clicks";
        // Nothing has the focus at this point, so 102 must be given it before hiding can take it
        // away. The log is cleared after that to drop the notifications of the move itself.
        w.Focus(102);
        dlg.m_log.Clear();
        ::ShowWindow(w.ControlHandle(102), SW_HIDE);
        // Hiding, unlike disabling, moves the focus on. The next tab stop after 102 is 103, an
        // automatic radio button, a kind that can send BN_CLICKED merely on receiving the focus.
        EXPECT_TRUE(dlg.m_log.Matches({{Cmd(102, EN_KILLFOCUS)}, {Cmd(103, BN_CLICKED), true}}));
        EXPECT_NE(w.FocusId(), 102);
    });
}

TEST_F(ControlNotificationTest, ProgrammaticChangesNotifyOnlyWhereWindowsDoes) {
    Run([](ModalWindow& w, CLogDialog& dlg) {
        ::SetWindowText(w.ControlHandle(102), "same");
        ::SetWindowText(w.ControlHandle(102), "same");
        ::SendMessage(w.ControlHandle(104), BM_SETCHECK, BST_CHECKED, 0);
        HWND hList = w.ControlHandle(105);
        ::SendMessage(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x"));
        ::SendMessage(hList, LB_SETCURSEL, 0, 0);
        // Both SetWindowText calls produce the full pair, although the second sets the text
        // already there: the edit control does not compare. BM_SETCHECK, LB_ADDSTRING and
        // LB_SETCURSEL add nothing to the log.
        EXPECT_TRUE(
            dlg.m_log.Matches({{Cmd(102, EN_UPDATE)}, {Cmd(102, EN_CHANGE)}, {Cmd(102, EN_UPDATE)}, {Cmd(102, EN_CHANGE)}}));
        EXPECT_EQ(w.Control(103).checked, BST_UNCHECKED) << "BM_SETCHECK leaves the group alone";
        EXPECT_EQ(w.Control(105).curSel, 0);
    });
}

TEST_F(ControlNotificationTest, ListViewStateChangesNotifyForCodeAndUser) {
    Run([](ModalWindow& w, CLogDialog& dlg) {
        HWND hView = w.ControlHandle(106);
        AddRows(hView, 3);
        // The row comes from the message's wParam, 1, not from the 0 in the struct, as the logged
        // item=1 shows. The state mask holds LVIS_SELECTED alone, so the focused bit stays
        // untouched and the state goes from 0 to 2.
        LVITEM state{LVIF_STATE, 0, 0, LVIS_SELECTED, LVIS_SELECTED, nullptr, 0, 0, 0};
        ::SendMessage(hView, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
        // List view codes are defined as unsigned values counted down from zero. The cast to int
        // makes to_string print the small negative number that the log holds.
        const std::string changing = "notify 106 " + std::to_string(static_cast<int>(LVN_ITEMCHANGING));
        const std::string changed = "notify 106 " + std::to_string(static_cast<int>(LVN_ITEMCHANGED));
        EXPECT_TRUE(dlg.m_log.Matches({{changing + " item=1 0->2"}, {changed + " item=1 0->2"}}));
        dlg.m_log.Clear();
        // The first flag makes the click add to the selection: row 1, selected by code above,
        // stays selected beside row 2, while the caret moves to 2.
        w.SelectRow(106, 2, {true, false});
        EXPECT_EQ(w.Control(106).selection, (std::vector<int>{1, 2}));
        EXPECT_EQ(w.Control(106).caret, 2);
    });
}

TEST_F(ControlNotificationTest, TypingSendsUpdateThenChangePerCharacterAndHonoursTheLimit) {
    Run([](ModalWindow& w, CLogDialog& dlg) {
        ::SendMessage(w.ControlHandle(102), EM_LIMITTEXT, 2, 0);
        w.Type(102, "abc");
        EXPECT_EQ(w.Control(102).text, "ab");
        // Type first moves the focus from 101 to 102, which gives the first two entries. Then "a"
        // and "b" each give an update and a change, and "c" goes over the limit of 2: it gives
        // EN_MAXTEXT alone and leaves the text as it was.
        EXPECT_TRUE(dlg.m_log.Matches({{Cmd(101, EN_KILLFOCUS)},
                                       {Cmd(102, EN_SETFOCUS)},
                                       {Cmd(102, EN_UPDATE)},
                                       {Cmd(102, EN_CHANGE)},
                                       {Cmd(102, EN_UPDATE)},
                                       {Cmd(102, EN_CHANGE)},
                                       {Cmd(102, EN_MAXTEXT)}}));
        ::SetWindowText(w.ControlHandle(102), "longer than the limit");
        EXPECT_EQ(w.Control(102).text, "longer than the limit") << "the limit binds typing only";
    });
}

TEST_F(ControlNotificationTest, ListViewHearsOfEachKeyBeforeActingOnIt) {
    Run([](ModalWindow& w, CLogDialog& dlg) {
        HWND hView = w.ControlHandle(106);
        AddRows(hView, 2);
        // Selecting row 0 leaves it both selected (2) and focused (1), hence the old state 3 in
        // the first change below.
        w.SelectRow(106, 0);
        dlg.m_log.Clear();
        w.PressKeyOn(106, automation::Key::Down);
        w.PressKeyOn(106, automation::Key::Down);  // at the last row: heard, nothing moves
        const std::string keyDown =
            "notify 106 " + std::to_string(static_cast<int>(LVN_KEYDOWN)) + " key=" + std::to_string(VK_DOWN) + " flags=0";
        const std::string changing = "notify 106 " + std::to_string(static_cast<int>(LVN_ITEMCHANGING));
        const std::string changed = "notify 106 " + std::to_string(static_cast<int>(LVN_ITEMCHANGED));
        // The first Down takes three steps, each announced before and after: row 0 loses its
        // selection (3 to 1), then its focus (1 to 0), and row 1 gains both at once (0 to 3). The
        // second Down adds only its key notification.
        EXPECT_TRUE(dlg.m_log.Matches({{keyDown},
                                       {changing + " item=0 3->1"},
                                       {changed + " item=0 3->1"},
                                       {changing + " item=0 1->0"},
                                       {changed + " item=0 1->0"},
                                       {changing + " item=1 0->3"},
                                       {changed + " item=1 0->3"},
                                       {keyDown}}));
        EXPECT_EQ(w.Control(106).selection, (std::vector<int>{1}));
    });
}

TEST_F(ControlNotificationTest, DropDownFieldNotifiesWhatAPersonTypesOnly) {
    Run([](ModalWindow& w, CLogDialog& dlg) {
        HWND hCombo = w.ControlHandle(107);
        // Selecting item 0 and then setting the text to "23" makes the field and the list disagree
        // on purpose; the later check on curSel depends on that.
        for (const char* text : {"2330", "2317"}) ::SendMessage(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        ::SendMessage(hCombo, CB_SETCURSEL, 0, 0);
        ::SetWindowText(hCombo, "23");
        w.Focus(107);
        dlg.m_log.Clear();
        // Typing goes on after the "23", and the Chinese character counts as one keystroke however
        // many bytes it takes. Backspace removes it whole, leaving "231". Two characters and one
        // Backspace make the three pairs expected below.
        w.Type(107, "1台");
        w.PressKeyOn(107, automation::Key::Backspace);
        EXPECT_EQ(w.Control(107).text, "231");
        EXPECT_EQ(w.Control(107).curSel, 0) << "typing leaves the list's selection alone";
        EXPECT_TRUE(dlg.m_log.Matches({{Cmd(107, CBN_EDITUPDATE)},
                                       {Cmd(107, CBN_EDITCHANGE)},
                                       {Cmd(107, CBN_EDITUPDATE)},
                                       {Cmd(107, CBN_EDITCHANGE)},
                                       {Cmd(107, CBN_EDITUPDATE)},
                                       {Cmd(107, CBN_EDITCHANGE)}}));
        dlg.m_log.Clear();
        w.PressKeyOn(107, automation::Key::Down);  // the field shows the item picked, silently
        ::SetWindowText(hCombo, "x");
        EXPECT_EQ(w.Control(107).text, "x");
        // Down changes the field's text yet sends no CBN_EDITCHANGE, only the selection codes.
        // SetWindowText is silent too, unlike on a plain edit control, which sends EN_UPDATE and
        // EN_CHANGE for it.
        EXPECT_TRUE(dlg.m_log.Matches({{Cmd(107, CBN_SELENDOK)}, {Cmd(107, CBN_SELCHANGE)}}));
    });
}

}  // namespace
