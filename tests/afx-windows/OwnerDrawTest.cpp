// Owner-drawn list boxes: WM_MEASUREITEM per added item, WM_DRAWITEM
// reflected to the list box's own class (or left to the dialog), the action
// and state bits of selection and focus changes, and the drawing itself.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "LogDialog.h"
#include "afx/Automation.h"
#include "afx/CDC.h"
#include "afx/CFont.h"
#include "afx/CImageDC.h"
#include "afx/CListBox.h"
#include "afx/DDX.h"
#include "afx/MessageMap.h"
#include "afx/OwnerDrawPaint.h"
#include "afx/WindowStyles.h"

using automation::Key;
using automation::ModalWindow;

namespace {

constexpr int kEdit = 401;
constexpr int kList = 402;
constexpr COLORREF kSelected = RGB(200, 0, 0);
constexpr COLORREF kNormal = RGB(0, 160, 0);

DialogTemplate OwnerDrawTemplate() {
    DialogTemplate tmpl = MakeTemplate(930);
    AddItem(tmpl, kEdit, WC_EDIT, WS_TABSTOP | WS_BORDER, "", 5, 5);
    AddItem(tmpl, kList, WC_LISTBOX, LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP, "", 5, 25,
            100, 80);
    return tmpl;
}

std::string Describe(const char* who, const DRAWITEMSTRUCT* p) {
    return std::string(who) + " draw " + std::to_string(static_cast<int>(p->itemID)) +
           " action=" + std::to_string(p->itemAction) + " state=" + std::to_string(p->itemState);
}

// Item i is 10 + 5*i pixels high; selected items are painted kSelected.
class CDrawListBox : public CListBox {
public:
    MessageLog* m_pLog = nullptr;
    void MeasureItem(LPMEASUREITEMSTRUCT p) override {
        m_pLog->Add("list measure " + std::to_string(p->itemID));
        p->itemHeight = 10 + 5 * p->itemID;
    }
    void DrawItem(LPDRAWITEMSTRUCT p) override {
        m_pLog->Add(Describe("list", p));
        CDC* pDC = CDC::FromHandle(p->hDC);
        // The usual owner code: a focus change toggles the (XOR) focus
        // rectangle; a full or selection redraw paints the item and, when
        // focused, the rectangle.
        if (p->itemAction == ODA_FOCUS) {
            pDC->DrawFocusRect(&p->rcItem);
            return;
        }
        if (static_cast<int>(p->itemID) >= 0) pDC->FillSolidRect(&p->rcItem, (p->itemState & ODS_SELECTED) ? kSelected : kNormal);
        if (p->itemState & ODS_FOCUS) pDC->DrawFocusRect(&p->rcItem);
    }
};

// The dialog sees every owner-draw message first and passes it on to the
// control by the base handler, which reflects it when the list box is
// subclassed.
class COwnerDrawDialog : public CLogDialog {
public:
    explicit COwnerDrawDialog(bool bSubclass) : CLogDialog(OwnerDrawTemplate()), m_bSubclass(bSubclass) {
        m_list.m_pLog = &m_log;
    }
    CDrawListBox m_list;

    void DoDataExchange(CDataExchange* pDX) override {
        if (m_bSubclass) DDX_Control(pDX, kList, m_list);
    }
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT p) {
        m_log.Add(Describe("dlg", p));
        CLogDialog::OnDrawItem(nIDCtl, p);
    }
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT p) {
        m_log.Add("dlg measure " + std::to_string(p->itemID));
        CLogDialog::OnMeasureItem(nIDCtl, p);
    }

private:
    bool m_bSubclass;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnerDrawDialog, CLogDialog)
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

void AddItems(ModalWindow& w, int n) {
    const char* texts[] = {"zero", "one", "two"};
    for (int i = 0; i < n; ++i) ::SendMessage(w.ControlHandle(kList), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texts[i]));
}

// Paints what the list has waiting, into a scratch image.
void Flush(ModalWindow& w) {
    static CImageDC s_dc(120, 120);
    w.PaintOwnerDrawn(kList, s_dc.GetSafeHdc(), false);
}

class OwnerDrawTest : public ::testing::Test {
protected:
    void TearDown() override { automation::ClearModalHandlers(); }
    void Run(COwnerDrawDialog& dlg, const std::function<void(ModalWindow&)>& act) {
        automation::PushModalHandler([&](ModalWindow& w) {
            act(w);
            if (w.IsOpen()) w.PressKey(Key::Escape);
        });
        dlg.DoModal();
    }
    CImageDC m_dc{120, 120};
};

std::string List(int item, UINT action, UINT state) {
    return "list draw " + std::to_string(item) + " action=" + std::to_string(action) + " state=" + std::to_string(state);
}

TEST_F(OwnerDrawTest, MeasureAndDrawReachTheSubclassOrStayWithTheDialog) {
    for (bool bSubclass : {true, false}) {
        COwnerDrawDialog dlg(bSubclass);
        Run(dlg, [&](ModalWindow& w) {
            dlg.m_log.Clear();
            AddItems(w, 2);
            EXPECT_EQ(w.PaintOwnerDrawn(kList, m_dc.GetSafeHdc(), false), 2);
            const std::vector<LogEntry> reflected = {
                {"dlg measure 0"},
                {"list measure 0"},
                {"dlg measure 1"},
                {"list measure 1"},
                {"dlg draw 0 action=1 state=0"},
                {List(0, ODA_DRAWENTIRE, 0)},
                {"dlg draw 1 action=1 state=0"},
                {List(1, ODA_DRAWENTIRE, 0)},
            };
            const std::vector<LogEntry> unreflected = {
                {"dlg measure 0"},
                {"dlg measure 1"},
                {"dlg draw 0 action=1 state=0"},
                {"dlg draw 1 action=1 state=0"},
            };
            EXPECT_TRUE(dlg.m_log.Matches(bSubclass ? reflected : unreflected)) << (bSubclass ? "subclassed" : "plain");
            EXPECT_EQ(w.PaintOwnerDrawn(kList, m_dc.GetSafeHdc(), false), 0) << "nothing left to draw";
        });
    }
}

// An action on the subclassed list (three items drawn, focus in the edit)
// and the draw requests it leaves.
struct DrawCase {
    const char* name;
    int nItems;
    std::function<void(ModalWindow&)> act;
    std::vector<LogEntry> expected;
};

const DrawCase kDrawCases[] = {
    {"FocusAnEmptyList", 0, [](ModalWindow& w) { w.Focus(kList); }, {{List(-1, ODA_FOCUS, ODS_FOCUS)}}},
    {"LeaveAnEmptyList",
     0,
     [](ModalWindow& w) {
         w.Focus(kList);
         Flush(w);
         w.Focus(kEdit);
     },
     {{List(-1, ODA_FOCUS, 0)}}},
    {"InAndOutBeforePaintingDrawsNothing", 0, [](ModalWindow& w) { w.Focus(kList), w.Focus(kEdit); }, {}},
    {"CaretThereAndBackDrawsNothing",
     3,
     [](ModalWindow& w) {
         ::SendMessage(w.ControlHandle(kList), LB_SETCURSEL, 0, 0);
         w.Focus(kList);
         Flush(w);
         w.Focus(kEdit), w.Focus(kList);
     },
     {}},
    {"SetCurSelRedrawsBoth",
     3,
     [](ModalWindow& w) {
         ::SendMessage(w.ControlHandle(kList), LB_SETCURSEL, 0, 0);
         Flush(w);
         ::SendMessage(w.ControlHandle(kList), LB_SETCURSEL, 2, 0);
     },
     {{List(0, ODA_SELECT, 0)}, {List(2, ODA_SELECT, ODS_SELECTED)}}},
    {"ClickSelectsAndFocuses",
     3,
     [](ModalWindow& w) { w.SelectRow(kList, 1); },
     {{List(0, ODA_FOCUS, ODS_FOCUS), true},
      {List(0, ODA_FOCUS, 0), true},
      {List(1, ODA_SELECT, ODS_SELECTED | ODS_FOCUS)},
      {List(1, ODA_FOCUS, ODS_SELECTED | ODS_FOCUS), true}}},
    {"ArrowMovesSelectionAndFocus",
     3,
     [](ModalWindow& w) {
         w.SelectRow(kList, 1);
         Flush(w);
         w.PressKey(Key::Down);
     },
     {{List(1, ODA_SELECT, 0)},
      {List(2, ODA_SELECT, ODS_SELECTED | ODS_FOCUS)},
      {List(2, ODA_FOCUS, ODS_SELECTED | ODS_FOCUS), true}}},
    {"FocusLossRedrawsTheCaret",
     3,
     [](ModalWindow& w) {
         w.SelectRow(kList, 1);
         Flush(w);
         w.Focus(kEdit);
     },
     {{List(1, ODA_FOCUS, ODS_SELECTED)}}},
};

class OwnerDrawSequenceTest : public OwnerDrawTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(OwnerDrawSequenceTest, DrawRequests) {
    const DrawCase& c = GetParam();
    COwnerDrawDialog dlg(true);
    Run(dlg, [&](ModalWindow& w) {
        AddItems(w, c.nItems);
        w.PaintOwnerDrawn(kList, m_dc.GetSafeHdc(), false);
        c.act(w);
        // Only what the list itself draws matters here; the dialog's copies are dropped.
        dlg.m_log.Clear();
        w.PaintOwnerDrawn(kList, m_dc.GetSafeHdc(), false);
        MessageLog listOnly;
        for (const std::string& e : dlg.m_log.Entries())
            if (e.rfind("list ", 0) == 0) listOnly.Add(e);
        EXPECT_TRUE(listOnly.Matches(c.expected));
    });
}

INSTANTIATE_TEST_SUITE_P(OwnerDraw, OwnerDrawSequenceTest, ::testing::ValuesIn(kDrawCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Focus rectangles are drawn with XOR: whatever focus changes happen between
// two paints, the image must end as the focus state says.
TEST_F(OwnerDrawTest, FocusRectangleMatchesTheFocusAfterEveryPaint) {
    const POINT ptCorner{0, 0};  // the focus rectangle's top left corner
    struct Step {
        int nFocus;   // control to focus
        bool bPaint;  // paint afterwards
    };
    const std::vector<Step> steps = {{kList, true},  {kEdit, true},  {kList, false}, {kEdit, true},
                                     {kList, false}, {kEdit, false}, {kList, true},  {kEdit, true}};
    COwnerDrawDialog dlg(true);
    Run(dlg, [&](ModalWindow& w) {
        w.PaintOwnerDrawn(kList, m_dc.GetSafeHdc(), true);
        for (size_t i = 0; i < steps.size(); ++i) {
            w.Focus(steps[i].nFocus);
            if (!steps[i].bPaint) continue;
            w.PaintOwnerDrawn(kList, m_dc.GetSafeHdc(), false);
            const bool bDrawn = m_dc.GetPixel(ptCorner.x, ptCorner.y) != RGB(255, 255, 255);
            EXPECT_EQ(bDrawn, steps[i].nFocus == kList) << "after step " << i;
        }
    });
}

TEST_F(OwnerDrawTest, VariableHeightsAndSelectionShowInThePixels) {
    COwnerDrawDialog dlg(true);
    Run(dlg, [&](ModalWindow& w) {
        AddItems(w, 3);
        ::SendMessage(w.ControlHandle(kList), LB_SETCURSEL, 1, 0);
        EXPECT_EQ(w.PaintOwnerDrawn(kList, m_dc.GetSafeHdc(), true), 3);
        // Items are 10, 15 and 20 pixels high: 0..9, 10..24, 25..44.
        struct Probe {
            int y;
            COLORREF colour;
        };
        const Probe probes[] = {{0, kNormal},  {9, kNormal},  {10, kSelected},         {24, kSelected},
                                {25, kNormal}, {44, kNormal}, {46, RGB(255, 255, 255)}};
        for (const Probe& p : probes) EXPECT_EQ(m_dc.GetPixel(3, p.y), p.colour) << "y=" << p.y;
    });
}

}  // namespace

// A fixed-height list measures once, at creation, before it holds any row.
TEST_F(OwnerDrawTest, FixedHeightListMeasuresOnceWhileEmpty) {
    DialogTemplate tmpl = MakeTemplate(931);
    AddItem(tmpl, kList, WC_LISTBOX, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | WS_TABSTOP, "", 5, 5, 100, 80);
    CLogDialog dlg(tmpl);
    int count = -1;
    automation::PushModalHandler([&](ModalWindow& w) {
        AddItems(w, 3);
        count = w.Control(kList).count;
        w.PressKey(Key::Escape);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(count, 3);
}

// An insert redraws the rows that move and show (not those below the view),
// and LB_SETCURSEL to a row below the view scrolls just far enough to show
// it whole, with rows of varying heights.
TEST_F(OwnerDrawTest, InsertRedrawsTheRowsInViewAndSetCurSelScrollsToShowTheRow) {
    COwnerDrawDialog dlg(true);
    Run(dlg, [&](ModalWindow& w) {
        HWND hList = w.ControlHandle(kList);
        for (int i = 0; i < 40; ++i) ::SendMessage(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("row"));
        Flush(w);
        ::SendMessage(hList, LB_INSERTSTRING, 2, reinterpret_cast<LPARAM>("new"));
        RECT client{};
        ::GetClientRect(hList, &client);
        std::vector<int> inView;
        for (int i = 2; i < 41; ++i) {
            RECT rc{};
            ::SendMessage(hList, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rc));
            if (rc.top < client.bottom) inView.push_back(i);
        }
        ASSERT_LT(inView.back(), 40) << "the list must be longer than its view";
        EXPECT_EQ(AfxGetPendingOwnerDrawItems(hList), inView);

        ASSERT_EQ(::SendMessage(hList, LB_SETCURSEL, 40, 0), 40);
        int top = 40, height = static_cast<int>(::SendMessage(hList, LB_GETITEMHEIGHT, 40, 0));
        while (height + ::SendMessage(hList, LB_GETITEMHEIGHT, static_cast<WPARAM>(top - 1), 0) <= client.bottom)
            height += static_cast<int>(::SendMessage(hList, LB_GETITEMHEIGHT, static_cast<WPARAM>(--top), 0));
        EXPECT_EQ(::SendMessage(hList, LB_GETTOPINDEX, 0, 0), top);
        ASSERT_EQ(::SendMessage(hList, LB_SETCURSEL, 1, 0), 1);
        EXPECT_EQ(::SendMessage(hList, LB_GETTOPINDEX, 0, 0), 1) << "a row above the view becomes the top row";
    });
}

// Rows draw in the font the list was given (WM_SETFONT), and the paint
// leaves the DC's own font alone.
TEST_F(OwnerDrawTest, RowsDrawInTheListsFont) {
    struct CHeightList : public CListBox {
        int m_nDrawnHeight = 0;
        void MeasureItem(LPMEASUREITEMSTRUCT p) override { p->itemHeight = 30; }
        void DrawItem(LPDRAWITEMSTRUCT p) override {
            TEXTMETRIC tm{};
            CDC::FromHandle(p->hDC)->GetTextMetrics(&tm);
            m_nDrawnHeight = tm.tmHeight;
        }
    };
    struct CFontDialog : public CLogDialog {
        CFontDialog() : CLogDialog(OwnerDrawTemplate()) {}
        CHeightList m_list;
        void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kList, m_list); }
    };
    CFont big;
    big.CreatePointFont(200, "新細明體");
    for (bool bSetFont : {false, true}) {
        CFontDialog dlg;
        CImageDC image(120, 120);
        TEXTMETRIC before{}, after{};
        image.GetTextMetrics(&before);
        automation::PushModalHandler([&](ModalWindow& w) {
            if (bSetFont) dlg.m_list.SetFont(&big);
            // Without SetFont the list keeps the dialog's font, given at creation.
            EXPECT_EQ(dlg.m_list.GetFont(), bSetFont ? &big : dlg.GetFont());
            AddItems(w, 1);
            w.PaintOwnerDrawn(kList, image.GetSafeHdc(), true);
            w.PressKey(Key::Escape);
        });
        dlg.DoModal();
        image.GetTextMetrics(&after);
        EXPECT_EQ(after.tmHeight, before.tmHeight);  // the DC's own font is back
        if (bSetFont) {
            EXPECT_GT(dlg.m_list.m_nDrawnHeight, 2 * before.tmHeight);
        } else {
            EXPECT_EQ(dlg.m_list.m_nDrawnHeight, before.tmHeight);
        }
    }
}
