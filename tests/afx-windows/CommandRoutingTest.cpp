// Command routing: a dialog's WM_COMMAND goes to its OnCmdMsg; a dialog that
// owns a command target asks it after its own map, so the target's map
// handles the commands the dialog leaves, and a command neither handles is
// nobody's. With AFX_CMDHANDLERINFO the routing only says who would handle it.
#include <string>

#include <gtest/gtest.h>

#include "LogDialog.h"
#include "afx/Automation.h"
#include "afx/CCmdTarget.h"
#include "afx/MessageMap.h"
#include "afx/WindowStyles.h"

namespace {

constexpr int kDialogButton = 501;  // in the dialog's own map
constexpr int kTargetButton = 502;  // in the target's map
constexpr int kBothButton = 503;    // in both: the dialog's wins
constexpr int kNobodysButton = 504;

class CCommandLog : public CCmdTarget {
public:
    MessageLog* m_pLog = nullptr;
    void OnTarget() { m_pLog->Add("target 502"); }
    void OnBoth() { m_pLog->Add("target 503"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCommandLog, CCmdTarget)
ON_BN_CLICKED(kTargetButton, &CCommandLog::OnTarget)
ON_BN_CLICKED(kBothButton, &CCommandLog::OnBoth)
END_MESSAGE_MAP()

DialogTemplate RoutingTemplate() {
    DialogTemplate tmpl = MakeTemplate(914);
    for (int id : {kDialogButton, kTargetButton, kBothButton, kNobodysButton})
        AddItem(tmpl, id, WC_BUTTON, WS_TABSTOP | BS_PUSHBUTTON, "b", 5, 5 + 16 * (id - kDialogButton), 40, 14);
    return tmpl;
}

class CRoutingDialog : public CDialog {
public:
    CRoutingDialog() : m_tmpl(RoutingTemplate()) {
        InitModalIndirect(&m_tmpl);
        m_target.m_pLog = &m_log;
    }
    MessageLog m_log;
    CCommandLog m_target;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
        if (CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
        return m_target.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    void OnDialogButton() { m_log.Add("dialog 501"); }
    void OnBoth() { m_log.Add("dialog 503"); }
    DECLARE_MESSAGE_MAP()

private:
    DialogTemplate m_tmpl;
};
BEGIN_MESSAGE_MAP(CRoutingDialog, CDialog)
ON_BN_CLICKED(kDialogButton, &CRoutingDialog::OnDialogButton)
ON_BN_CLICKED(kBothButton, &CRoutingDialog::OnBoth)
END_MESSAGE_MAP()

TEST(CommandRoutingTest, TheDialogsMapFirstThenItsTarget) {
    CRoutingDialog dlg;
    automation::PushModalHandler([&](automation::ModalWindow& w) {
        for (int id : {kDialogButton, kTargetButton, kBothButton, kNobodysButton}) ASSERT_TRUE(w.Click(id));
        EXPECT_TRUE(dlg.m_log.Matches({{"dialog 501"}, {"target 502"}, {"dialog 503"}}));

        AFX_CMDHANDLERINFO info;
        EXPECT_TRUE(dlg.OnCmdMsg(kTargetButton, BN_CLICKED, nullptr, &info));
        EXPECT_EQ(info.pTarget, &dlg.m_target);
        EXPECT_TRUE(dlg.OnCmdMsg(kDialogButton, BN_CLICKED, nullptr, &info));
        EXPECT_EQ(info.pTarget, &dlg);
        EXPECT_FALSE(dlg.OnCmdMsg(kNobodysButton, BN_CLICKED, nullptr, &info));
        EXPECT_FALSE(dlg.OnCmdMsg(kTargetButton, BN_DOUBLECLICKED, nullptr, &info)) << "the code is part of the match";
        EXPECT_TRUE(dlg.m_log.Matches({{"dialog 501"}, {"target 502"}, {"dialog 503"}})) << "asking calls nothing";
    });
    dlg.DoModal();
    automation::ClearModalHandlers();
}

}  // namespace
