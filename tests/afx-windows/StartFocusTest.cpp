// Focus at dialog start: the first tab stop as WM_INITDIALOG left the
// controls, no focus for a page created hidden, and a radio group's tab stop
// following its checked radio.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "LogDialog.h"
#include "afx/Automation.h"
#include "afx/Dialogs.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"

using automation::Key;
using automation::ModalWindow;

namespace {

constexpr int kEdit1 = 101, kEdit2 = 102, kEdit3 = 103;
constexpr int kRadio1 = 111, kRadio2 = 112, kRadio3 = 113;
constexpr int kAfter = 120;

// Three edits, a radio group whose first radio has the group's tab stop (as
// templates give it), and an edit after the group.
DialogTemplate StartTemplate() {
    DialogTemplate tmpl = MakeTemplate(960);
    AddItem(tmpl, kEdit1, WC_EDIT, WS_TABSTOP, "", 5, 5);
    AddItem(tmpl, kEdit2, WC_EDIT, WS_TABSTOP, "", 5, 25);
    AddItem(tmpl, kEdit3, WC_EDIT, WS_TABSTOP, "", 5, 45);
    AddItem(tmpl, kRadio1, WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, "One", 80, 5);
    AddItem(tmpl, kRadio2, WC_BUTTON, BS_AUTORADIOBUTTON, "Two", 80, 20);
    AddItem(tmpl, kRadio3, WC_BUTTON, BS_AUTORADIOBUTTON, "Three", 80, 35);
    AddItem(tmpl, kAfter, WC_EDIT, WS_TABSTOP | WS_GROUP, "", 80, 55);
    return tmpl;
}

// A dialog whose OnInitDialog runs a step before answering bDefaultFocus.
class CStartDialog : public CLogDialog {
public:
    CStartDialog(std::function<void(CDialog&)> init, BOOL bDefaultFocus)
        : CLogDialog(StartTemplate()), m_init(std::move(init)), m_bDefaultFocus(bDefaultFocus) {}
    BOOL OnInitDialog() override {
        CLogDialog::OnInitDialog();
        m_init(*this);
        return m_bDefaultFocus;
    }

private:
    std::function<void(CDialog&)> m_init;
    BOOL m_bDefaultFocus;
};

struct StartCase {
    const char* name;
    std::function<void(CDialog&)> init;
    BOOL bDefaultFocus;
    int focus;  // the focus when the dialog shows
};

const StartCase kStartCases[] = {
    {"FirstTabStop", [](CDialog&) {}, TRUE, kEdit1},
    {"SkipsWhatInitDisabledOrHid",
     [](CDialog& d) {
         d.GetDlgItem(kEdit1)->EnableWindow(FALSE);
         d.GetDlgItem(kEdit2)->ShowWindow(SW_HIDE);
     },
     TRUE, kEdit3},
    {"FollowsAControlMovedToTheTop",
     [](CDialog& d) { d.GetDlgItem(kAfter)->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }, TRUE, kAfter},
    {"TheHandlersOwnFocusStaysWithFalse", [](CDialog& d) { d.GetDlgItem(kEdit3)->SetFocus(); }, FALSE, kEdit3},
    {"TheCheckedRadioWhenItIsFirst",
     [](CDialog& d) {
         for (int id : {kEdit1, kEdit2, kEdit3}) d.GetDlgItem(id)->EnableWindow(FALSE);
         d.CheckRadioButton(kRadio1, kRadio3, kRadio3);
     },
     TRUE, kRadio3},
};

class StartFocusTest : public ::testing::TestWithParam<StartCase> {
protected:
    void TearDown() override { automation::ClearModalHandlers(); }
};

TEST_P(StartFocusTest, FocusesAsInitLeftTheDialog) {
    const StartCase& c = GetParam();
    CStartDialog dlg(c.init, c.bDefaultFocus);
    automation::PushModalHandler([&](ModalWindow& w) {
        EXPECT_EQ(w.FocusId(), c.focus);
        w.Cancel();
    });
    dlg.DoModal();
}

INSTANTIATE_TEST_SUITE_P(DialogStart, StartFocusTest, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Tab and Shift+Tab into the radio group land on its checked radio, however
// it was checked; the unchecked radios are no tab stops.
struct RadioCase {
    const char* name;
    std::function<void(ModalWindow&, CDialog&)> check;
    int checked;
};

const RadioCase kRadioCases[] = {
    {"AsTheTemplateHasIt", [](ModalWindow&, CDialog&) {}, kRadio1},
    {"CheckRadioButton", [](ModalWindow&, CDialog& d) { d.CheckRadioButton(kRadio1, kRadio3, kRadio2); }, kRadio2},
    {"SetCheck",
     [](ModalWindow&, CDialog& d) {
         d.CheckDlgButton(kRadio1, BST_UNCHECKED);
         d.CheckDlgButton(kRadio3, BST_CHECKED);
     },
     kRadio3},
    {"AClick", [](ModalWindow& w, CDialog&) { w.Click(kRadio2); }, kRadio2},
    {"AnArrowKey",
     [](ModalWindow& w, CDialog& d) {
         d.CheckRadioButton(kRadio1, kRadio3, kRadio1);
         w.Focus(kRadio1);
         w.PressKey(Key::Down);
     },
     kRadio2},
};

class RadioTabStopTest : public ::testing::TestWithParam<RadioCase> {
protected:
    void TearDown() override { automation::ClearModalHandlers(); }
};

TEST_P(RadioTabStopTest, TabLandsOnTheCheckedRadio) {
    const RadioCase& c = GetParam();
    CStartDialog dlg([](CDialog&) {}, TRUE);
    automation::PushModalHandler([&](ModalWindow& w) {
        c.check(w, dlg);
        w.Focus(kEdit3);
        w.PressKey(Key::Tab);
        EXPECT_EQ(w.FocusId(), c.checked) << "Tab into the group";
        w.Focus(kAfter);
        w.PressKey(Key::Tab, {false, true});
        EXPECT_EQ(w.FocusId(), c.checked) << "Shift+Tab into the group";
        for (int id : {kRadio1, kRadio2, kRadio3})
            EXPECT_EQ((dlg.GetDlgItem(id)->GetStyle() & WS_TABSTOP) != 0, id == c.checked) << id;
        w.Cancel();
    });
    dlg.DoModal();
}

INSTANTIATE_TEST_SUITE_P(RadioGroups, RadioTabStopTest, ::testing::ValuesIn(kRadioCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A child dialog created hidden (a property page before its sheet shows it)
// leaves the focus alone.
TEST(StartFocusChildTest, AHiddenChildDialogTakesNoFocus) {
    DialogTemplate parentTmpl = StartTemplate();
    CLogDialog parent(parentTmpl);
    automation::PushModalHandler([&](ModalWindow& w) {
        w.Focus(kEdit2);
        DialogTemplate childTmpl = MakeTemplate(961);
        childTmpl.style = WS_CHILD | DS_CONTROL | DS_SETFONT;
        AddItem(childTmpl, 201, WC_EDIT, WS_TABSTOP, "", 5, 5);
        CDialog child;
        ASSERT_TRUE(child.CreateIndirect(childTmpl, &parent));
        EXPECT_FALSE(child.IsWindowVisible());
        EXPECT_EQ(w.FocusId(), kEdit2) << "the focus stays where the user left it";
        w.Cancel();
    });
    parent.DoModal();
    automation::ClearModalHandlers();
}

}  // namespace
