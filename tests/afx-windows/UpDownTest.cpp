// Up-down controls: the automatic buddy and its alignment, the buddy's
// number, range and position, and the UDN_DELTAPOS / WM_VSCROLL sequence of
// arrow clicks and arrow keys.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "LogDialog.h"
#include "afx/Automation.h"
#include "afx/CSpinButtonCtrl.h"
#include "afx/DDX.h"
#include "afx/WindowStyles.h"

using automation::Key;
using automation::ModalWindow;

namespace {

// Checks an up-down control and its buddy edit inside a modal dialog. CSpinDialog logs the
// UDN_DELTAPOS requests and the scroll messages beside the edit's own notifications, so a case can
// state the whole sequence of a step. One table covers how the buddy is found and laid out,
// another covers single actions, and the remaining tests cover typed text, separators and the
// default range. Each test goes through Run, which pushes the handler, opens the dialog and closes
// it with Escape if it is still open.
constexpr int kBuddy = 301;
constexpr int kSpin = 302;
constexpr int kOther = 303;  // an edit of the buddy's original size
// UDS_AUTOBUDDY chooses the buddy, UDS_ALIGNRIGHT puts the up-down at its right edge,
// UDS_SETBUDDYINT writes the position into it, and UDS_ARROWKEYS makes Up and Down in the buddy
// step the position.
constexpr DWORD kUsual = UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS;

DialogTemplate SpinTemplate(DWORD dwSpinStyle) {
    DialogTemplate tmpl = MakeTemplate(920);
    AddItem(tmpl, kBuddy, WC_EDIT, WS_TABSTOP | WS_BORDER, "", 5, 5, 60, 14);
    // Must come straight after the buddy edit, since UDS_AUTOBUDDY takes the control before the
    // up-down in the z-order.
    AddItem(tmpl, kSpin, UPDOWN_CLASS, dwSpinStyle, "", 0, 0, 10, 14);
    // Has the size the buddy starts with and comes after the up-down, so it keeps its width and
    // can serve as the measure for what the buddy lost.
    AddItem(tmpl, kOther, WC_EDIT, WS_TABSTOP | WS_BORDER, "", 5, 25, 60, 14);
    return tmpl;
}

// Logs UDN_DELTAPOS with its position and delta, answering m_lBlock, and the
// scroll messages the up-down sends.
class CSpinDialog : public CLogDialog {
public:
    // Passing false for bInit leaves the control's default range and position in place, which
    // DefaultRangeIsReversed needs.
    explicit CSpinDialog(DWORD dwSpinStyle, bool bInit = true) : CLogDialog(SpinTemplate(dwSpinStyle)), m_bInit(bInit) {}
    CSpinButtonCtrl m_spin;
    LRESULT m_lBlock = 0;

    // Attaches m_spin to the control. This runs during the base OnInitDialog, so m_spin can be
    // used in the lines after that call.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kSpin, m_spin); }
    BOOL OnInitDialog() override {
        CLogDialog::OnInitDialog();
        if (m_bInit) {
            // The range comes before the position because a position is clamped to the range in
            // force when it is set.
            m_spin.SetRange32(0, 10);
            m_spin.SetPos32(5);
        }
        return TRUE;
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        const NMUPDOWN* pNm = reinterpret_cast<const NMUPDOWN*>(lParam);
        // Every notification begins with an NMHDR, so the code can be read before the type is
        // known. iPos and iDelta exist only for UDN_DELTAPOS, hence the check before they are
        // used.
        if (pNm->hdr.code != UDN_DELTAPOS) return CLogDialog::OnNotify(wParam, lParam, pResult);
        // iPos is the position before the step, so a click up from 5 logs "deltapos 5 1".
        m_log.Add("deltapos " + std::to_string(pNm->iPos) + " " + std::to_string(pNm->iDelta));
        *pResult = m_lBlock;
        // TRUE marks the notification as handled, so that *pResult is the answer the control gets.
        // A nonzero answer refuses the step: with m_lBlock at 1 the log ends after "deltapos 5 1"
        // and the position stays 5.
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The low word of wParam is the scroll code and the high word the position. A sender other
        // than the up-down adds " from?", which makes the entry differ from the expected one.
        if (message == WM_VSCROLL || message == WM_HSCROLL)
            m_log.Add(std::string(message == WM_VSCROLL ? "vscroll " : "hscroll ") + std::to_string(LOWORD(wParam)) + " " +
                      std::to_string(HIWORD(wParam)) + (reinterpret_cast<HWND>(lParam) == m_spin.m_hWnd ? "" : " from?"));
        return CLogDialog::WindowProc(message, wParam, lParam);
    }

private:
    bool m_bInit;
};

// The text logged for a new position; the sequence then ends with kEndScroll, whose position is 0.
std::string Scroll(int pos) { return "vscroll " + std::to_string(SB_THUMBPOSITION) + " " + std::to_string(pos); }
const std::string kEndScroll = "vscroll " + std::to_string(SB_ENDSCROLL) + " 0";
// An edit whose text is replaced sends EN_UPDATE and then EN_CHANGE, so a number written into the
// buddy shows up as this pair in this order.
const LogEntry kUpdate{Cmd(kBuddy, EN_UPDATE)};
const LogEntry kChange{Cmd(kBuddy, EN_CHANGE)};

class UpDownTest : public ::testing::Test {
protected:
    void TearDown() override { automation::ClearModalHandlers(); }
    void Run(CSpinDialog& dlg, const std::function<void(ModalWindow&)>& act) {
        automation::PushModalHandler([&](ModalWindow& w) {
            act(w);
            // An action may have closed the dialog already. If not, Escape closes it, so that
            // DoModal returns.
            if (w.IsOpen()) w.PressKey(Key::Escape);
        });
        dlg.DoModal();
    }
};

struct BuddyCase {
    const char* name;
    DWORD dwStyle;
    bool bHasBuddy;
    int nShrink;         // pixels the buddy lost
    bool bRightOfBuddy;  // the up-down sits at the buddy's right edge
    const char* text;    // the buddy's text after SetPos32(5)
};

// The last row has no UDS_AUTOBUDDY: without a buddy there is nothing to shrink and no place to
// write the number, even though UDS_SETBUDDYINT is set.
const BuddyCase kBuddyCases[] = {
    {"AutoBuddyAlignRight", kUsual, true, 16, true, "5"},
    {"AutoBuddyAlone", UDS_AUTOBUDDY | UDS_SETBUDDYINT, true, 0, false, "5"},
    {"NoBuddyIntLeavesTheText", UDS_AUTOBUDDY | UDS_ALIGNRIGHT, true, 16, true, ""},
    {"NoAutoBuddy", UDS_ALIGNRIGHT | UDS_SETBUDDYINT, false, 0, false, ""},
};

class UpDownBuddyTest : public UpDownTest, public ::testing::WithParamInterface<BuddyCase> {};

TEST_P(UpDownBuddyTest, BuddyAndAlignment) {
    const BuddyCase& c = GetParam();
    CSpinDialog dlg(c.dwStyle);
    Run(dlg, [&](ModalWindow& w) {
        CWnd* pBuddy = dlg.m_spin.GetBuddy();
        // GetBuddy may return null, so the handles are compared and a missing buddy counts as a
        // null handle.
        EXPECT_EQ(pBuddy ? pBuddy->m_hWnd : nullptr, c.bHasBuddy ? w.ControlHandle(kBuddy) : nullptr);
        const RECT buddy = w.Control(kBuddy).rect, other = w.Control(kOther).rect, spin = w.Control(kSpin).rect;
        // Both edits come from the template with one width, so the difference now is what the
        // up-down took from its buddy.
        EXPECT_EQ((other.right - other.left) - (buddy.right - buddy.left), c.nShrink);
        if (c.bRightOfBuddy) {
            EXPECT_EQ(spin.left, buddy.right);
            EXPECT_EQ(spin.top, buddy.top);
            EXPECT_EQ(spin.bottom - spin.top, buddy.bottom - buddy.top);
        }
        EXPECT_EQ(w.Control(kBuddy).text, c.text);
    });
}

INSTANTIATE_TEST_SUITE_P(UpDown, UpDownBuddyTest, ::testing::ValuesIn(kBuddyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One action on the usual up-down (range 0..10 at 5, focus in the buddy).
struct StepCase {
    const char* name;
    DWORD dwStyle;
    std::function<void(CSpinDialog&, ModalWindow&)> act;
    std::vector<LogEntry> expected;
    int nPos;
};

// A step first asks with UDN_DELTAPOS, then writes the buddy, then scrolls. ClickUp from 5 logs
// "deltapos 5 1", the edit's pair, position 6 and the end of scrolling. SetPos32 writes the buddy
// but neither asks nor scrolls.
const StepCase kStepCases[] = {
    {"ClickUp",
     kUsual,
     [](CSpinDialog&, ModalWindow& w) { w.Spin(kSpin, true); },
     {{"deltapos 5 1"}, kUpdate, kChange, {Scroll(6)}, {kEndScroll}},
     6},
    {"ClickDown",
     kUsual,
     [](CSpinDialog&, ModalWindow& w) { w.Spin(kSpin, false); },
     {{"deltapos 5 -1"}, kUpdate, kChange, {Scroll(4)}, {kEndScroll}},
     4},
    {"UpKey",
     kUsual,
     [](CSpinDialog&, ModalWindow& w) { w.PressKey(Key::Up); },
     {{"deltapos 5 1"}, kUpdate, kChange, {Scroll(6)}, {kEndScroll}},
     6},
    {"DownKey",
     kUsual,
     [](CSpinDialog&, ModalWindow& w) { w.PressKey(Key::Down); },
     {{"deltapos 5 -1"}, kUpdate, kChange, {Scroll(4)}, {kEndScroll}},
     4},
    {"UpKeyWithoutArrowKeys", UDS_AUTOBUDDY | UDS_SETBUDDYINT, [](CSpinDialog&, ModalWindow& w) { w.PressKey(Key::Up); }, {}, 5},
    {"BlockedByDeltaPos",
     kUsual,
     [](CSpinDialog& d, ModalWindow& w) {
         // Set before the click, because the answer is needed while the control is asking.
         d.m_lBlock = 1;
         w.Spin(kSpin, true);
     },
     {{"deltapos 5 1"}},
     5},
    {"TypedNumberIsTheStart",
     kUsual,
     [](CSpinDialog& d, ModalWindow& w) {
         w.Type(kBuddy, "8");
         // Drops what the typing logged, so that only the key's sequence is compared. The step
         // starts at the typed 8, not at the stored 5, and ends at 9.
         d.m_log.Clear();
         w.PressKey(Key::Up);
     },
     {{"deltapos 8 1"}, kUpdate, kChange, {Scroll(9)}, {kEndScroll}},
     9},
    {"SetPosIsSilentButWritesTheBuddy",
     kUsual,
     [](CSpinDialog& d, ModalWindow&) { d.m_spin.SetPos32(3); },
     {kUpdate, kChange},
     3},
    {"SetPosOutOfRangeClamps", kUsual, [](CSpinDialog& d, ModalWindow&) { d.m_spin.SetPos32(42); }, {kUpdate, kChange}, 10},
    {"ClickUpAtTheTopStays",
     kUsual,
     [](CSpinDialog& d, ModalWindow& w) {
         d.m_spin.SetPos32(10);
         // SetPos32 has just written the buddy and logged that pair; only the click's own entries
         // may remain.
         d.m_log.Clear();
         w.Spin(kSpin, true);
     },
     {{"deltapos 10 1"}, {kUpdate.text, true}, {kChange.text, true}, {Scroll(10), true}, {kEndScroll, true}},
     10},
    {"WrapGoesAround",
     kUsual | UDS_WRAP,
     [](CSpinDialog& d, ModalWindow& w) {
         // Starts at the top of the range, so one step up must come round to 0, the lower end.
         d.m_spin.SetPos32(10);
         d.m_log.Clear();
         w.Spin(kSpin, true);
     },
     {{"deltapos 10 1"}, kUpdate, kChange, {Scroll(0)}, {kEndScroll}},
     0},
};

class UpDownStepTest : public UpDownTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(UpDownStepTest, Notifications) {
    const StepCase& c = GetParam();
    CSpinDialog dlg(c.dwStyle);
    Run(dlg, [&](ModalWindow& w) {
        // The key cases act on the focused control, so a focus elsewhere would make them
        // meaningless. A failed ASSERT leaves only this lambda, and Run still closes the dialog.
        ASSERT_EQ(w.FocusId(), kBuddy);
        // Removes what the setup in OnInitDialog logged.
        dlg.m_log.Clear();
        c.act(dlg, w);
        EXPECT_TRUE(dlg.m_log.Matches(c.expected));
        EXPECT_EQ(dlg.m_spin.GetPos32(), c.nPos);
        EXPECT_EQ(w.Control(kSpin).position, c.nPos);
        if (c.dwStyle & UDS_SETBUDDYINT) {
            EXPECT_EQ(w.Control(kBuddy).text, std::to_string(c.nPos));
        }
    });
}

INSTANTIATE_TEST_SUITE_P(UpDown, UpDownStepTest, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpDownTest, BuddyTextIsReadBackWithItsErrors) {
    struct Case {
        const char* typed;
        int nPos;     // GetPos32 afterwards
        BOOL bError;  // GetPos32's error flag
    };
    // Text that is no whole number keeps the position 5 and sets the error flag. A number above
    // the range is clamped without an error, so 99999 reads as 5000, and a thousands separator is
    // accepted.
    const Case cases[] = {{"7", 7, FALSE},  {"1,234", 1234, FALSE}, {"99999", 5000, FALSE},
                          {"abc", 5, TRUE}, {"", 5, TRUE},          {"12x", 5, TRUE}};
    for (const Case& c : cases) {
        // A new dialog for each text puts the position back to 5, which the error rows expect.
        CSpinDialog dlg(kUsual);
        Run(dlg, [&](ModalWindow& w) {
            dlg.m_spin.SetRange32(0, 5000);
            w.Type(kBuddy, c.typed);
            // Neither TRUE nor FALSE, so a flag that GetPos32 left unwritten would fail the
            // comparison.
            BOOL bError = -1;
            EXPECT_EQ(dlg.m_spin.GetPos32(&bError), c.nPos) << c.typed;
            EXPECT_EQ(bError, c.bError) << c.typed;
            // The reply holds the position in its low word and the error flag in its high word.
            // The 5000 of this range fits in 16 bits.
            const LRESULT lPos = dlg.m_spin.SendMessage(UDM_GETPOS);
            EXPECT_EQ(LOWORD(static_cast<ULONG_PTR>(lPos)), c.nPos) << c.typed;
            EXPECT_EQ(HIWORD(static_cast<ULONG_PTR>(lPos)) != 0, c.bError == TRUE) << c.typed;
        });
    }
}

TEST_F(UpDownTest, BuddyNumberHasThousandsSeparatorsUnlessAskedNot) {
    for (DWORD dwExtra : {0u, static_cast<unsigned>(UDS_NOTHOUSANDS)}) {
        CSpinDialog dlg(kUsual | dwExtra);
        Run(dlg, [&](ModalWindow& w) {
            // The lower end is negative so that the -1000 below is not clamped.
            dlg.m_spin.SetRange32(-5000, 5000);
            dlg.m_spin.SetPos32(1234);
            EXPECT_EQ(w.Control(kBuddy).text, dwExtra ? "1234" : "1,234");
            w.PressKey(Key::Up);
            EXPECT_EQ(w.Control(kBuddy).text, dwExtra ? "1235" : "1,235");
            dlg.m_spin.SetPos32(-1000);
            EXPECT_EQ(w.Control(kBuddy).text, dwExtra ? "-1000" : "-1,000");
        });
    }
}

TEST_F(UpDownTest, DefaultRangeIsReversed) {
    CSpinDialog dlg(kUsual, false);
    Run(dlg, [&](ModalWindow& w) {
        int nLower = -1, nUpper = -1;
        dlg.m_spin.GetRange32(nLower, nUpper);
        EXPECT_EQ(nLower, 100);
        EXPECT_EQ(nUpper, 0);
        dlg.m_log.Clear();
        // With the lower end at 100 and the upper at 0, moving down means adding: position 0 gets
        // a delta of +1 and becomes 1.
        w.Spin(kSpin, false);
        EXPECT_TRUE(dlg.m_log.Matches({{"deltapos 0 1"}, kUpdate, kChange, {Scroll(1)}, {kEndScroll}}))
            << "the down arrow moves towards the lower end, 100";
        EXPECT_EQ(dlg.m_spin.GetPos32(), 1);
    });
}

}  // namespace
