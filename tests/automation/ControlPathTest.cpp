// Finding controls by a path of ids: a child window of a control (an
// in-place editor inside a list) apart from a hidden control with its id, and
// errors instead of a guess for missing, hidden and ambiguous controls.
#include <gtest/gtest.h>

#include <string>

#include "afx/Automation.h"
#include "afx/CDialog.h"
#include "afx/Window.h"
#include "support/TestTemplate.h"

using automation::AutomationError;
using automation::ModalWindow;

namespace {

constexpr int kBox = 745;  // a hidden box, and the editor's id inside the list
constexpr int kList = 781;
constexpr int kTwin = 790;    // two visible buttons
constexpr int kHidden = 795;  // two hidden buttons

DialogTemplate PathTemplate() {
    DialogTemplate tmpl = MakeTemplate(980);
    AddItem(tmpl, kBox, WC_EDIT, WS_BORDER | WS_TABSTOP, "", 5, 5);
    AddItem(tmpl, kList, WC_LISTBOX, LBS_NOTIFY | WS_BORDER | WS_TABSTOP, "", 5, 25, 80, 60);
    return tmpl;
}

class CPathDialog : public CDialog {
public:
    CPathDialog() : m_tmpl(PathTemplate()) { InitModalIndirect(&m_tmpl); }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        ::ShowWindow(::GetDlgItem(m_hWnd, kBox), SW_HIDE);
        m_hEditor = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_BORDER, 2, 2, 50, 14, ::GetDlgItem(m_hWnd, kList), kBox);
        for (int x : {100, 120}) CreateWindowEx(0, WC_BUTTON, "", WS_CHILD | WS_VISIBLE, x, 5, 15, 15, m_hWnd, kTwin);
        for (int x : {100, 120}) CreateWindowEx(0, WC_BUTTON, "", WS_CHILD, x, 25, 15, 15, m_hWnd, kHidden);
        return TRUE;
    }
    HWND m_hEditor = nullptr;

private:
    DialogTemplate m_tmpl;
};

std::string ErrorOf(const ModalWindow& w, const std::vector<int>& path, bool bMustBeVisible) {
    try {
        w.FindControlByPath(path, bMustBeVisible);
    } catch (const AutomationError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(ControlPath, FindsChildWindowsAndRefusesToGuess) {
    CPathDialog dialog;
    automation::PushModalHandler([&](ModalWindow& w) {
        const HWND hBox = ::GetDlgItem(w.Handle(), kBox);
        EXPECT_EQ(w.FindControlByPath({kBox}, false), hBox) << "the list is no control parent: its child is not searched";
        EXPECT_EQ(w.FindControlByPath({kList, kBox}, false), dialog.m_hEditor);

        struct Case {
            std::vector<int> path;
            bool bMustBeVisible;
            const char* error;
        } cases[] = {
            {{9999}, false, "no control 9999"},
            {{kList, 746}, false, "no window 746 inside control 781"},
            {{kList, kBox, 1}, false, "no window 1 inside control 781/745"},
            {{kBox}, true, "control 745 is hidden"},
            {{kList, kBox}, true, "control 781/745 is hidden"},
            {{kTwin}, false, "2 visible windows have the id 790"},
            {{kHidden}, false, "2 hidden windows have the id 795 and none is visible"},
            {{}, false, "no control named"},
        };
        for (const Case& c : cases) EXPECT_EQ(ErrorOf(w, c.path, c.bMustBeVisible), c.error) << c.error;

        // Once shown, the editor takes the actions addressed to it.
        ::ShowWindow(dialog.m_hEditor, SW_SHOW);
        const HWND hEditor = w.FindControlByPath({kList, kBox}, true);
        EXPECT_TRUE(ModalWindow(::GetParent(hEditor)).Type(kBox, "2330")) << "acted on from its parent, by its id";
        EXPECT_EQ(w.Describe(hEditor).text, "2330");
        EXPECT_EQ(w.Describe(hBox).text, "") << "the hidden box with the same id is untouched";
        EXPECT_EQ(::GetFocus(), hEditor);
        w.PressKey(automation::Key::Escape);
    });
    dialog.DoModal();
}
