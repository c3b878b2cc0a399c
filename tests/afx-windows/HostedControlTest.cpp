// The automation finds a window that a control hosts (an edit over a list, as
// an in-place editor is), preferring the visible window of an id, and acts
// on it as on any other control.
#include <gtest/gtest.h>

#include "LogDialog.h"
#include "afx/Automation.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"

using automation::ModalWindow;

namespace {

constexpr int kList = 201, kHidden = 202;

TEST(HostedControlTest, AnEditHostedByAListIsFoundAndTypedInto) {
    DialogTemplate tmpl = MakeTemplate(903);
    AddItem(tmpl, kList, WC_LISTBOX, WS_TABSTOP | WS_BORDER | LBS_NOTIFY, "", 5, 5, 100, 60);
    AddItem(tmpl, kHidden, WC_EDIT, WS_TABSTOP, "", 5, 70);
    CLogDialog dlg(tmpl);
    automation::PushModalHandler([&](ModalWindow& w) {
        const HWND hHidden = w.ControlHandle(kHidden);
        ::ShowWindow(hHidden, SW_HIDE);
        // An edit with the same id, a child of the list.
        const HWND hHosted =
            ::CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 80, 16, w.ControlHandle(kList), kHidden);
        ASSERT_NE(hHosted, nullptr);
        EXPECT_EQ(w.ControlHandle(kHidden), hHosted) << "the visible window of the id";
        EXPECT_TRUE(w.Type(kHidden, "2330"));
        EXPECT_EQ(w.Control(kHidden).text, "2330");
        ::ShowWindow(hHosted, SW_HIDE);
        EXPECT_NE(w.ControlHandle(kHidden), nullptr) << "none visible: a hidden one";
        EXPECT_FALSE(w.Type(kHidden, "x")) << "hidden windows take no input";
        dlg.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    automation::ClearModalHandlers();
}

}  // namespace
