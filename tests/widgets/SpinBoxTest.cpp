// The spin box over an edit and its up-down buddy: range, value, the arrows,
// and its part in data exchange, failures included.
#include <gtest/gtest.h>

#include "TestDialog.h"
#include "afx/DDX.h"
#include "afx/MessageBox.h"
#include "afx/Resources.h"
#include "terminal/KtSpinBox.h"
#include "terminal/SpinBoxText.h"
#include "terminal/TerminalResourceIds.h"

using automation::ModalWindow;

namespace {

constexpr int kLength = 743, kSpin = 921, kAfter = 744;

// Pairs the spin box with a second edit that is exchanged after it. Whether m_strAfter changed
// tells a test how far the exchange got.
class CSpinDialog : public CTestDialog {
public:
    explicit CSpinDialog(DWORD dwUpDownStyle = UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_SETBUDDYINT)
        : CTestDialog(Template(dwUpDownStyle)) {}

    CKtSpinBox m_spin;
    int m_nLength = 20;
    CString m_strAfter = "untouched";  // exchanged after the spin box

protected:
    // The order matters. The range check follows the spin box's own exchange, so a failure puts
    // the focus back there, and it comes before the second edit, which a failure must leave
    // unread.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_SpinBox(pDX, kLength, m_spin, 1, 720, 0, m_nLength);
        DDV_MinMaxSpinBox(pDX, kLength, m_spin, 1, 720, 0, m_nLength);
        DDX_Text(pDX, kAfter, m_strAfter);
    }
    BOOL OnInitDialog() override {
        // The base class runs the first exchange, which ties m_spin to its edit. The calls below
        // need that, so they cannot come before it.
        CDialog::OnInitDialog();
        m_spin.SetRange(1, 720);
        m_spin.SetDP(0);
        m_spin.SetUseInnerMinMax(1);
        m_spin.SetValue(20);
        return TRUE;
    }

private:
    static DialogTemplate Template(DWORD dwUpDownStyle) {
        DialogTemplate tmpl = MakeTestTemplate(952);
        AddItem(tmpl, kLength, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, "", 10, 10, 36, 14);
        // With UDS_AUTOBUDDY the up-down control takes the window just before it as its buddy, so
        // this item must directly follow the edit. Another control in between would become the
        // buddy instead.
        AddItem(tmpl, kSpin, UPDOWN_CLASS, dwUpDownStyle, "", 46, 10, 10, 14);
        AddItem(tmpl, kAfter, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, "", 10, 30, 60, 14);
        AddItem(tmpl, IDOK, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, "OK", 100, 10, 40, 14);
        AddItem(tmpl, IDCANCEL, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, "Cancel", 100, 30, 40, 14);
        return tmpl;
    }
};

class SpinBoxTest : public ::testing::Test {
protected:
    void TearDown() override { automation::ClearModalHandlers(); }
};

TEST_F(SpinBoxTest, TheArrowsStepTheValueWithinTheRange) {
    // A template without UDS_SETBUDDYINT works the same: the box sets it.
    for (const DWORD style :
         {UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_SETBUDDYINT, UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS}) {
        CSpinDialog dlg(style);
        dlg.Run([&](ModalWindow& w) {
            EXPECT_EQ(dlg.m_spin.GetUpDown(), w.ControlHandle(kSpin));
            EXPECT_EQ(w.Control(kLength).text, "20");
            w.Spin(kSpin, true);
            EXPECT_EQ(w.Control(kLength).text, "21");
            // Two steps down, from 21 over 20 to 19. The second key names no control and goes to
            // the one that has the focus, so it also shows that the edit kept it.
            w.PressKeyOn(kLength, automation::Key::Down);
            w.PressKey(automation::Key::Down);
            EXPECT_EQ(w.Control(kLength).text, "19");
            // Typing the limit puts the value right at the end of the range, so a single step is
            // enough to show whether the arrow stops.
            w.Type(kLength, "720");
            w.Spin(kSpin, true);
            EXPECT_EQ(w.Control(kLength).text, "720") << "the arrows stop at the upper end";
            w.Type(kLength, "1");
            w.Spin(kSpin, false);
            EXPECT_EQ(w.Control(kLength).text, "1") << "and at the lower end";
            int value = 0;
            EXPECT_TRUE(dlg.m_spin.GetValue(value));
            EXPECT_EQ(value, 1);
        });
    }
}

TEST_F(SpinBoxTest, SetValueKeepsWithinTheRangeOnlyWithInnerMinMax) {
    struct Case {
        int bInner;
        int nSet;
        const char* shown;
    };
    // With the inner limits on, 999 is cut to 720 and -3 raised to 1, while 300 stays. With them
    // off, 999 and 0 are shown as they are, although the range is still 1 to 720.
    const Case cases[] = {{1, 999, "720"}, {1, -3, "1"}, {1, 300, "300"}, {0, 999, "999"}, {0, 0, "0"}};
    for (const Case& c : cases) {
        CSpinDialog dlg;
        dlg.Run([&](ModalWindow& w) {
            // OnInitDialog has already turned the limits on and set 20, so this replaces that
            // setting for the case at hand.
            dlg.m_spin.SetUseInnerMinMax(c.bInner);
            dlg.m_spin.SetValue(c.nSet);
            EXPECT_EQ(w.Control(kLength).text, c.shown) << c.bInner << " " << c.nSet;
            int value = -1;
            EXPECT_TRUE(dlg.m_spin.GetValue(value));
            EXPECT_EQ(value, std::stoi(c.shown)) << "GetValue reads what is shown, also outside the range";
        });
    }
}

TEST_F(SpinBoxTest, GetValueRefusesATextThatIsNoNumber) {
    CSpinDialog dlg;
    dlg.Run([&](ModalWindow& w) {
        w.Type(kLength, "12a");
        // A start value that is neither in the text nor the dialog's 20, so the check below proves
        // that a refused text leaves the variable alone.
        int value = 42;
        EXPECT_FALSE(dlg.m_spin.GetValue(value));
        EXPECT_EQ(value, 42);
    });
}

TEST_F(SpinBoxTest, OkReadsTheValueShown) {
    CSpinDialog dlg;
    EXPECT_EQ(dlg.Run([](ModalWindow& w) {
        w.Type(kLength, " 35 ");
        w.Type(kAfter, "written");
        w.Click(IDOK);
    }),
              IDOK);
    EXPECT_EQ(dlg.m_nLength, 35);
    EXPECT_EQ(dlg.m_strAfter, "written");
}

TEST_F(SpinBoxTest, AValueOutsideTheRangeFailsTheExchange) {
    // The numbers just outside both ends, a negative one, and two texts that are no numbers at
    // all. All of them must lead to the same message.
    for (const char* typed : {"0", "721", "-5", "abc", ""}) {
        // A new dialog for each text, so m_strAfter starts as "untouched" again.
        CSpinDialog dlg;
        automation::ControlInfo shownAfter;
        std::string message, caption;
        UINT nStringId = 0;
        int nFocus = 0;
        bool bOpen = false;
        dlg.Run([&](ModalWindow& w) {
            w.Type(kLength, typed);
            w.Type(kAfter, "written");
            // Queued before the click, because the message box opens and closes inside Click. The
            // handler only copies what it sees; the checks come after the dialog has ended.
            automation::PushModalHandler([&](ModalWindow& box) {
                message = box.MessageText();
                caption = box.Caption();
                nStringId = box.MessageStringId();
                box.Answer(IDOK);
            });
            w.Click(IDOK);
            // Read before Cancel, while the dialog still exists. Afterwards there would be no open
            // window, focus or text to ask for.
            bOpen = w.IsOpen();
            nFocus = w.FocusId();
            shownAfter = w.Control(kLength);
            w.Cancel();
        });
        EXPECT_EQ(message, "請輸入 1 到 720 之間的整數。") << typed;
        EXPECT_EQ(caption, "訊息");
        EXPECT_EQ(nStringId, IDS_SPIN_RANGE);
        EXPECT_TRUE(bOpen) << typed << ": the dialog stays open";
        EXPECT_EQ(nFocus, kLength) << typed << ": the focus goes back to the spin box";
        EXPECT_EQ(shownAfter.text, typed);
        EXPECT_EQ(dlg.m_strAfter, "untouched") << typed << ": the exchange stopped at the spin box";
    }
}

TEST_F(SpinBoxTest, TheRangeMessageIsInTheInterfaceLanguage) {
    AfxSetResourceLanguage(LANG_SIMPLIFIED_CHINESE);
    CSpinDialog dlg;
    std::string message;
    dlg.Run([&](ModalWindow& w) {
        w.Type(kLength, "900");
        automation::PushModalHandler([&](ModalWindow& box) {
            message = box.MessageText();
            box.Answer(IDOK);
        });
        w.Click(IDOK);
    });
    // Put back here because this fixture's TearDown only clears handlers. It comes before the
    // check, so the language is restored even when the text is wrong.
    AfxSetResourceLanguage(LANG_TRADITIONAL_CHINESE);
    EXPECT_EQ(message, "请输入 1 到 720 之间的整数。");
}

TEST(SpinBoxTextTest, WholeNumbersOnly) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // Blanks around the number and a leading sign are accepted, and so is a comma between digits:
    // "1,000" gives 1000. A comma at either end, a blank between digits, a sign alone or doubled,
    // and 99999999999, which does not fit an int, are refused.
    const Case cases[] = {
        {"20", true, 20},  {" 20\t", true, 20}, {"-5", true, -5}, {"+5", true, 5},   {"1,000", true, 1000},
        {"0", true, 0},    {"", false, 0},      {"  ", false, 0}, {"+-5", false, 0}, {"12a", false, 0},
        {"1.5", false, 0}, {",1", false, 0},    {"1,", false, 0}, {"1 2", false, 0}, {"99999999999", false, 0},
        {"-", false, 0},
    };
    for (const Case& c : cases) {
        // No case expects this number, so finding it again after a refusal shows that nothing was
        // written.
        int value = -12345;
        EXPECT_EQ(terminal::ParseSpinBoxText(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.ok ? c.value : -12345) << '"' << c.text << '"';
    }
}

}  // namespace
