// Drop-down list combo boxes: which CBN_ notifications user input and
// programmatic changes send, in which order, and the item helpers.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "LogDialog.h"
#include "afx/Automation.h"
#include "afx/CComboBox.h"
#include "afx/DDX.h"
#include "afx/UserInput.h"
#include "afx/WindowStyles.h"

using automation::Key;
using automation::ModalWindow;

namespace {

// Drives drop-down list combo boxes inside a modal dialog and compares the logged notifications,
// the selection and the scroll position with expected values. Most tests go through Run, which
// opens a CComboDialog, clears the log, performs the test's action and closes the dialog again.
// The kCases table feeds one parametrised test that matches the whole log in order. The remaining
// tests cover scrolling of the dropped list, the shown text, item data and prefix search. Expected
// indices rest on the four items and the selection that CComboDialog sets up.
constexpr int kCombo = 201;
constexpr int kEdit = 202;

DialogTemplate ComboTemplate() {
    DialogTemplate tmpl = MakeTemplate(910);
    // The combo box comes first so that it gets the initial focus, which lets the cases press keys
    // without focusing it. Its height of 60 includes the dropped list.
    AddItem(tmpl, kCombo, WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, "", 5, 5, 80, 60);
    AddItem(tmpl, kEdit, WC_EDIT, WS_TABSTOP | WS_BORDER, "", 5, 70);
    return tmpl;
}

// Four items, "beta" selected silently before the dialog shows.
class CComboDialog : public CLogDialog {
public:
    CComboDialog() : CLogDialog(ComboTemplate()) {}
    CComboBox m_combo;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kCombo, m_combo); }
    BOOL OnInitDialog() override {
        // Must come first: the base call runs the data exchange that attaches m_combo, and the
        // calls below need its window.
        CLogDialog::OnInitDialog();
        // Without CBS_SORT the items keep this order: Alpha 0, beta 1, Gamma 2, alphabet 3. The
        // mixed case and the two items starting with "alp" serve the search tests.
        for (const char* text : {"Alpha", "beta", "Gamma", "alphabet"}) m_combo.AddString(text);
        m_combo.SetCurSel(1);
        return TRUE;
    }
};

class ComboBoxTest : public ::testing::Test {
protected:
    // Done here rather than in the tests so that a handler left over from a failed test cannot run
    // in the next one's dialog.
    void TearDown() override { automation::ClearModalHandlers(); }
    // Runs the dialog, clearing the log before the handler acts.
    void Run(CComboDialog& dlg, const std::function<void(ModalWindow&)>& act) {
        automation::PushModalHandler([&](ModalWindow& w) {
            dlg.m_log.Clear();
            act(w);
            // A failed ASSERT inside act returns only from act, so this still closes the dialog
            // and DoModal returns. The action may have closed it already, hence the test. Escape
            // with the list dropped would close only the list, so actions should leave it closed.
            if (w.IsOpen()) w.PressKey(Key::Escape);
        });
        dlg.DoModal();
    }
};

struct ComboCase {
    const char* name;
    std::function<void(ModalWindow&)> act;
    // The complete log in order, not a subset; an empty list demands that nothing was sent.
    std::vector<LogEntry> expected;
    // Counted from the starting selection 1; -1 means none. Not compared when bOpen is false.
    int nCurSel;  // after the action
    bool bOpen;   // the dialog still open after the action
};

std::string Cb(UINT code) { return Cmd(kCombo, code); }

// The order differs by route. A key on the closed list sends SELENDOK, then SELCHANGE, and nothing
// if the selection stays put, as with the second End. In the open list each move sends SELCHANGE
// at once, and SELENDOK or SELENDCANCEL follows when the list closes. A mouse choice sends
// SELCHANGE last, after CLOSEUP.
const ComboCase kCases[] = {
    {"SetCurSelIsSilent", [](ModalWindow& w) { ::SendMessage(w.ControlHandle(kCombo), CB_SETCURSEL, 2, 0); }, {}, 2, true},
    {"SetCurSelMinusOneClears",
     [](ModalWindow& w) { ::SendMessage(w.ControlHandle(kCombo), CB_SETCURSEL, static_cast<WPARAM>(-1), 0); },
     {},
     -1,
     true},
    {"ChooseWithTheMouse",
     [](ModalWindow& w) { w.Choose(kCombo, 2); },
     {{Cb(CBN_DROPDOWN)}, {Cb(CBN_SELENDOK)}, {Cb(CBN_CLOSEUP)}, {Cb(CBN_SELCHANGE)}},
     2,
     true},
    {"DownWithTheListClosed", [](ModalWindow& w) { w.PressKey(Key::Down); }, {{Cb(CBN_SELENDOK)}, {Cb(CBN_SELCHANGE)}}, 2, true},
    {"UpWithTheListClosed", [](ModalWindow& w) { w.PressKey(Key::Up); }, {{Cb(CBN_SELENDOK)}, {Cb(CBN_SELCHANGE)}}, 0, true},
    {"EndThenEndSendsOnce",
     [](ModalWindow& w) { w.PressKey(Key::End), w.PressKey(Key::End); },
     {{Cb(CBN_SELENDOK)}, {Cb(CBN_SELCHANGE)}},
     3,
     true},
    {"F4ArrowsEnter",
     [](ModalWindow& w) { w.PressKey(Key::F4), w.PressKey(Key::Down), w.PressKey(Key::Down), w.PressKey(Key::Return); },
     {{Cb(CBN_DROPDOWN)}, {Cb(CBN_SELCHANGE)}, {Cb(CBN_SELCHANGE)}, {Cb(CBN_SELENDOK)}, {Cb(CBN_CLOSEUP)}},
     3,
     true},
    {"EscapeInTheOpenListReverts",
     [](ModalWindow& w) { w.PressKey(Key::F4), w.PressKey(Key::Down), w.PressKey(Key::Escape); },
     {{Cb(CBN_DROPDOWN)}, {Cb(CBN_SELCHANGE)}, {Cb(CBN_SELENDCANCEL)}, {Cb(CBN_CLOSEUP)}},
     1,
     true},
    {"SecondClickClosesWithoutChoice",
     [](ModalWindow& w) { w.Click(kCombo), w.Click(kCombo); },
     {{Cb(CBN_DROPDOWN)}, {Cb(CBN_SELENDCANCEL)}, {Cb(CBN_CLOSEUP)}},
     1,
     true},
    {"FocusLossClosesTheList",
     [](ModalWindow& w) { w.PressKey(Key::F4), w.Focus(kEdit); },
     {{Cb(CBN_DROPDOWN)}, {Cb(CBN_SELENDCANCEL)}, {Cb(CBN_CLOSEUP)}, {Cb(CBN_KILLFOCUS)}, {Cmd(kEdit, EN_SETFOCUS)}},
     1,
     true},
    {"PageDownWithTheListClosed",
     [](ModalWindow& w) { w.PressKey(Key::PageDown); },
     {{Cb(CBN_SELENDOK)}, {Cb(CBN_SELCHANGE)}},
     3,
     true},
    {"PageUpWithTheListClosed",
     [](ModalWindow& w) { w.PressKey(Key::PageUp); },
     {{Cb(CBN_SELENDOK)}, {Cb(CBN_SELCHANGE)}},
     0,
     true},
    {"PageDownInTheOpenList",
     [](ModalWindow& w) { w.PressKey(Key::F4), w.PressKey(Key::PageDown), w.PressKey(Key::Return); },
     {{Cb(CBN_DROPDOWN)}, {Cb(CBN_SELCHANGE)}, {Cb(CBN_SELENDOK)}, {Cb(CBN_CLOSEUP)}},
     3,
     true},
    {"ALetterSelectsTheNextItemStartingWithIt",
     [](ModalWindow& w) { automation::input::TypeChars(w.ControlHandle(kCombo), "a"); },
     {{Cb(CBN_SELENDOK)}, {Cb(CBN_SELCHANGE)}},
     3,
     true},
    {"ALetterAgainWrapsToTheFirst",
     [](ModalWindow& w) {
         // From beta at 1 the first letter finds alphabet at 3. The second search starts after 3,
         // wraps round and finds Alpha at 0, ignoring case.
         automation::input::TypeChars(w.ControlHandle(kCombo), "a"), automation::input::TypeChars(w.ControlHandle(kCombo), "A");
     },
     {{Cb(CBN_SELENDOK)}, {Cb(CBN_SELCHANGE)}, {Cb(CBN_SELENDOK)}, {Cb(CBN_SELCHANGE)}},
     0,
     true},
    {"AChineseCharacterSelectsTheItemStartingWithIt",
     [](ModalWindow& w) {
         // The new item is appended at index 4, and adding it logs nothing. The typed character
         // takes more than one byte in a narrow string and must still be matched as one character.
         HWND hCombo = w.ControlHandle(kCombo);
         ::SendMessage(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("日線"));
         automation::input::TypeChars(hCombo, "日");
     },
     {{Cb(CBN_SELENDOK)}, {Cb(CBN_SELCHANGE)}},
     4,
     true},
    {"ALetterNoItemStartsWithChangesNothing",
     [](ModalWindow& w) { automation::input::TypeChars(w.ControlHandle(kCombo), "z"); },
     {},
     1,
     true},
    {"EscapeWithTheListClosedCancelsTheDialog",
     [](ModalWindow& w) { w.PressKey(Key::Escape); },
     {{Cmd(IDCANCEL, BN_CLICKED)}},
     1,
     false},
};

// ComboBoxTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ComboSequenceTest : public ComboBoxTest, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(ComboSequenceTest, Notifications) {
    const ComboCase& c = GetParam();
    CComboDialog dlg;
    // No combo box reports -2, so a case that should leave the dialog open cannot pass if the
    // handler never got as far as reading the selection.
    int nCurSel = -2;
    bool bOpen = false;
    Run(dlg, [&](ModalWindow& w) {
        ASSERT_EQ(w.FocusId(), kCombo);
        c.act(w);
        EXPECT_TRUE(dlg.m_log.Matches(c.expected));
        // Asked before the control is described, because after a cancelled dialog there is no
        // combo box left to look at.
        bOpen = w.IsOpen();
        if (bOpen) {
            nCurSel = w.Control(kCombo).curSel;
            EXPECT_FALSE(w.Control(kCombo).dropped);
        }
    });
    EXPECT_EQ(bOpen, c.bOpen);
    if (c.bOpen) {
        EXPECT_EQ(nCurSel, c.nCurSel);
    }
}

INSTANTIATE_TEST_SUITE_P(ComboBox, ComboSequenceTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The dropped list opens with its selection as the first row, as far as the
// rows below allow, and keys scroll it only as far as the selection leaves
// its view; every item shows when the control leaves room for all.
TEST_F(ComboBoxTest, DroppedListKeepsItsSelectionInView) {
    constexpr int kLong = 203;
    DialogTemplate tmpl = MakeTemplate(911);
    AddItem(tmpl, kLong, WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, "", 5, 5, 80, 60);
    // Twice the height of the first combo box, enough for all seven of its items, while the first
    // has to scroll its thirty.
    AddItem(tmpl, kCombo, WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, "", 100, 5, 80, 120);
    CLogDialog dlg(tmpl);
    automation::PushModalHandler([&](ModalWindow& w) {
        HWND hLong = w.ControlHandle(kLong), hShort = w.ControlHandle(kCombo);
        // The temporary string lives until the end of the full expression, so its pointer stays
        // valid while SendMessage runs.
        for (int i = 0; i < 30; ++i) ::SendMessage(hLong, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
        for (int i = 0; i < 7; ++i) ::SendMessage(hShort, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
        ::SendMessage(hLong, CB_SETCURSEL, 10, 0);
        ::SendMessage(hShort, CB_SETCURSEL, 6, 0);
        RECT rc{};
        ::SendMessage(hLong, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rc));
        const int height = static_cast<int>(::SendMessage(hLong, CB_GETITEMHEIGHT, 0, 0));
        // The 2 takes off a one-pixel border above and below, and the division drops a partly
        // visible row. A list 98 pixels high with 16-pixel items would have 96 / 16 = 6 rows.
        const int rows = (rc.bottom - rc.top - 2) / height;
        // With one row every move would scroll, and with thirty none would, so either would make
        // the checks below meaningless.
        ASSERT_GT(rows, 1);
        ASSERT_LT(rows, 30);
        w.PressKeyOn(kLong, Key::F4);
        EXPECT_EQ(w.Control(kLong).topIndex, 10) << "the selection is the first row";
        w.PressKey(Key::End);
        // With 6 rows the top index is 24, and rows 24 to 29 show.
        EXPECT_EQ(w.Control(kLong).topIndex, 30 - rows) << "the last row shows at the bottom";
        w.PressKey(Key::Home);
        EXPECT_EQ(w.Control(kLong).topIndex, 0);
        w.PressKey(Key::Down);
        EXPECT_EQ(w.Control(kLong).topIndex, 0) << "a move in view does not scroll";
        w.PressKey(Key::PageDown);
        // A page is one row less than the view: from item 1 it goes to 1 + (rows - 1) = rows. That
        // is one past the last visible row, so the list scrolls by just one. With 6 rows, item 6
        // is selected and items 1 to 6 show.
        EXPECT_EQ(w.Control(kLong).curSel, rows);
        EXPECT_EQ(w.Control(kLong).topIndex, 1);
        w.PressKey(Key::Escape);
        w.PressKeyOn(kCombo, Key::F4);
        ::SendMessage(hShort, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rc));
        EXPECT_EQ((rc.bottom - rc.top - 2) / height, 7) << "room for every item shows every item";
        // Item 6 is selected, but putting it in the first row would leave empty rows below, so the
        // list starts at 0.
        EXPECT_EQ(w.Control(kCombo).topIndex, 0) << "no item is hidden above";
        // This Escape closes only the list; the dialog itself needs the Cancel that follows.
        w.PressKey(Key::Escape);
        w.Cancel();
    });
    dlg.DoModal();
}

TEST_F(ComboBoxTest, ClosedFieldShowsTheSelectedText) {
    CComboDialog dlg;
    Run(dlg, [&](ModalWindow& w) {
        EXPECT_EQ(w.Control(kCombo).text, "beta");
        w.Choose(kCombo, "Gamma");
        EXPECT_EQ(w.Control(kCombo).text, "Gamma");
        dlg.m_combo.SetCurSel(-1);
        EXPECT_EQ(w.Control(kCombo).text, "");
        EXPECT_EQ(dlg.m_combo.GetCurSel(), CB_ERR);
    });
}

TEST_F(ComboBoxTest, ItemDataFollowsItsItem) {
    CComboDialog dlg;
    Run(dlg, [&](ModalWindow&) {
        // Each value names the item's original index, so the checks after the insert and the
        // delete can tell which item moved where.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(dlg.m_combo.SetItemData(i, static_cast<DWORD_PTR>(1000 + i)), CB_OKAY);
        EXPECT_EQ(dlg.m_combo.InsertString(0, "first"), 0);
        EXPECT_EQ(dlg.m_combo.GetItemData(0), 0u);
        EXPECT_EQ(dlg.m_combo.GetItemData(1), 1000u);
        // beta was selected at 1 and now sits at 2, behind the inserted item.
        EXPECT_EQ(dlg.m_combo.GetCurSel(), 2) << "the selection moves with its item";
        // Returns the count left, 5 - 1 = 4. The deleted item is the selected beta, so the
        // selection is lost rather than passed to a neighbour.
        EXPECT_EQ(dlg.m_combo.DeleteString(2), 4);
        EXPECT_EQ(dlg.m_combo.GetCurSel(), CB_ERR);
        // The list is now first, Alpha, Gamma, alphabet, so index 2 holds Gamma with its 1002.
        EXPECT_EQ(dlg.m_combo.GetItemData(2), 1002u);
        // GetItemData returns an unsigned value, so the cast is needed to compare it with the
        // negative CB_ERR.
        EXPECT_EQ(static_cast<LRESULT>(dlg.m_combo.GetItemData(9)), CB_ERR);
        EXPECT_EQ(dlg.m_combo.SetItemData(9, 1), CB_ERR);
        EXPECT_TRUE(dlg.m_log.Matches({})) << "no change from code notifies";
    });
}

TEST_F(ComboBoxTest, SelectStringFindsAPrefixIgnoringCase) {
    struct Case {
        // The search starts with the item after this index and wraps round; -1 starts at the first
        // item.
        int nStartAfter;
        const char* text;
        int nFound;
        int nCurSel;  // afterwards; a miss keeps the selection
    };
    // Starting after 0, "alp" passes over Alpha and finds alphabet at 3; starting after 3 it wraps
    // to Alpha at 0. "betamax" misses because the text must be a prefix of the item, not the item
    // a prefix of the text.
    const Case cases[] = {
        {-1, "ALP", 0, 0},   {0, "alp", 3, 3},      {3, "alp", 0, 0},           {-1, "Gam", 2, 2},
        {-1, "gamma", 2, 2}, {-1, "zz", CB_ERR, 1}, {-1, "betamax", CB_ERR, 1},
    };
    for (const Case& c : cases) {
        // A new dialog for each case restores the selection to 1, which the cases that miss expect
        // to find unchanged.
        CComboDialog dlg;
        Run(dlg, [&](ModalWindow&) {
            EXPECT_EQ(dlg.m_combo.SelectString(c.nStartAfter, c.text), c.nFound) << c.text << " after " << c.nStartAfter;
            EXPECT_EQ(dlg.m_combo.GetCurSel(), c.nCurSel) << c.text;
            EXPECT_TRUE(dlg.m_log.Matches({})) << "SelectString is silent";
        });
    }
}

}  // namespace
