// Notification reflection: a control's own ON_CONTROL_REFLECT and
// ON_NOTIFY_REFLECT handlers run before the dialog's map; the plain forms
// hide the notification from the dialog, the _EX forms returning FALSE pass
// it on.
#include <string>

#include <gtest/gtest.h>

#include "LogDialog.h"
#include "afx/Automation.h"
#include "afx/CButton.h"
#include "afx/CEdit.h"
#include "afx/CListCtrl.h"
#include "afx/DDX.h"
#include "afx/MessageMap.h"
#include "afx/WindowStyles.h"

using automation::Key;
using automation::ModalWindow;

namespace {

// The numbers also appear as literals in the expected entries of kCases, such as "edit 701
// reflect", so changing an id here means changing those strings too.
constexpr int kReflect = 701;    // ON_CONTROL_REFLECT
constexpr int kReflectEx = 702;  // ON_CONTROL_REFLECT_EX
constexpr int kPlain = 703;      // no reflect entry
constexpr int kList = 704;       // ON_NOTIFY_REFLECT_EX
constexpr int kListPlain = 705;  // ON_NOTIFY_REFLECT
constexpr int kNeutral = 799;    // a button that sends nothing on focus changes

// CReflectDialog sets this in its constructor and clears it in its destructor. The reflect
// handlers dereference it unchecked, so they may run only while such a dialog exists, and only one
// dialog can exist at a time.
MessageLog* g_pLog = nullptr;  // the running dialog's log, for the controls

class CReflectEdit : public CEdit {
protected:
    // Returning void is what marks the plain form: it has no way to pass the notification on, so
    // OnKillReflect in the dialog stays silent.
    void OnKillFocusReflect() { g_pLog->Add("edit " + std::to_string(GetDlgCtrlID()) + " reflect"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CReflectEdit, CEdit)
ON_CONTROL_REFLECT(EN_KILLFOCUS, &CReflectEdit::OnKillFocusReflect)
END_MESSAGE_MAP()

class CReflectExEdit : public CEdit {
public:
    BOOL m_bStop = FALSE;  // the reflect handler's answer

protected:
    BOOL OnKillFocusReflect() {
        g_pLog->Add("edit " + std::to_string(GetDlgCtrlID()) + " reflect");
        // FALSE lets routing go on to the dialog's map, so "dlg 702 killfocus" follows "edit 702
        // reflect"; TRUE ends it here.
        return m_bStop;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CReflectExEdit, CEdit)
ON_CONTROL_REFLECT_EX(EN_KILLFOCUS, &CReflectExEdit::OnKillFocusReflect)
END_MESSAGE_MAP()

class CReflectExList : public CListCtrl {
public:
    BOOL m_bStop = FALSE;

protected:
    // The answer to "pass it on?" is the return value alone; the LRESULT pointer is left
    // untouched.
    BOOL OnItemChanged(NMHDR* pHeader, LRESULT*) {
        g_pLog->Add("list " + std::to_string(pHeader->idFrom) + " reflect");
        return m_bStop;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CReflectExList, CListCtrl)
ON_NOTIFY_REFLECT_EX(LVN_ITEMCHANGED, &CReflectExList::OnItemChanged)
END_MESSAGE_MAP()

class CReflectList : public CListCtrl {
protected:
    void OnItemChanged(NMHDR* pHeader, LRESULT*) { g_pLog->Add("list " + std::to_string(pHeader->idFrom) + " reflect"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CReflectList, CListCtrl)
ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, &CReflectList::OnItemChanged)
END_MESSAGE_MAP()

DialogTemplate ReflectTemplate() {
    DialogTemplate tmpl = MakeTemplate(960, 300, 200);
    AddItem(tmpl, kReflect, WC_EDIT, WS_TABSTOP | WS_BORDER, "", 5, 5);
    AddItem(tmpl, kReflectEx, WC_EDIT, WS_TABSTOP | WS_BORDER, "", 5, 25);
    AddItem(tmpl, kPlain, WC_EDIT, WS_TABSTOP | WS_BORDER, "", 5, 45);
    AddItem(tmpl, kList, WC_LISTVIEW, LVS_REPORT | WS_TABSTOP, "", 80, 5, 100, 50);
    AddItem(tmpl, kListPlain, WC_LISTVIEW, LVS_REPORT | WS_TABSTOP, "", 80, 60, 100, 50);
    AddItem(tmpl, kNeutral, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, "Neutral", 5, 65);
    return tmpl;
}

// The dialog's own handlers for the same notifications; the log's "cmd" and
// "notify" entries show each message arriving before any handler runs.
class CReflectDialog : public CLogDialog {
public:
    // The log belongs to the base class, so it is already constructed when its address is taken
    // here.
    CReflectDialog() : CLogDialog(ReflectTemplate()) { g_pLog = &m_log; }
    ~CReflectDialog() override { g_pLog = nullptr; }
    CReflectEdit m_reflect;
    CReflectExEdit m_reflectEx;
    CEdit m_plain;
    CReflectExList m_list;
    CReflectList m_listPlain;

    // Attaches the member objects to the template's controls. Without this the windows would not
    // route through the message maps above, and no reflect handler would run.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, kReflect, m_reflect);
        DDX_Control(pDX, kReflectEx, m_reflectEx);
        DDX_Control(pDX, kPlain, m_plain);
        DDX_Control(pDX, kList, m_list);
        DDX_Control(pDX, kListPlain, m_listPlain);
    }
    BOOL OnInitDialog() override {
        // The base call must come first: it runs the data exchange that attaches m_list and
        // m_listPlain, which the loop then fills.
        CLogDialog::OnInitDialog();
        // The casts give both pointers one type, which the braced list needs. Each list gets an
        // item 0 for the test to select.
        for (CListCtrl* p : {static_cast<CListCtrl*>(&m_list), static_cast<CListCtrl*>(&m_listPlain)}) {
            p->InsertColumn(0, "Code", LVCFMT_LEFT, 60);
            p->InsertItem(0, "2330");
        }
        return TRUE;
    }

protected:
    // The EN_KILLFOCUS handlers take no arguments, so each edit has its own small wrapper that
    // supplies the id.
    void OnKill(int id) { m_log.Add("dlg " + std::to_string(id) + " killfocus"); }
    void OnKillReflect() { OnKill(kReflect); }
    void OnKillReflectEx() { OnKill(kReflectEx); }
    void OnKillPlain() { OnKill(kPlain); }
    // One handler can serve both lists because the header carries the sender's id.
    void OnItemChanged(NMHDR* pHeader, LRESULT*) { m_log.Add("dlg " + std::to_string(pHeader->idFrom) + " itemchanged"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CReflectDialog, CLogDialog)
ON_EN_KILLFOCUS(kReflect, &CReflectDialog::OnKillReflect)
ON_EN_KILLFOCUS(kReflectEx, &CReflectDialog::OnKillReflectEx)
ON_EN_KILLFOCUS(kPlain, &CReflectDialog::OnKillPlain)
ON_NOTIFY(LVN_ITEMCHANGED, kList, &CReflectDialog::OnItemChanged)
ON_NOTIFY(LVN_ITEMCHANGED, kListPlain, &CReflectDialog::OnItemChanged)
END_MESSAGE_MAP()

class ReflectionTest : public ::testing::Test {
protected:
    void TearDown() override { automation::ClearModalHandlers(); }
};

// bStop matters only for kReflectEx and kList; the other controls ignore it.
struct ReflectCase {
    const char* name;
    int id;
    BOOL bStop;  // the _EX handler's answer
    std::vector<LogEntry> expected;
};

std::string Kill(int id) { return Cmd(id, EN_KILLFOCUS); }
// The notification codes are negative values held as unsigned, so the cast makes them print as
// negative numbers. "0->2" is the item state going from nothing to LVIS_SELECTED, which is 2.
std::string Changed(int id) {
    return "notify " + std::to_string(id) + " " + std::to_string(static_cast<int>(LVN_ITEMCHANGED)) + " item=0 0->2";
}
// The list sends this before the state changes. No map here has an entry for it, so it adds no
// handler line to the expected log.
std::string Changing(int id) {
    return "notify " + std::to_string(id) + " " + std::to_string(static_cast<int>(LVN_ITEMCHANGING)) + " item=0 0->2";
}

const ReflectCase kCases[] = {
    {"ReflectHidesTheCommand", kReflect, FALSE, {{Kill(kReflect)}, {"edit 701 reflect"}}},
    {"ReflectExFalsePassesItOn", kReflectEx, FALSE, {{Kill(kReflectEx)}, {"edit 702 reflect"}, {"dlg 702 killfocus"}}},
    {"ReflectExTrueStopsIt", kReflectEx, TRUE, {{Kill(kReflectEx)}, {"edit 702 reflect"}}},
    {"NoReflectEntryReachesTheDialog", kPlain, FALSE, {{Kill(kPlain)}, {"dlg 703 killfocus"}}},
    {"NotifyReflectExFalsePassesItOn",
     kList,
     FALSE,
     {{Changing(kList), true}, {Changed(kList)}, {"list 704 reflect"}, {"dlg 704 itemchanged"}}},
    {"NotifyReflectExTrueStopsIt", kList, TRUE, {{Changing(kList), true}, {Changed(kList)}, {"list 704 reflect"}}},
    {"NotifyReflectHidesIt", kListPlain, FALSE, {{Changing(kListPlain), true}, {Changed(kListPlain)}, {"list 705 reflect"}}},
};

class ReflectSequenceTest : public ReflectionTest, public ::testing::WithParamInterface<ReflectCase> {};

TEST_P(ReflectSequenceTest, ControlFirstThenMaybeTheDialog) {
    const ReflectCase& c = GetParam();
    CReflectDialog dlg;
    // Both flags are set whichever control is under test, since only the one for c.id takes part.
    dlg.m_reflectEx.m_bStop = c.bStop;
    dlg.m_list.m_bStop = c.bStop;
    // Must be pushed before DoModal, which does not return until the dialog closes.
    automation::PushModalHandler([&](ModalWindow& w) {
        if (c.id == kList || c.id == kListPlain) {
            // Drops what was logged while the dialog opened, including the effects of inserting
            // the items.
            dlg.m_log.Clear();
            CListCtrl& list = c.id == kList ? static_cast<CListCtrl&>(dlg.m_list) : dlg.m_listPlain;
            // State and mask name only the selected bit, so focus stays out of the change and the
            // log reads 0->2.
            list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        } else {
            w.Focus(c.id);
            // Cleared after the first focus move, because entering c.id can take the focus from
            // another edit and log its EN_KILLFOCUS. Only the move to the button is measured.
            dlg.m_log.Clear();
            w.Focus(kNeutral);
        }
        EXPECT_TRUE(dlg.m_log.Matches(c.expected));
        // Closes the dialog after the log is compared, so that closing adds nothing to it and
        // DoModal can return.
        w.PressKey(Key::Escape);
    });
    dlg.DoModal();
}

INSTANTIATE_TEST_SUITE_P(Reflection, ReflectSequenceTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
