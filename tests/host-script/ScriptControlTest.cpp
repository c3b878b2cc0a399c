// Statements that address controls, on real framework dialogs built from
// templates: paths to child windows, places in dialog units and pixels, tool
// tips, icon button images and message boxes; and every way a statement can
// address the wrong thing, each a failed statement with its own message.
#include <gtest/gtest.h>

#include "ScriptRun.h"
#include "afx/CDialog.h"
#include "afx/CPropertySheet.h"
#include "afx/CToolTipCtrl.h"
#include "afx/DialogTemplate.h"
#include "afx/MessageBox.h"
#include "afx/ModuleState.h"
#include "afx/Resources.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"
#include "resources/ProductModule.h"
#include "terminal/KtIconButton.h"
#include "ui/common/FirstPageButtons.h"

namespace {

// Rects are in dialog units, and the scripts below repeat them: "expect rect 741 5 5 80 14" is the
// line of control 741. That edit comes first and holds the focus when the dialog opens, which the
// failing "expect focus 781" relies on. Ids, caption and positions are quoted in expected messages
// too, so a change here has to be carried over to the tests.
constexpr const char* kPathTemplate =
    "DIALOG 604\n"
    "LANGUAGE 1028\n"
    "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
    "CAPTION \"路徑\"\n"
    "FONT 9 \"新細明體\"\n"
    "SIZE 240 150\n"
    "CONTROL 741 Edit \"\" 5 5 80 14 ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP\n"
    "CONTROL 745 Edit \"\" 5 22 80 14 ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP\n"
    "CONTROL 761 ComboBox \"\" 100 5 80 80 CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"
    "CONTROL 781 ListBox \"\" 5 40 90 60 LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP\n"
    "CONTROL 801 Button \"\" 100 40 14 14 WS_TABSTOP\n"
    "CONTROL 806 Button \"加入\" 120 40 40 14 WS_TABSTOP\n"
    "CONTROL 930 Button \"問\" 170 40 15 14 WS_TABSTOP\n"
    "CONTROL 1 Button \"OK\" 130 130 40 14 BS_DEFPUSHBUTTON | WS_TABSTOP\n"
    "CONTROL 2 Button \"Cancel\" 180 130 40 14 WS_TABSTOP\n";

constexpr int kEditor = 745;  // the in-place editor inside list 781 shares the hidden box's id
constexpr int kTwin = 790;    // two visible buttons carry this id

// A dialog laid out like the symbol page in small: a hidden box 745, a list
// whose double-clicked row opens an in-place editor 745 inside it, an icon
// button, a button with a tool tip, and a button that shows a message box.
class CPathDialog : public CDialog {
public:
    // InitModalIndirect receives the address of m_tmpl, so the template is parsed first and kept
    // as a member, where it lives as long as the dialog.
    CPathDialog() {
        ParseDialogTemplate(kPathTemplate, m_tmpl);
        InitModalIndirect(&m_tmpl);
    }
    // Adds what the template text does not hold: the rows, the in-place editor, the twin buttons,
    // the icon's image and the tool tip.
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // The number of items is part of the tests: with three here, "choose 761 50" must answer
        // "it has 3".
        for (const char* text : {"日線", "週線", "月線"})
            SendDlgItemMessage(761, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        // Five rows have the indexes 0 to 4, so "select 781 5" names the first one past the end.
        for (const char* text : {"2330 台積電", "2317 鴻海", "2454 聯發科", "1301 台塑", "2412 中華電"})
            SendDlgItemMessage(781, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        ::ShowWindow(::GetDlgItem(m_hWnd, kEditor), SW_HIDE);
        // The list is the parent, so the path 781/745 leads to this editor while plain 745 finds
        // the dialog's own box. It is created without WS_VISIBLE and stays hidden until a row is
        // double-clicked. Its place, 20 10 60 16, is in pixels of the list and is repeated by
        // "expect pixels 781/745".
        m_hEditor = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_BORDER, 20, 10, 60, 16, ::GetDlgItem(m_hWnd, 781), kEditor);
        // Both twins are visible, since the ambiguity the tests provoke is reported for visible
        // windows that share an id.
        for (int x : {200, 220}) CreateWindowEx(0, WC_BUTTON, "雙", WS_CHILD | WS_VISIBLE, x, 100, 15, 15, m_hWnd, kTwin);
        const HINSTANCE hPrevious = AfxGetResourceHandle();
        // Bitmap 1100 belongs to the product's resources, so their module is made current for the
        // icon button's set-up and the previous one is put back afterwards.
        AfxSetResourceHandle(&g_SheetPortApResources);
        m_btnIcon.SubclassDlgItem(801, this);
        m_btnIcon.SetBitmap(1100, 16, 16, 0, RGB(192, 192, 192));
        AfxSetResourceHandle(hPrevious);
        m_tip.Create(this);
        // The tip differs from the button's caption 加入, so the failing check for 加入 shows that the
        // tool tip is read and not the caption.
        m_tip.AddTool(GetDlgItem(806), "加到左邊");
        return TRUE;
    }
    // The low word of wParam is the control's id and the high word its notification code. The two
    // notifications handled here end with TRUE; the others, OK and Cancel among them, go on to the
    // base class, which closes the dialog.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == 781 && HIWORD(wParam) == LBN_DBLCLK) {
            ::ShowWindow(m_hEditor, SW_SHOW);
            ::SetFocus(m_hEditor);
            return TRUE;
        }
        if (LOWORD(wParam) == 930 && HIWORD(wParam) == BN_CLICKED) {
            // The box is modal, so this call returns once the script has answered it; "expect
            // message" and "answer" therefore run while this handler is still active. The last
            // argument is the number that "expect message 48045" names.
            AfxShowMessageBox(m_hWnd, "請至少選取一個商品", "報價精靈", MB_OK, 48045);
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }

private:
    DialogTemplate m_tmpl;
    // A child window of list 781, destroyed together with it, so the handle needs no clean-up
    // here.
    HWND m_hEditor = nullptr;
    CKtIconButton m_btnIcon;
    CToolTipCtrl m_tip;
};

// The return value becomes the transcript's result: "khelper -> 1" after OK, and "khelper -> 0"
// after a cancel.
int OpenPathDialog() {
    CPathDialog dialog;
    return dialog.DoModal() == IDOK ? 1 : 0;
}

// Wizard pages: the first moves the sheet's Next button to where Finish
// stands and hides Back and Finish while it shows, as the symbol page does.
#define PAGE_TEMPLATE(id)                                     \
    "DIALOG " #id                                             \
    "\n"                                                      \
    "STYLE WS_CHILD | WS_CAPTION | DS_CONTROL | DS_SETFONT\n" \
    "CAPTION \"Page " #id                                     \
    "\"\n"                                                    \
    "FONT 9 \"新細明體\"\n"                               \
    "SIZE 200 100\n"                                          \
    "CONTROL 741 Edit \"\" 5 5 60 14 WS_TABSTOP | WS_BORDER\n"

// The macro turns the id into text, so 301 gives "DIALOG 301" and the caption "Page 301" that a
// message below quotes. Both pages hold an edit 741.
constexpr const char* kPageTemplates[] = {PAGE_TEMPLATE(301), PAGE_TEMPLATE(302)};

// Wraps template text as a resource entry. The entry keeps the pointer and not a copy, so the text
// has to outlive it, as string literals do; the length is in bytes, without the closing null.
AfxResourceEntry Entry(UINT id, const char* text) {
    return {nullptr, 5, nullptr, id, 0, reinterpret_cast<const unsigned char*>(text), std::char_traits<char>::length(text)};
}

const AfxResourceEntry kPageEntries[] = {Entry(301, kPageTemplates[0]), Entry(302, kPageTemplates[1])};
// The 2 is the length of kPageEntries and has to follow it when a page is added.
const AfxResourceModule kPages = {"script-wizard-test", kPageEntries, 2, nullptr, 0};

// The first page stands Next in Finish's place, as the product's first pages do.
class CMovingNextPage : public CPropertyPage {
public:
    CMovingNextPage() : CPropertyPage(301) {}
    // OnSetActive and OnKillActive work as a pair: what m_buttons does to the sheet's buttons when
    // the page shows has to be undone when it is left, or page 302 would still lack Back and
    // Finish.
    BOOL OnSetActive() override {
        m_buttons.OnSetActive(*this);
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override {
        m_buttons.OnKillActive(*this);
        return CPropertyPage::OnKillActive();
    }

private:
    CFirstPageButtons m_buttons;
};

// The test's module is current from before the pages are built until the sheet has closed, then
// the previous one returns. The sheet is given pointers to the pages, so they are declared before
// it and destroyed after it. Only Finish yields 1.
int OpenWizard() {
    const HINSTANCE hPrevious = AfxGetResourceHandle();
    AfxSetResourceHandle(&kPages);
    CMovingNextPage first;
    CPropertyPage second(302);
    CPropertySheet sheet("精靈");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.SetWizardMode();
    sheet.m_psh.dwFlags |= PSH_WIZARDHASFINISH;  // Finish has a place of its own
    const INT_PTR result = sheet.DoModal();
    AfxSetResourceHandle(hPrevious);
    return result == ID_WIZFINISH ? 1 : 0;
}

using RunResult = ScriptRunResult;

// In these scripts "khelper" opens the path dialog and "quote" the wizard.
RunResult RunScript(const std::string& text) {
    host::ProductExports exports;
    exports.callKDataHelper = &OpenPathDialog;
    exports.callQuoteWizard = &OpenWizard;
    return RunScriptWith(exports, text);
}

}  // namespace

// The order matters: 781/745 can be typed into only after the double click has shown it, and
// "expect result" works only after OK has closed the dialog. An "expect tooltip" or "expect image"
// with no value after the id checks that the control has none. Typing into 781/745 must leave the
// dialog's own 745 empty.
TEST(ScriptControls, PathsPlacesToolTipsImagesAndMessages) {
    const RunResult flow = RunScript(
        "khelper\n"
        "dialog 604\n"
        "expect rect 741 5 5 80 14\n"
        "expect rect 930 170 40 15 14\n"
        "expect visible 745 0\n"
        "expect tooltip 806 加到左邊\n"
        "expect tooltip 741\n"
        "expect image 801 1100 0\n"
        "expect image 806\n"
        "expect visible 781/745 0\n"
        "dblclick 781 1\n"
        "expect visible 781/745 1\n"
        "expect focus 781/745\n"
        "expect pixels 781/745 20 10 60 16\n"
        "type 781/745 abc\n"
        "expect text 781/745 abc\n"
        "expect text 745 \"\"\n"
        "click 930\n"
        "expect message 48045 \"報價精靈\" \"請至少選取一個商品\"\n"
        "expect message 48045 \"報價精靈\"\n"
        "answer OK\n"
        "click OK\n"
        "expect result 1\n");
    EXPECT_EQ(flow.status, script::kRunPassed) << flow.err;
    EXPECT_EQ(flow.out, "1: khelper -> 1\n");
}

// The statements are well formed but do not fit the open dialog, so they fail while running.
// "click Next" shows that a button's name is turned into its id, 12324, before the search, which
// finds no such control here.
TEST(ScriptControls, StatementsOnTheWrongControlFail) {
    struct Case {
        const char* statements;
        // A part of the expected message. The pixels case stops at the bracket because the
        // measured numbers that follow depend on the font.
        const char* message;
    } cases[] = {
        // Controls that do not exist.
        {"click 9999", "line 2: no control 9999 in dialog 604 \"路徑\""},
        {"type 9999 x", "line 2: no control 9999 in dialog 604"},
        {"select 9999 0", "line 2: no control 9999 in dialog 604"},
        {"focus 9999", "line 2: no control 9999 in dialog 604"},
        {"key Tab 9999", "line 2: no control 9999 in dialog 604"},
        {"expect text 9999 x", "line 2: no control 9999 in dialog 604"},
        {"click Next", "line 2: no control 12324 in dialog 604"},
        {"type 781/746 x", "line 2: no window 746 inside control 781 in dialog 604"},
        // Indexes out of range and controls of the wrong kind.
        {"choose 761 50", "line 2: control 761 has no item 50 (it has 3) in dialog 604"},
        {"dblclick 761 77", "line 2: control 761 (ComboBox) is not a list box or list view, in dialog 604"},
        {"select 781 5", "line 2: control 781 has no row 5 (it has 5) in dialog 604"},
        {"choose 781 0", "line 2: control 781 (ListBox) is not a drop-down list, in dialog 604"},
        {"scroll 741", "line 2: control 741 (Edit) is not a list box or list view"},
        // Hidden and ambiguous controls.
        {"type 745 x", "line 2: control 745 is hidden in dialog 604"},
        {"click 781/745", "line 2: control 781/745 is hidden in dialog 604"},
        {"click 790", "line 2: 2 visible windows have the id 790 in dialog 604"},
        {"expect visible 790 1", "line 2: 2 visible windows have the id 790 in dialog 604"},
        // Checks that do not hold.
        {"expect rect 741 5 5 80 15",
         "line 2: expected rect of 741 [\"5\",\"5\",\"80\",\"15\"], found [\"5\",\"5\",\"80\",\"14\"]"},
        {"expect tooltip 806 加入", "line 2: expected tooltip of 806 [\"加入\"], found [\"加到左邊\"]"},
        {"expect image 801 1100 1", "line 2: expected image of 801 [\"1100\",\"1\"], found [\"1100\",\"0\"]"},
        {"expect focus 781", "line 2: expected focus 781, found 741"},
        {"expect pixels 741 806", "line 2: expected pixels of 741 the pixels of 806 ["},
        {"expect result 1", "line 2: 'expect result' checks what a host statement gave, but dialog 604 \"路徑\" is open"},
        {"expect message 48045", "line 2: 'expect message' needs a message box, but dialog 604 \"路徑\" is open"},
        {"click 930\nexpect message 48019 \"報價精靈\"",
         "line 3: expected message 48019 \"報價精靈\", found message 48045 \"報價精靈\" \"請至少選取一個商品\""},
        {"click 930\nexpect message 48045 \"報價精靈\" \"請至少\"",
         "line 3: expected message 48045 \"報價精靈\" \"請至少\", found message 48045"},
    };
    for (const Case& c : cases) {
        const RunResult run = RunScript(std::string("khelper\n") + c.statements + "\n");
        EXPECT_EQ(run.status, script::kRunFailed) << c.statements;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.statements << "\n" << run.err;
        EXPECT_EQ(run.out, "1: khelper -> 0\n") << c.statements;  // the dialog was cancelled
    }
}

TEST(ScriptControls, TheSheetsButtonsMovedByAPage) {
    const RunResult run = RunScript(
        "quote\n"
        "dialog 301\n"
        "expect visible Back 0\n"
        "expect visible Finish 0\n"
        "expect pixels Next Finish\n"
        "type 741 x\n"
        "click Next\n"
        "dialog 302\n"
        "expect visible Finish 1\n"
        "expect visible Back 1\n"
        "expect pixels Next Finish\n");
    EXPECT_EQ(run.status, script::kRunFailed);
    EXPECT_NE(run.err.find("line 11: expected pixels of Next the pixels of Finish ["), std::string::npos) << run.err;

    // On page 301 Back still exists but is hidden, so the message says hidden and not missing.
    const RunResult back = RunScript("quote\nclick Back\n");
    EXPECT_EQ(back.status, script::kRunFailed);
    EXPECT_NE(back.err.find("line 2: control 12323 is hidden in wizard page 301 \"Page 301\""), std::string::npos) << back.err;
}
