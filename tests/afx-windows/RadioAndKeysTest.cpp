// The dialog manager's keys beyond Tab: arrow keys inside a WS_GROUP radio
// group, DDX_Radio, an edit that wants all keys, and the PreTranslateMessage
// chain from the focus control up to the dialog.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "LogDialog.h"
#include "afx/Automation.h"
#include "afx/CEdit.h"
#include "afx/DDX.h"
#include "afx/MessageMap.h"
#include "afx/WindowStyles.h"

using automation::Key;
using automation::ModalWindow;

namespace {

constexpr int kFirstEdit = 601;
constexpr int kRadio1 = 611, kRadio2 = 612, kRadio3 = 613, kRadioOff = 614;
constexpr int kPush = 620;
constexpr int kKeysEdit = 630;

// An edit, a radio group (with a static and a disabled radio in it), a push
// button opening the next group, and an edit that may want all keys.
DialogTemplate KeysTemplate() {
    DialogTemplate tmpl = MakeTemplate(950);
    AddItem(tmpl, kFirstEdit, WC_EDIT, WS_TABSTOP | WS_BORDER, "", 5, 5);
    AddItem(tmpl, kRadio1, WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, "One", 5, 25);
    AddItem(tmpl, kRadio2, WC_BUTTON, BS_AUTORADIOBUTTON, "Two", 5, 40);
    AddItem(tmpl, -1, WC_STATIC, SS_LEFT, "label", 5, 55);
    AddItem(tmpl, kRadio3, WC_BUTTON, BS_AUTORADIOBUTTON, "Three", 5, 70);
    AddItem(tmpl, kRadioOff, WC_BUTTON, BS_AUTORADIOBUTTON | WS_DISABLED, "Off", 5, 85);
    AddItem(tmpl, kPush, WC_BUTTON, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, "Push", 80, 5);
    AddItem(tmpl, kKeysEdit, WC_EDIT, WS_TABSTOP | WS_BORDER, "", 80, 25);
    return tmpl;
}

// An edit that logs the keys it receives and, when told, asks for all keys
// (WM_GETDLGCODE) or takes some in its own PreTranslateMessage.
class CKeysEdit : public CEdit {
public:
    MessageLog* m_pLog = nullptr;
    bool m_bWantAllKeys = false;
    UINT m_nPreTranslateKey = 0;  // a key this edit takes before the dialog sees it

    UINT OnGetDlgCode() { return CEdit::OnGetDlgCode() | (m_bWantAllKeys ? DLGC_WANTALLKEYS : 0); }
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
        m_pLog->Add("edit key " + std::to_string(nChar));
        CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
    }
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message != WM_KEYDOWN) return CEdit::PreTranslateMessage(pMsg);
        m_pLog->Add("edit pretranslate " + std::to_string(pMsg->wParam));
        return pMsg->wParam == m_nPreTranslateKey ? TRUE : CEdit::PreTranslateMessage(pMsg);
    }

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKeysEdit, CEdit)
ON_WM_GETDLGCODE()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

class CKeysDialog : public CLogDialog {
public:
    CKeysDialog() : CLogDialog(KeysTemplate()) { m_edit.m_pLog = &m_log; }
    CKeysEdit m_edit;
    int m_nChoice = -1;

    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, kKeysEdit, m_edit);
        DDX_Radio(pDX, kRadio1, m_nChoice);
    }
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message == WM_KEYDOWN) m_log.Add("dialog pretranslate " + std::to_string(pMsg->wParam));
        return CLogDialog::PreTranslateMessage(pMsg);
    }
};

class RadioAndKeysTest : public ::testing::Test {
protected:
    void TearDown() override { automation::ClearModalHandlers(); }
    // Runs the dialog; returns DoModal's result.
    INT_PTR Run(CKeysDialog& dlg, const std::function<void(ModalWindow&)>& act) {
        automation::PushModalHandler([&](ModalWindow& w) {
            act(w);
            if (w.IsOpen()) w.PressKeyOn(kFirstEdit, Key::Escape);
        });
        return dlg.DoModal();
    }
};

// An arrow key on a focused radio: where the focus goes, which radio ends
// checked and what the dialog hears.
struct ArrowCase {
    const char* name;
    int nFrom;
    Key key;
    UINT vk;  // the key's virtual key code
    int nTo;
};

const ArrowCase kArrows[] = {
    {"DownToTheNext", kRadio1, Key::Down, VK_DOWN, kRadio2},
    {"RightToTheNext", kRadio1, Key::Right, VK_RIGHT, kRadio2},
    {"DownSkipsTheStatic", kRadio2, Key::Down, VK_DOWN, kRadio3},
    {"DownSkipsTheDisabledAndWraps", kRadio3, Key::Down, VK_DOWN, kRadio1},
    {"UpWrapsToTheLast", kRadio1, Key::Up, VK_UP, kRadio3},
    {"LeftToThePrevious", kRadio3, Key::Left, VK_LEFT, kRadio2},
};

class RadioArrowTest : public RadioAndKeysTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(RadioArrowTest, ArrowClicksTheAutoRadio) {
    const ArrowCase& c = GetParam();
    CKeysDialog dlg;
    dlg.m_nChoice = 0;
    Run(dlg, [&](ModalWindow& w) {
        w.Focus(c.nFrom);
        dlg.m_log.Clear();
        w.PressKey(c.key);
        EXPECT_EQ(w.FocusId(), c.nTo);
        EXPECT_TRUE(dlg.m_log.Matches({{"dialog pretranslate " + std::to_string(c.vk)}, {Cmd(c.nTo, BN_CLICKED)}}));
        for (int id : {kRadio1, kRadio2, kRadio3, kRadioOff}) EXPECT_EQ(w.Control(id).checked, id == c.nTo ? 1 : 0) << id;
    });
}

INSTANTIATE_TEST_SUITE_P(Radio, RadioArrowTest, ::testing::ValuesIn(kArrows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RadioAndKeysTest, TabLeavesTheGroupAndArrowsStayInIt) {
    CKeysDialog dlg;
    Run(dlg, [&](ModalWindow& w) {
        w.Focus(kRadio2);
        w.PressKey(Key::Tab);
        EXPECT_EQ(w.FocusId(), kPush) << "the next group's tab stop";
        w.PressKey(Key::Down);
        EXPECT_EQ(w.FocusId(), kKeysEdit) << "the push button's group runs on to the last control";
        w.PressKey(Key::Down);
        EXPECT_EQ(w.FocusId(), kKeysEdit) << "an edit keeps the arrows";
    });
}

TEST_F(RadioAndKeysTest, DDXRadioBothWays) {
    struct Case {
        int nLoad;     // the member before the dialog opens
        int nClick;    // radio clicked by the user, 0 for none
        int nChecked;  // radio checked after loading, 0 for none
        int nSaved;    // the member after OK
    };
    // 613 is the third radio: the static between does not count.
    const Case cases[] = {{0, 0, kRadio1, 0}, {2, 0, kRadio3, 2}, {-1, 0, 0, -1}, {0, kRadio3, kRadio1, 2}, {-1, kRadio2, 0, 1}};
    for (const Case& c : cases) {
        CKeysDialog dlg;
        dlg.m_nChoice = c.nLoad;
        const INT_PTR nResult = Run(dlg, [&](ModalWindow& w) {
            for (int id : {kRadio1, kRadio2, kRadio3, kRadioOff})
                EXPECT_EQ(w.Control(id).checked, id == c.nChecked ? 1 : 0) << id;
            if (c.nClick) w.Click(c.nClick);
            w.PressKeyOn(kFirstEdit, Key::Return);
        });
        EXPECT_EQ(nResult, IDOK);
        EXPECT_EQ(dlg.m_nChoice, c.nSaved) << "loaded " << c.nLoad << ", clicked " << c.nClick;
    }
}

// A key pressed in the keys edit: who sees it, in order, and whether the
// dialog closes.
struct KeyCase {
    const char* name;
    bool bWantAllKeys;
    UINT nPreTranslateKey;
    Key key;
    std::vector<LogEntry> expected;
    bool bOpen;
};

std::string Seen(const char* who, UINT vk) { return std::string(who) + " " + std::to_string(vk); }

const KeyCase kKeys[] = {
    {"ReturnGoesToTheDialog",
     false,
     0,
     Key::Return,
     {{Seen("edit pretranslate", VK_RETURN)}, {Seen("dialog pretranslate", VK_RETURN)}, {Cmd(IDOK, BN_CLICKED)}},
     false},
    {"WantAllKeysEditReceivesReturn",
     true,
     0,
     Key::Return,
     {{Seen("edit pretranslate", VK_RETURN)}, {Seen("dialog pretranslate", VK_RETURN)}, {Seen("edit key", VK_RETURN)}},
     true},
    {"WantAllKeysEditReceivesEscape",
     true,
     0,
     Key::Escape,
     {{Seen("edit pretranslate", VK_ESCAPE)}, {Seen("dialog pretranslate", VK_ESCAPE)}, {Seen("edit key", VK_ESCAPE)}},
     true},
    {"WantAllKeysEditReceivesTab",
     true,
     0,
     Key::Tab,
     {{Seen("edit pretranslate", VK_TAB)}, {Seen("dialog pretranslate", VK_TAB)}, {Seen("edit key", VK_TAB)}},
     true},
    {"EditPreTranslateTakesEscapeFirst", false, VK_ESCAPE, Key::Escape, {{Seen("edit pretranslate", VK_ESCAPE)}}, true},
    {"ArrowsReachTheEdit",
     false,
     0,
     Key::Down,
     {{Seen("edit pretranslate", VK_DOWN)}, {Seen("dialog pretranslate", VK_DOWN)}, {Seen("edit key", VK_DOWN)}},
     true},
};

class KeysEditTest : public RadioAndKeysTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeysEditTest, WhoSeesTheKey) {
    const KeyCase& c = GetParam();
    CKeysDialog dlg;
    dlg.m_edit.m_bWantAllKeys = c.bWantAllKeys;
    dlg.m_edit.m_nPreTranslateKey = c.nPreTranslateKey;
    bool bOpen = false;
    Run(dlg, [&](ModalWindow& w) {
        w.Focus(kKeysEdit);
        dlg.m_log.Clear();
        w.PressKey(c.key);
        EXPECT_TRUE(dlg.m_log.Matches(c.expected));
        bOpen = w.IsOpen();
        if (bOpen) {
            EXPECT_EQ(w.FocusId(), kKeysEdit);
        }
    });
    EXPECT_EQ(bOpen, c.bOpen);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeysEditTest, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
