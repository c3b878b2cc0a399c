// SetWindowPos: which parts of a window change under which flags, the
// z-order of siblings (which the tab order follows), showing and hiding
// without moving the focus, and activation of top-level windows.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogDialog.h"
#include "afx/Automation.h"
#include "afx/Dialogs.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"

using automation::Key;
using automation::ModalWindow;

namespace {

// Puts four tab-stop controls in a dialog and checks what SetWindowPos does to rectangles, sibling
// order, visibility and focus. Adding them in the order 101 to 104 sets the z-order the cases
// start from. The table test makes one call on 103, compares its rectangle before and after, and
// reads the order twice: by walking the windows in ZOrder and by pressing Tab in TabCycle. The
// other tests hide and show a child and reposition the dialog itself while they watch the focus.
// Each handler ends with Cancel so that DoModal returns.
DialogTemplate FourControls() {
    DialogTemplate tmpl = MakeTemplate(950);
    AddItem(tmpl, 101, WC_EDIT, WS_TABSTOP, "", 5, 5);
    AddItem(tmpl, 102, WC_BUTTON, WS_TABSTOP, "B", 5, 25);
    AddItem(tmpl, 103, WC_EDIT, WS_TABSTOP, "", 5, 45);
    AddItem(tmpl, 104, WC_BUTTON, WS_TABSTOP, "D", 5, 65);
    return tmpl;
}

std::vector<int> ZOrder(HWND hDlg) {
    std::vector<int> ids;
    // GW_CHILD gives the child at the top of the z-order and GW_HWNDNEXT the one below it, so the
    // ids come out topmost first.
    for (HWND h = ::GetWindow(hDlg, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) ids.push_back(::GetDlgCtrlID(h));
    return ids;
}

// The tab stops from the first one on, as Tab reaches them.
std::vector<int> TabCycle(ModalWindow& w) {
    std::vector<int> ids;
    ::SetFocus(::GetNextDlgTabItem(w.Handle(), nullptr, FALSE));
    // One round for each of the four controls. The id is taken before the key press, so the first
    // tab stop is in the list too.
    for (int i = 0; i < 4; ++i) {
        ids.push_back(w.FocusId());
        w.PressKey(Key::Tab);
    }
    return ids;
}

RECT RectOf(ModalWindow& w, int id) { return w.Control(id).rect; }

// One call on control 103 (at 0x0 size S in pixels, third in z-order) and
// its outcome.
struct PosCase {
    const char* name;
    int insertAfter;  // 0 HWND_TOP, 1 HWND_BOTTOM, otherwise the id of the sibling to follow
    int x, y, cx, cy;
    UINT flags;
    BOOL result;
    bool moved, sized;
    std::vector<int> zOrder;
};

// Arguments that the flags switch off still carry values that would show: MoveOnly passes a size
// of 1 by 1 under SWP_NOSIZE, and SizeOnly a place of 1,1 under SWP_NOMOVE. AfterASibling puts 103
// behind 101 and so gives 101, 103, 102, 104.
const PosCase kPosCases[] = {
    {"MoveOnly", 0, 40, 50, 1, 1, SWP_NOSIZE | SWP_NOZORDER, TRUE, true, false, {101, 102, 103, 104}},
    {"SizeOnly", 0, 1, 1, 30, 20, SWP_NOMOVE | SWP_NOZORDER, TRUE, false, true, {101, 102, 103, 104}},
    {"MoveAndSize", 0, 40, 50, 30, 20, SWP_NOZORDER, TRUE, true, true, {101, 102, 103, 104}},
    {"ToTop", 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE, TRUE, false, false, {103, 101, 102, 104}},
    {"ToBottom", 1, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE, TRUE, false, false, {101, 102, 104, 103}},
    {"AfterASibling", 101, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE, TRUE, false, false, {101, 103, 102, 104}},
    {"AfterItself", 103, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE, TRUE, false, false, {101, 102, 103, 104}},
    {"NoZOrderIgnoresThePlace", 1, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER, TRUE, false, false, {101, 102, 103, 104}},
    {"ToTopAndMoved", 0, 40, 50, 0, 0, SWP_NOSIZE, TRUE, true, false, {103, 101, 102, 104}},
    {"AfterAWindowThatIsNoSiblingFails", -1, 40, 50, 30, 20, 0, FALSE, false, false, {101, 102, 103, 104}},
};

class WindowPosTest : public ::testing::TestWithParam<PosCase> {
protected:
    void TearDown() override { automation::ClearModalHandlers(); }
};

TEST_P(WindowPosTest, ChangesWhatTheFlagsAllow) {
    const PosCase& c = GetParam();
    CLogDialog dlg(FourControls());
    automation::PushModalHandler([&](ModalWindow& w) {
        HWND hCtl = w.ControlHandle(103);
        // Taken before the call, because a part the flags protect is later compared with its old
        // value.
        const RECT before = RectOf(w, 103);
        // 0 and 1 are tested first, as they stand for places and not for control ids. A negative
        // value picks the dialog, the parent of 103 and so no sibling of it; that call must fail
        // and leave everything as it was, although its flags allow each change.
        HWND hAfter = c.insertAfter == 0   ? HWND_TOP
                      : c.insertAfter == 1 ? HWND_BOTTOM
                      : c.insertAfter < 0  ? w.Handle()
                                           : w.ControlHandle(c.insertAfter);
        EXPECT_EQ(::SetWindowPos(hCtl, hAfter, c.x, c.y, c.cx, c.cy, c.flags), c.result);
        const RECT after = RectOf(w, 103);
        EXPECT_EQ(after.left, c.moved ? c.x : before.left);
        EXPECT_EQ(after.top, c.moved ? c.y : before.top);
        EXPECT_EQ(after.right - after.left, c.sized ? c.cx : before.right - before.left);
        EXPECT_EQ(after.bottom - after.top, c.sized ? c.cy : before.bottom - before.top);
        EXPECT_EQ(ZOrder(w.Handle()), c.zOrder);
        // Comes last because it moves the focus while it walks.
        EXPECT_EQ(TabCycle(w), c.zOrder) << "the tab order follows the z-order";
        w.Cancel();
    });
    dlg.DoModal();
}

INSTANTIATE_TEST_SUITE_P(SetWindowPos, WindowPosTest, ::testing::ValuesIn(kPosCases),
                         [](const auto& info) { return std::string(info.param.name); });

class WindowPosShowTest : public ::testing::Test {
protected:
    void TearDown() override { automation::ClearModalHandlers(); }
};

TEST_F(WindowPosShowTest, ShowingAndHidingLeaveTheFocusWhereWindowsLeavesIt) {
    CLogDialog dlg(FourControls());
    automation::PushModalHandler([&](ModalWindow& w) {
        HWND hEdit = w.ControlHandle(103);
        // The focus starts on another control, so hiding and showing 103 must leave it alone.
        w.Focus(101);
        ::SetWindowPos(hEdit, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW);
        EXPECT_FALSE(w.Control(103).visible);
        EXPECT_EQ(w.FocusId(), 101);
        ::SetWindowPos(hEdit, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
        EXPECT_TRUE(w.Control(103).visible);
        EXPECT_EQ(w.FocusId(), 101) << "a child shown without SWP_NOACTIVATE still takes no focus";
        // Now the control about to be hidden has the focus itself. The check below asks only that
        // the focus leaves 103, not where it goes.
        w.Focus(103);
        ::SetWindowPos(hEdit, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW);
        EXPECT_NE(w.FocusId(), 103) << "a hidden window keeps no focus";
        w.Cancel();
    });
    dlg.DoModal();
}

// A top-level window is activated (takes the focus) unless SWP_NOACTIVATE.
TEST_F(WindowPosShowTest, TopLevelWindowsAreActivatedUnlessTold) {
    CLogDialog dlg(FourControls());
    automation::PushModalHandler([&](ModalWindow& w) {
        // The same call is made with and without SWP_NOACTIVATE, each time after the focus has
        // been cleared, so a focus found afterwards comes from that call.
        for (UINT flags : {SWP_NOACTIVATE, 0u}) {
            SCOPED_TRACE(flags);
            ::SetFocus(nullptr);
            ::SetWindowPos(w.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | flags);
            // 0 means that no control has the focus. Activation gives it to 101, the first tab
            // stop.
            EXPECT_EQ(w.FocusId(), flags ? 0 : 101);
        }
        w.Cancel();
    });
    dlg.DoModal();
}

}  // namespace
