// Tool tips: a text per tool, read back through the automation and with
// TTM_GETTEXT; replaced, updated, removed, loaded from a string resource, and
// gone with the dialog.
#include <string>

#include <gtest/gtest.h>

#include "LogDialog.h"
#include "afx/Automation.h"
#include "afx/CToolTipCtrl.h"
#include "afx/Resources.h"
#include "afx/WindowStyles.h"

using automation::Key;
using automation::ModalWindow;

namespace {

// Gives tips to an edit and a button of a small dialog and checks what the tool tip control holds
// as tools are added, changed and removed. CTipDialog creates the tip in OnInitDialog, so its
// window exists only while the dialog runs and most checks sit in modal handlers. ExpectTips
// compares two views of each text, the automation's and the control's own answer to TTM_GETTEXT.
// Each handler ends with Escape, which lets DoModal return.
constexpr int kCode = 801;
constexpr int kName = 802;
constexpr int kSend = 803;
constexpr UINT kTipString = 4001;

// sizeof counts the terminating zero, so one is taken off to leave the length of the text in
// bytes.
const AfxStringEntry kStrings[] = {{0, kTipString, "從字串表載入", sizeof("從字串表載入") - 1}};
const AfxResourceModule kTipStrings = {"tooltip-test", nullptr, 0, kStrings, 1};

DialogTemplate TipTemplate() {
    DialogTemplate tmpl = MakeTemplate(970);
    AddItem(tmpl, kCode, WC_EDIT, WS_TABSTOP | WS_BORDER, "", 5, 5);
    AddItem(tmpl, kName, WC_EDIT, WS_TABSTOP | WS_BORDER, "", 5, 25);
    AddItem(tmpl, kSend, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, "Send", 5, 45);
    return tmpl;
}

// Tools for the code edit and the button; none for the name edit.
class CTipDialog : public CLogDialog {
public:
    CTipDialog() : CLogDialog(TipTemplate()) {}
    CToolTipCtrl m_tip;
    BOOL OnInitDialog() override {
        CLogDialog::OnInitDialog();
        // The tip window must exist before tools are added to it, and the base call above comes
        // first so that the dialog's own initialisation is done.
        m_tip.Create(this);
        m_tip.AddTool(GetDlgItem(kCode), "輸入商品代號");
        m_tip.AddTool(GetDlgItem(kSend), "Send the order");
        return TRUE;
    }
    // TTM_GETTEXT for the tool of control id into a buffer of nSize bytes.
    std::string GetText(int id, size_t nSize = 80) const {
        // Filled with 0x7f rather than zeros, so that a reply without its terminating zero shows
        // up as extra characters in the result.
        std::string buffer(nSize, '\x7f');
        TOOLINFO info{};
        info.hwnd = m_hWnd;
        // A tool is identified by its owner window together with uId. For a tool that is a
        // control, uId is the control's window handle, not its dialog id.
        info.uId = reinterpret_cast<UINT_PTR>(::GetDlgItem(m_hWnd, id));
        info.lpszText = buffer.data();
        m_tip.SendMessage(TTM_GETTEXT, nSize, reinterpret_cast<LPARAM>(&info));
        // Converting from c_str() cuts the result at the first zero and drops the unused rest of
        // the buffer.
        return buffer.c_str();
    }
};

class ToolTipTest : public ::testing::Test {
protected:
    void TearDown() override { automation::ClearModalHandlers(); }
};

struct Expected {
    int id;
    bool bHasTip;
    const char* text;
};

// An absent tip must read as an empty text in both views, with hasToolTip telling it apart from a
// tool.
void ExpectTips(ModalWindow& w, const CTipDialog& dlg, std::initializer_list<Expected> tips) {
    for (const Expected& e : tips) {
        const automation::ControlInfo info = w.Control(e.id);
        EXPECT_EQ(info.hasToolTip, e.bHasTip) << e.id;
        EXPECT_EQ(info.toolTip, e.text) << e.id;
        EXPECT_EQ(dlg.GetText(e.id), e.text) << e.id;
    }
}

TEST_F(ToolTipTest, TextPerToolChangesAsToolsDo) {
    CTipDialog dlg;
    automation::PushModalHandler([&](ModalWindow& w) {
        ExpectTips(w, dlg, {{kCode, true, "輸入商品代號"}, {kName, false, ""}, {kSend, true, "Send the order"}});
        EXPECT_EQ(dlg.m_tip.GetToolCount(), 2);

        dlg.m_tip.AddTool(dlg.GetDlgItem(kCode), "again");
        EXPECT_EQ(dlg.m_tip.GetToolCount(), 2) << "adding a tool twice replaces its text";
        dlg.m_tip.UpdateTipText("更新後", dlg.GetDlgItem(kSend));
        ExpectTips(w, dlg, {{kCode, true, "again"}, {kSend, true, "更新後"}});

        TOOLINFO info{};
        info.hwnd = dlg.m_hWnd;
        info.uId = reinterpret_cast<UINT_PTR>(w.ControlHandle(kCode));
        // Owner and uId are enough to find the tool to delete, so the flags and the text stay
        // zero.
        dlg.m_tip.SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&info));
        ExpectTips(w, dlg, {{kCode, false, ""}, {kSend, true, "更新後"}});
        EXPECT_EQ(dlg.m_tip.GetToolCount(), 1);
        w.PressKey(Key::Escape);
    });
    dlg.DoModal();
}

TEST_F(ToolTipTest, TextFromAStringResource) {
    CTipDialog dlg;
    automation::PushModalHandler([&](ModalWindow& w) {
        TOOLINFO info{};
        // Says that uId holds a window handle rather than a number chosen by the caller.
        info.uFlags = TTF_IDISHWND;
        info.hwnd = dlg.m_hWnd;
        info.uId = reinterpret_cast<UINT_PTR>(w.ControlHandle(kName));
        info.hinst = &kTipStrings;
        // No pointer to a text: MAKEINTRESOURCE packs the string id 4001 into the pointer, and
        // hinst names the module whose string table has it.
        info.lpszText = const_cast<LPSTR>(MAKEINTRESOURCE(kTipString));
        EXPECT_TRUE(dlg.m_tip.SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info)));
        ExpectTips(w, dlg, {{kName, true, "從字串表載入"}});
        w.PressKey(Key::Escape);
    });
    dlg.DoModal();
}

TEST_F(ToolTipTest, GetTextStopsAtTheBufferOnACharacterBoundary) {
    CTipDialog dlg;
    automation::PushModalHandler([&](ModalWindow& w) {
        // "輸入商品代號" is six characters of three bytes each.
        EXPECT_EQ(dlg.GetText(kCode, 8), "輸入");
        // Ten bytes leave nine beside the terminating zero, exactly three characters. Eight leave
        // seven, so only two characters fit and the odd byte must not hold a part of the third.
        EXPECT_EQ(dlg.GetText(kCode, 10), "輸入商");
        // The exact fit: 18 bytes of text and the terminating zero.
        EXPECT_EQ(dlg.GetText(kCode, 19), "輸入商品代號");
        w.PressKey(Key::Escape);
    });
    dlg.DoModal();
}

TEST_F(ToolTipTest, ToolTipGoesWithItsDialog) {
    CTipDialog dlg;
    HWND hTip = nullptr;
    automation::PushModalHandler([&](ModalWindow& w) {
        // The handle is copied while the dialog is open, because m_hWnd is null once the window
        // has been destroyed.
        hTip = dlg.m_tip.m_hWnd;
        EXPECT_TRUE(::IsWindow(hTip));
        w.PressKey(Key::Escape);
    });
    dlg.DoModal();
    EXPECT_FALSE(::IsWindow(hTip)) << "an owned popup is destroyed with its owner";
    EXPECT_EQ(dlg.m_tip.m_hWnd, nullptr);
}

}  // namespace
