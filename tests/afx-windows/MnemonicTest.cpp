// The dialog manager's mnemonics (Alt+letter, or the letter alone where the
// focus takes no characters), Alt+Down on a drop-down list, and Enter with
// the focus on an owner-drawn button.
#include <string>

#include <gtest/gtest.h>

#include "LogDialog.h"
#include "afx/Automation.h"
#include "afx/UserInput.h"
#include "afx/WindowStyles.h"

using automation::Key;
using automation::ModalWindow;

namespace {

constexpr int kNameEdit = 701, kPush = 702, kDaily = 703, kKind = 704, kIcon = 705, kPlain = 706;

DialogTemplate MnemonicTemplate() {
    DialogTemplate tmpl = MakeTemplate(951);
    // The order of the items matters: a label's mnemonic moves the focus to the control that
    // follows it, so each label stands right before its field.
    AddItem(tmpl, -1, WC_STATIC, SS_LEFT, "&Name:", 5, 5);
    AddItem(tmpl, kNameEdit, WC_EDIT, WS_TABSTOP | WS_BORDER, "", 70, 5);
    AddItem(tmpl, kPush, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, "&Push", 5, 25);
    AddItem(tmpl, kDaily, WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, "&Daily", 70, 25);
    AddItem(tmpl, -1, WC_STATIC, SS_LEFT, "&Kind:", 5, 45);
    AddItem(tmpl, kKind, WC_COMBOBOX, CBS_DROPDOWNLIST | WS_TABSTOP, "", 70, 45, 60, 60);
    // SS_NOPREFIX makes the ampersand plain text, so Alt+X finds no control and the focus stays
    // where it was.
    AddItem(tmpl, -1, WC_STATIC, SS_LEFT | SS_NOPREFIX, "&Xray", 5, 65);
    AddItem(tmpl, kIcon, WC_BUTTON, BS_OWNERDRAW | WS_TABSTOP, "&Icon", 70, 65);
    // The doubled ampersand shows as one and marks nothing; the single one after it marks the S,
    // so Alt+S clicks this button.
    AddItem(tmpl, kPlain, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, "Plain && &Simple", 5, 85);
    AddItem(tmpl, IDOK, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, "OK", 140, 5, 50, 14);
    AddItem(tmpl, IDCANCEL, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, "Cancel", 140, 25, 50, 14);
    return tmpl;
}

class CMnemonicDialog : public CLogDialog {
public:
    CMnemonicDialog() : CLogDialog(MnemonicTemplate()) {}
    BOOL OnInitDialog() override {
        const BOOL bResult = CLogDialog::OnInitDialog();
        // The strings can be added only after the base call, when the combo box exists. Without
        // CBS_SORT they keep this order, so index 0 is "Tick".
        for (const char* kind : {"Tick", "Minute", "Day"})
            SendDlgItemMessage(kKind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kind));
        return bResult;
    }
};

struct MnemonicCase {
    const char* name;
    int nFocus;  // where the focus starts
    bool bAlt;   // Alt+letter (else the letter alone)
    char letter;
    int nFocusAfter;  // where the focus ends
    int nClicked;     // the button whose BN_CLICKED the dialog hears; 0: none
};

const MnemonicCase kMnemonics[] = {
    {"LabelGivesTheFocusToItsEdit", kPush, true, 'n', kNameEdit, 0},
    {"UpperCaseToo", kPush, true, 'N', kNameEdit, 0},
    {"LabelBeforeADropDownList", kNameEdit, true, 'k', kKind, 0},
    {"PushButtonIsClicked", kNameEdit, true, 'p', kPush, kPush},
    {"CheckBoxIsFocusedAndClicked", kNameEdit, true, 'd', kDaily, kDaily},
    {"DoubledAmpersandIsNoMnemonic", kNameEdit, true, 's', kPlain, kPlain},
    {"NoPrefixLabelHasNone", kNameEdit, true, 'x', kNameEdit, 0},
    {"LetterAloneOnAButton", kPush, false, 'd', kDaily, kDaily},
    {"LetterAloneInAnEditIsText", kNameEdit, false, 'p', kNameEdit, 0},
};

class MnemonicTest : public ::testing::TestWithParam<MnemonicCase> {
protected:
    // Handlers outlive the dialog they were pushed for, so they are cleared here to keep one case
    // from reaching the next.
    void TearDown() override { automation::ClearModalHandlers(); }
};

TEST_P(MnemonicTest, ReachesTheMarkedControl) {
    const MnemonicCase& c = GetParam();
    CMnemonicDialog dlg;
    // Pushed before DoModal, which does not return until the dialog has closed; the checks
    // therefore run inside the handler.
    automation::PushModalHandler([&](ModalWindow& w) {
        w.Focus(c.nFocus);
        // Moving the focus to the start control can log notifications of its own; clearing
        // afterwards leaves just what the key causes.
        dlg.m_log.Clear();
        // The Alt form is addressed to the dialog, the plain letter to the control with the focus,
        // since that control decides whether the letter is text or a mnemonic.
        if (c.bAlt) automation::input::TypeAltChar(w.Handle(), static_cast<UINT>(c.letter));
        else automation::input::TypeChars(w.ControlHandle(c.nFocus), std::string(1, c.letter));
        EXPECT_EQ(w.FocusId(), c.nFocusAfter);
        std::string log;
        bool bClicked = false;
        for (const std::string& entry : dlg.m_log.Entries()) {
            log += entry + "; ";
            // The whole entry must be equal, so m_bLogFocus has to stay off here: with it on, each
            // command entry would end in a focus id and no click would be found.
            bClicked = bClicked || entry == Cmd(c.nClicked, BN_CLICKED);
        }
        EXPECT_EQ(bClicked, c.nClicked != 0) << log;
        // The edit starts empty, so it must now hold exactly the typed letter; this shows that 'p'
        // became text instead of clicking Push.
        if (!c.bAlt && c.nFocus == kNameEdit) {
            EXPECT_EQ(w.Control(kNameEdit).text, std::string(1, c.letter));
        }
        w.PressKey(Key::Escape);
    });
    dlg.DoModal();
}

INSTANTIATE_TEST_SUITE_P(Dialog, MnemonicTest, ::testing::ValuesIn(kMnemonics),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DropDownKeysTest, AltDownOpensAndAltUpClosesTheList) {
    CMnemonicDialog dlg;
    automation::PushModalHandler([&](ModalWindow& w) {
        w.Focus(kKind);
        automation::input::PressAltKey(w.Handle(), VK_DOWN);
        EXPECT_TRUE(w.Control(kKind).dropped);
        // Nothing is selected at first, so one Down moves to index 0, the value checked once the
        // list has closed.
        w.PressKey(Key::Down);
        automation::input::PressAltKey(w.Handle(), VK_UP);
        EXPECT_FALSE(w.Control(kKind).dropped);
        EXPECT_EQ(w.Control(kKind).curSel, 0) << "the item moved to in the open list is kept";
        EXPECT_TRUE(w.IsOpen()) << "the keys went to the list, not the dialog";
        w.PressKey(Key::Escape);
    });
    dlg.DoModal();
    // These tests have no fixture with a TearDown, so they clear the handlers themselves.
    automation::ClearModalHandlers();
}

TEST(DropDownKeysTest, EnterOnAnOwnerDrawnButtonPressesTheDefaultButton) {
    CMnemonicDialog dlg;
    automation::PushModalHandler([&](ModalWindow& w) {
        w.Focus(kIcon);
        // No Escape follows, because Return itself must close the dialog: IDOK is the
        // BS_DEFPUSHBUTTON of the template, and its id is what DoModal returns.
        w.PressKey(Key::Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK) << "an owner-drawn button never becomes the default one";
    automation::ClearModalHandlers();
}

}  // namespace
