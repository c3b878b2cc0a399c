// Tool tips attached through CKtToolTip, as the automation reads them.
#include <gtest/gtest.h>

#include "TestDialog.h"
#include "afx/CButton.h"
#include "afx/DDX.h"
#include "terminal/KtToolTip.h"

using automation::ModalWindow;

namespace {

constexpr int kUp = 801, kDown = 802;

// Dialog with two icon-sized buttons and a tool tip that is filled in OnInitDialog, so the modal
// handler already finds the tips in place.
class CToolTipDialog : public CTestDialog {
public:
    CToolTipDialog() : CTestDialog(Template()) {}

    CKtToolTip m_toolTip;
    CButton m_btnUp, m_btnDown;
    // -1 is neither TRUE nor FALSE, so the test can tell a refused early call from an OnInitDialog
    // that never ran.
    int m_nBeforeCreate = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, kUp, m_btnUp);
        DDX_Control(pDX, kDown, m_btnDown);
    }
    BOOL OnInitDialog() override {
        // Has to come first: the base class runs DoDataExchange, which attaches m_btnUp and
        // m_btnDown to the windows that AddWindowTool needs.
        CDialog::OnInitDialog();
        m_nBeforeCreate = m_toolTip.AddWindowTool(&m_btnUp, "too early");
        CToolTipCtrl& base = m_toolTip;  // Create is reached through the virtual table
        base.Create(this, 0);
        m_toolTip.AddWindowTool(&m_btnUp, "上移");
        // Overwritten by the next call on the same button: the test expects only the later text,
        // and a tool count of 2 although three calls follow Create.
        m_toolTip.AddWindowTool(&m_btnDown, "first");
        m_toolTip.AddWindowTool(&m_btnDown, "下移");
        return TRUE;
    }

private:
    static DialogTemplate Template() {
        DialogTemplate tmpl = MakeTestTemplate(951);
        AddItem(tmpl, kUp, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, "", 10, 10, 14, 14);
        AddItem(tmpl, kDown, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, "", 30, 10, 14, 14);
        AddItem(tmpl, IDOK, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, "OK", 100, 10, 40, 14);
        return tmpl;
    }
};

TEST(ToolTipTest, EachControlShowsItsLastText) {
    CToolTipDialog dlg;
    dlg.Run([&](ModalWindow& w) {
        EXPECT_EQ(dlg.m_nBeforeCreate, FALSE) << "no tool tip window yet";
        EXPECT_TRUE(w.Control(kUp).hasToolTip);
        EXPECT_EQ(w.Control(kUp).toolTip, "上移");
        EXPECT_EQ(w.Control(kDown).toolTip, "下移");
        EXPECT_EQ(dlg.m_toolTip.GetToolCount(), 2);
        EXPECT_FALSE(w.Control(IDOK).hasToolTip);
    });
    automation::ClearModalHandlers();
}

}  // namespace
