// A parent's notification handler may destroy the control that notified:
// each control must then stop at once, reading nothing of itself after the
// notification returns. One row per control and action that notifies; the
// sanitizer build catches any read of the freed control.
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "afx/Automation.h"
#include "afx/CDialog.h"
#include "afx/ControlMessages.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"
#include "support/TestTemplate.h"

using automation::Key;
using automation::ModalWindow;

namespace {

// Runs one small dialog per row of a table, each row pairing a control with a user action and the
// notification at which the control is to vanish. The test builds the template, CDestroyingDialog
// watches its own window procedure for that notification, and the modal handler fills the control
// and performs the action. Control then passes from the action through the control to the parent,
// which destroys the control while its code is still on the call stack. What follows shows that
// the stack unwinds and that the dialog can still be used through the buddy.
constexpr int kControl = 401;
constexpr int kBuddy = 402;  // the up-down's buddy, and a second focus stop

// How the notification reaches the parent.
enum class Via { Command, Notify, VScroll };

// Destroys control kControl inside the first notification it sends that
// matches (via, code), and records that it did.
class CDestroyingDialog : public CDialog {
public:
    // The pointer handed over is to the member copy, not to the caller's template, so it stays
    // valid for as long as the dialog does.
    CDestroyingDialog(const DialogTemplate& tmpl, Via via, UINT code) : m_tmpl(tmpl), m_via(via), m_code(code) {
        InitModalIndirect(&m_tmpl);
    }

    bool m_bDestroyed = false;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (!m_bDestroyed && Matches(message, wParam, lParam)) {
            // The flag is set before the call because DestroyWindow can send this procedure more
            // messages before it returns, and one of them could match again.
            m_bDestroyed = true;
            ::DestroyWindow(::GetDlgItem(m_hWnd, kControl));
        }
        // The base class handles the message after the control is gone, so its own dispatch is
        // tested with a sender that no longer exists.
        return CDialog::WindowProc(message, wParam, lParam);
    }

private:
    bool Matches(UINT message, WPARAM wParam, LPARAM lParam) const {
        switch (m_via) {
        // WM_COMMAND packs the control id in the low word and the notification code in the high
        // word; both must match, since the buddy sends commands too.
        case Via::Command: return message == WM_COMMAND && LOWORD(wParam) == kControl && HIWORD(wParam) == m_code;
        case Via::Notify: {
            // The cast is done for any message, but the pointer is followed only once the message
            // is known to be WM_NOTIFY. Keep that test first: in other messages lParam need not be
            // a pointer.
            const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
            return message == WM_NOTIFY && pHeader->idFrom == kControl && pHeader->code == m_code;
        }
        case Via::VScroll:
            // WM_VSCROLL carries no control id, so the id is looked up from the window handle in
            // lParam. That handle is null when a window's own scroll bar sent the message. The low
            // word of wParam is the scroll code; the high word may hold a position and is left
            // out.
            return message == WM_VSCROLL && lParam && ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == kControl &&
                   LOWORD(wParam) == m_code;
        }
        return false;
    }

    DialogTemplate m_tmpl;
    Via m_via;
    UINT m_code;
};

void AddListBoxRows(HWND hCtl) {
    // Three entries give row 1 a neighbour on each side, so the click on row 1 and the Down key
    // both have somewhere to go.
    for (const char* text : {"a", "b", "c"}) ::SendMessage(hCtl, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

void AddComboItems(HWND hCtl) {
    for (const char* text : {"a", "b", "c"}) ::SendMessage(hCtl, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

void AddListViewRows(HWND hCtl) {
    // The column must exist before the rows, whose text is shown in it.
    LVCOLUMN col{LVCF_TEXT | LVCF_WIDTH, 0, 80, const_cast<LPSTR>("Code"), 0, 0};
    ::SendMessage(hCtl, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&col));
    for (int i = 0; i < 3; ++i) {
        LVITEM item{LVIF_TEXT, i, 0, 0, 0, const_cast<LPSTR>("row"), 0, 0, 0};
        ::SendMessage(hCtl, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
    }
}

// The action has to make the control send the given code by the given route, or the test fails
// with "the action did not notify". A null fill means that the control needs no items. Rows are
// written by position, so the order of the fields matters.
struct Case {
    const char* name;
    const char* className;
    DWORD style;
    std::function<void(HWND)> fill;  // items the action needs
    std::function<void(ModalWindow&)> action;
    Via via;
    UINT code;
};

void Click(ModalWindow& w) { w.Click(kControl); }
void FocusIt(ModalWindow& w) { w.Focus(kControl); }
// The control must hold the focus before it can lose it, and the buddy is the only other place for
// it to go.
void FocusAway(ModalWindow& w) {
    w.Focus(kControl);
    w.Focus(kBuddy);
}
// Two characters, so that one is still to be typed when the notification for the first destroys
// the control.
void TypeText(ModalWindow& w) { w.Type(kControl, "ab"); }
void SelectRow(ModalWindow& w) { w.SelectRow(kControl, 1); }
void DoubleClickRow(ModalWindow& w) { w.DoubleClickRow(kControl, 1); }
void ChooseItem(ModalWindow& w) { w.Choose(kControl, 1); }
void KeyDown(ModalWindow& w) { w.PressKeyOn(kControl, Key::Down); }
void SpinUp(ModalWindow& w) { w.Spin(kControl, true); }

// BN_CLICKED is sent without BS_NOTIFY, so the style is left out here; the focus row in the table
// adds it, because BN_SETFOCUS depends on it.
constexpr DWORD kPush = WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kCheck = WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kRadio = WS_TABSTOP | BS_AUTORADIOBUTTON | WS_GROUP;
constexpr DWORD kEdit = WS_TABSTOP | ES_AUTOHSCROLL;
// LBS_NOTIFY is required for the selection change and double click rows: a list box without it
// does not report them.
constexpr DWORD kList = WS_TABSTOP | LBS_NOTIFY | WS_VSCROLL;
constexpr DWORD kDropList = WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr DWORD kDropDown = WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL;
constexpr DWORD kView = WS_TABSTOP | LVS_REPORT;
// UDS_AUTOBUDDY ties the up-down to the window before it in the order of creation, and
// UDS_SETBUDDYINT makes it write its position there as text. A step therefore touches the buddy as
// well as the parent.
constexpr DWORD kSpin = UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS;

// Several rows share an action and differ only in the code, which stops the same sequence at
// different points. ChooseItem on a drop-down list, for example, is cut off at CBN_DROPDOWN,
// CBN_SELCHANGE, CBN_SELENDOK and CBN_CLOSEUP in turn. To cover a new notification, add a row; its
// name must be unique, as it becomes the test's name.
const Case kCases[] = {
    {"PushButtonClicked", WC_BUTTON, kPush, nullptr, Click, Via::Command, BN_CLICKED},
    {"PushButtonSetFocus", WC_BUTTON, kPush | BS_NOTIFY, nullptr, FocusIt, Via::Command, BN_SETFOCUS},
    {"CheckBoxClicked", WC_BUTTON, kCheck, nullptr, Click, Via::Command, BN_CLICKED},
    {"RadioClicked", WC_BUTTON, kRadio, nullptr, Click, Via::Command, BN_CLICKED},
    {"EditSetFocus", WC_EDIT, kEdit, nullptr, FocusIt, Via::Command, EN_SETFOCUS},
    {"EditKillFocus", WC_EDIT, kEdit, nullptr, FocusAway, Via::Command, EN_KILLFOCUS},
    {"EditUpdate", WC_EDIT, kEdit, nullptr, TypeText, Via::Command, EN_UPDATE},
    {"EditChange", WC_EDIT, kEdit, nullptr, TypeText, Via::Command, EN_CHANGE},
    {"ListBoxSetFocus", WC_LISTBOX, kList, AddListBoxRows, FocusIt, Via::Command, LBN_SETFOCUS},
    {"ListBoxSelChangeByClick", WC_LISTBOX, kList, AddListBoxRows, SelectRow, Via::Command, LBN_SELCHANGE},
    {"ListBoxSelChangeByKey", WC_LISTBOX, kList, AddListBoxRows, KeyDown, Via::Command, LBN_SELCHANGE},
    {"ListBoxDoubleClick", WC_LISTBOX, kList, AddListBoxRows, DoubleClickRow, Via::Command, LBN_DBLCLK},
    {"DropListDropDown", WC_COMBOBOX, kDropList, AddComboItems, ChooseItem, Via::Command, CBN_DROPDOWN},
    {"DropListSelChange", WC_COMBOBOX, kDropList, AddComboItems, ChooseItem, Via::Command, CBN_SELCHANGE},
    {"DropListSelEndOk", WC_COMBOBOX, kDropList, AddComboItems, ChooseItem, Via::Command, CBN_SELENDOK},
    {"DropListCloseUp", WC_COMBOBOX, kDropList, AddComboItems, ChooseItem, Via::Command, CBN_CLOSEUP},
    {"DropListSelChangeByKey", WC_COMBOBOX, kDropList, AddComboItems, KeyDown, Via::Command, CBN_SELCHANGE},
    {"DropDownSelChange", WC_COMBOBOX, kDropDown, AddComboItems, ChooseItem, Via::Command, CBN_SELCHANGE},
    {"DropDownCloseUp", WC_COMBOBOX, kDropDown, AddComboItems, ChooseItem, Via::Command, CBN_CLOSEUP},
    {"DropDownSetFocus", WC_COMBOBOX, kDropDown, AddComboItems, FocusIt, Via::Command, CBN_SETFOCUS},
    {"DropDownEditUpdate", WC_COMBOBOX, kDropDown, AddComboItems, TypeText, Via::Command, CBN_EDITUPDATE},
    {"DropDownEditChange", WC_COMBOBOX, kDropDown, AddComboItems, TypeText, Via::Command, CBN_EDITCHANGE},
    {"ListViewItemChanging", WC_LISTVIEW, kView, AddListViewRows, SelectRow, Via::Notify, LVN_ITEMCHANGING},
    {"ListViewItemChanged", WC_LISTVIEW, kView, AddListViewRows, SelectRow, Via::Notify, LVN_ITEMCHANGED},
    {"ListViewClick", WC_LISTVIEW, kView, AddListViewRows, SelectRow, Via::Notify, NM_CLICK},
    {"ListViewDoubleClick", WC_LISTVIEW, kView, AddListViewRows, DoubleClickRow, Via::Notify, NM_DBLCLK},
    {"ListViewItemChangedByKey", WC_LISTVIEW, kView, AddListViewRows, KeyDown, Via::Notify, LVN_ITEMCHANGED},
    {"ListViewKeyDown", WC_LISTVIEW, kView, AddListViewRows, KeyDown, Via::Notify, LVN_KEYDOWN},
    {"ListViewSetFocus", WC_LISTVIEW, kView, AddListViewRows, FocusIt, Via::Notify, NM_SETFOCUS},
    {"UpDownDeltaPos", UPDOWN_CLASS, kSpin, nullptr, SpinUp, Via::Notify, UDN_DELTAPOS},
    {"UpDownScroll", UPDOWN_CLASS, kSpin, nullptr, SpinUp, Via::VScroll, SB_THUMBPOSITION},
    {"UpDownEndScroll", UPDOWN_CLASS, kSpin, nullptr, SpinUp, Via::VScroll, SB_ENDSCROLL},
    {"StaticClicked", WC_STATIC, SS_NOTIFY, nullptr, Click, Via::Command, STN_CLICKED},
};

// Without this GoogleTest would print the bytes of the struct, std::function members included,
// when a case fails.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DestroyInNotificationTest : public ::testing::TestWithParam<Case> {
protected:
    // A handler left over from a dialog that did not open must not run in the next case, where its
    // captured references would be dangling.
    void TearDown() override { automation::ClearModalHandlers(); }
};

TEST_P(DestroyInNotificationTest, TheControlStopsAndTheDialogGoesOn) {
    const Case& c = GetParam();
    DialogTemplate tmpl = MakeTemplate(930);
    // The buddy comes first so that an up-down's automatic buddy is it.
    AddItem(tmpl, kBuddy, WC_EDIT, WS_TABSTOP | WS_BORDER, "", 5, 5, 60, 14);
    // One size and one caption serve for each class. The id is the same throughout, which lets the
    // actions and the dialog work without knowing the class.
    AddItem(tmpl, kControl, c.className, c.style, "A", 5, 25, 100, 60);
    CDestroyingDialog dlg(tmpl, c.via, c.code);
    // The expectations inside the handler prove nothing if it never runs. The flag is set after
    // them, so it also shows that none of the steps before it ended the handler early.
    bool bRan = false;
    automation::PushModalHandler([&](ModalWindow& w) {
        // The handle is taken while the control exists; afterwards it serves only to ask whether
        // the window is still there.
        HWND hCtl = w.ControlHandle(kControl);
        if (c.fill) c.fill(hCtl);
        c.action(w);
        EXPECT_TRUE(dlg.m_bDestroyed) << "the action did not notify";
        EXPECT_FALSE(::IsWindow(hCtl));
        EXPECT_FALSE(w.HasControl(kControl));
        // The dialog still takes input.
        w.Type(kBuddy, "7");
        EXPECT_EQ(w.Control(kBuddy).text, "7");
        bRan = true;
        w.Cancel();
    });
    dlg.DoModal();
    EXPECT_TRUE(bRan);
}

// The generator turns the row's name into the end of the test name, so a single control and action
// can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(EachControl, DestroyInNotificationTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
