// CListBoxEdit driven through the framework's real input path: a dialog whose
// list hosts the editor, keys and focus changes through the automation, and
// an owner callback that ends the edit as a page does (hide the editor, empty
// it, give the focus back to the list), optionally showing a message box.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "afx/MessageBox.h"
#include "afx/Window.h"
#include "controls/ListHostDialog.h"
#include "ui/controls/ListBoxItem.h"

using automation::Key;
using automation::ModalWindow;

namespace {

using CHost = CListHostDialog<CListBoxItem>;

// The owner's side of an edit: records every callback and ends the edit.
struct Owner {
    // Set by RunEditor for as long as its dialog exists; the callback reaches the editor and the
    // list through it.
    CHost* pDlg = nullptr;
    std::vector<int> reasons;         // nReason of every call, in order
    std::vector<BOOL> returnPressed;  // the editor's m_bReturnPressed at each call
    bool bMessageBoxOnFirstCall = false;
    int nMessageBoxes = 0;

    // A static function, as the editor takes a plain pointer; the Owner comes back through
    // pContext.
    static int OnEditEnd(int nReason, int nZero1, int nZero2, void* pContext) {
        Owner* pOwner = static_cast<Owner*>(pContext);
        EXPECT_EQ(nZero1, 0);
        EXPECT_EQ(nZero2, 0);
        pOwner->reasons.push_back(nReason);
        // Noted first, while the edit is still open; the flag is expected to be false again once
        // the action is over.
        pOwner->returnPressed.push_back(pOwner->pDlg->m_editor.m_bReturnPressed);
        // The call has already been recorded, so a size of 1 means the first one. A wrongly
        // repeated callback would add a reason but not another box.
        if (pOwner->bMessageBoxOnFirstCall && pOwner->reasons.size() == 1) {
            // Pushed before AfxMessageBox, which does not return until the box has been answered.
            automation::PushModalHandler([pOwner](ModalWindow& box) {
                ++pOwner->nMessageBoxes;
                box.Answer(IDOK);
            });
            AfxMessageBox("找不到商品");
        }
        CListBoxEdit& editor = pOwner->pDlg->m_editor;
        editor.ShowWindow(SW_HIDE);
        editor.SetWindowText("");
        // If the editor still has the focus, this sends it WM_KILLFOCUS inside the callback. The
        // cases expect a single reason, so that must not start a second end of the edit.
        pOwner->pDlg->m_list.SetFocus();
        return 1;
    }
};

// The ways an edit can end: three keys, two ways of moving the focus away, and a bare focus
// message with no real change of focus.
enum class Action { Return, Tab, Escape, FocusButton, ScrollList, SendKillFocus };

struct EditCase {
    const char* name;
    Action action;
    bool bMessageBox;  // the first callback shows a message box (which takes the focus)
    // Every nReason expected, in order: 0 applies the edit and 1 cancels it. One entry also means
    // that the callback ran just once.
    std::vector<int> reasons;
    // GoogleTest finds this by argument lookup and prints the case's name instead of its bytes.
    friend void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }
};

void Act(ModalWindow& w, Action action) {
    switch (action) {
    case Action::Return: w.PressKey(Key::Return); break;
    case Action::Tab: w.PressKey(Key::Tab); break;
    case Action::Escape: w.PressKey(Key::Escape); break;
    case Action::FocusButton: w.Focus(kButtonId); break;
    // The scroll itself has to move the focus from the editor to the list; nothing else in this
    // action does.
    case Action::ScrollList: w.Scroll(kListId, 2); break;
    // How a page's button closes an open edit before its own action.
    case Action::SendKillFocus: ::SendMessage(::GetFocus(), WM_KILLFOCUS, 0, 0); break;
    }
}

// Opens the host with a few rows, registers the owner's callback when
// bCallback, opens the editor with "2330" and runs body.
void RunEditor(Owner& owner, bool bCallback, const std::function<void(CHost&, ModalWindow&)>& body) {
    CHost dlg;
    owner.pDlg = &dlg;
    automation::PushModalHandler([&](ModalWindow& w) {
        // Rows "2310 股票" to "2339 股票" and a blank end row, enough for the list to have something
        // to scroll.
        for (int i = 0; i < 30; ++i) dlg.m_list.AddString(("23" + std::to_string(10 + i) + " 股票").c_str());
        dlg.m_list.AddString(" ");
        // Registered before the editor is shown, so the very first key or focus change already
        // finds it.
        if (bCallback) dlg.m_editor.SetEditEndCallback(&Owner::OnEditEnd, &owner);
        dlg.m_editor.MoveWindow(40, 0, 200, 16);
        dlg.m_editor.SetWindowText("2330");
        dlg.m_editor.ShowAndFocus();
        ASSERT_TRUE(dlg.m_editor.IsWindowVisible());
        ASSERT_EQ(::GetFocus(), dlg.m_editor.m_hWnd);
        body(dlg, w);
        // Return and Escape would normally close a dialog, so a window that is still open shows
        // that the editor kept them.
        EXPECT_TRUE(w.IsOpen()) << "the editor's keys never reach the dialog";
        dlg.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    // The dialog goes out of scope here, so the pointer must not outlive it; the recorded calls
    // stay for the test to check.
    owner.pDlg = nullptr;
}

class ListBoxEditEndTest : public ::testing::TestWithParam<EditCase> {
protected:
    // Drops handlers that a failed test has left waiting, so they cannot answer a dialog of the
    // next one.
    void TearDown() override { automation::ClearModalHandlers(); }
};

TEST_P(ListBoxEditEndTest, EndsTheEditThroughTheCallback) {
    const EditCase& c = GetParam();
    Owner owner;
    owner.bMessageBoxOnFirstCall = c.bMessageBox;
    RunEditor(owner, true, [&](CHost& dlg, ModalWindow& w) {
        Act(w, c.action);
        EXPECT_FALSE(dlg.m_editor.IsWindowVisible());
        EXPECT_EQ(::GetFocus(), dlg.m_list.m_hWnd);
        // True only during the Return callback, as the check after RunEditor shows; by now it must
        // be reset.
        EXPECT_FALSE(dlg.m_editor.m_bReturnPressed);
        if (c.action == Action::ScrollList) {
            EXPECT_EQ(dlg.m_list.GetTopIndex(), 2) << "the list still scrolls";
        }
    });
    // Compares number and values together: {0, 0} would fail where {0} is expected.
    EXPECT_EQ(owner.reasons, c.reasons);
    EXPECT_EQ(owner.nMessageBoxes, c.bMessageBox ? 1 : 0);
    if (c.action == Action::Return) {
        // at() throws if no callback was recorded, where operator[] would read past the end.
        EXPECT_TRUE(owner.returnPressed.at(0)) << "set while the Return callback runs";
    }
}

// The message box cases matter most: the box takes the focus while the callback is running, and
// the focus loss must not end the edit a second time.
INSTANTIATE_TEST_SUITE_P(Endings, ListBoxEditEndTest,
                         ::testing::Values(EditCase{"escape_cancels", Action::Escape, false, {1}},
                                           EditCase{"return_applies", Action::Return, false, {0}},
                                           EditCase{"return_applies_once_despite_a_message_box", Action::Return, true, {0}},
                                           EditCase{"tab_applies", Action::Tab, false, {0}},
                                           EditCase{"tab_applies_once_despite_a_message_box", Action::Tab, true, {0}},
                                           EditCase{"escape_cancels_once_despite_a_message_box", Action::Escape, true, {1}},
                                           EditCase{"focus_loss_applies", Action::FocusButton, false, {0}},
                                           EditCase{
                                               "focus_loss_applies_once_despite_a_message_box", Action::FocusButton, true, {0}},
                                           EditCase{"scrolling_the_list_takes_the_focus", Action::ScrollList, false, {0}},
                                           EditCase{"kill_focus_message_applies", Action::SendKillFocus, false, {0}}),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// A plain TEST_F on the parameterised fixture: it shares the clean-up but has no parameter, so
// GetParam must not be called here.
TEST_F(ListBoxEditEndTest, KeysReachingAHiddenEditorAreDropped) {
    Owner owner;
    RunEditor(owner, true, [&](CHost& dlg, ModalWindow& w) {
        // The caret starts at 0, so End moving it to 4, the length of "2330", proves that the key
        // was handled.
        dlg.m_editor.SetSel(0, 0);
        w.PressKey(Key::End);
        int nStart = -1, nEnd = -1;
        dlg.m_editor.GetSel(nStart, nEnd);
        EXPECT_EQ(nEnd, 4) << "other keys get the standard edit handling while visible";

        // Hidden directly and not through the callback, then given the focus again so that the
        // keys still have the editor as their target.
        dlg.m_editor.ShowWindow(SW_HIDE);
        ::SetFocus(dlg.m_editor.m_hWnd);
        // Back to 0, so that an End key wrongly let through would show as 4 below.
        dlg.m_editor.SetSel(0, 0);
        for (Key key : {Key::Return, Key::Tab, Key::Escape, Key::End}) w.PressKey(key);
        dlg.m_editor.GetSel(nStart, nEnd);
        EXPECT_EQ(nEnd, 0);
        EXPECT_EQ(::GetFocus(), dlg.m_editor.m_hWnd);
    });
    EXPECT_TRUE(owner.reasons.empty());
}

TEST_F(ListBoxEditEndTest, WithoutACallbackNothingHappens) {
    Owner owner;
    RunEditor(owner, false, [&](CHost& dlg, ModalWindow& w) {
        // Without an owner to end the edit, these keys leave the editor as it was: visible,
        // focused and with its text.
        for (Key key : {Key::Return, Key::Tab, Key::Escape}) w.PressKey(key);
        EXPECT_TRUE(dlg.m_editor.IsWindowVisible());
        EXPECT_EQ(::GetFocus(), dlg.m_editor.m_hWnd) << "Tab does not move the focus";
        CString text;
        dlg.m_editor.GetWindowText(text);
        EXPECT_EQ(text, "2330");
        // The editor keeps its keys but does not hold on to the focus; another control can still
        // take it.
        w.Focus(kButtonId);
        EXPECT_EQ(w.FocusId(), kButtonId);
    });
    EXPECT_TRUE(owner.reasons.empty());
}

TEST_F(ListBoxEditEndTest, AsksTheDialogForAllKeys) {
    Owner owner;
    RunEditor(owner, true, [&](CHost& dlg, ModalWindow&) {
        // A dialog asks the focused control with WM_GETDLGCODE before it uses a key itself. This
        // answer claims Tab, Return and Escape for the editor, so they do not move the focus or
        // close the dialog.
        EXPECT_EQ(dlg.m_editor.SendMessage(WM_GETDLGCODE, VK_RETURN, 0), static_cast<LRESULT>(DLGC_WANTALLKEYS));
    });
}

}  // namespace
