// The symbol page's start and its place in the wizard: the controls and
// their state after page start, the moved sheet buttons, Next refused while
// the list is empty, Back and Next again.
#include "afx/Window.h"
#include "selection/SymbolPageHarness.h"

using automation::ModalWindow;

namespace selection_test {
namespace {

// Looks the id up among the direct children of the sheet, so it suits the wizard buttons and not
// the controls of a page. The result is in screen coordinates.
RECT WindowRect(ModalWindow& w, int id) {
    RECT rc{};
    ::GetWindowRect(::GetDlgItem(w.Handle(), id), &rc);
    return rc;
}

std::vector<std::string> ItemTexts(const automation::ControlInfo& box) {
    std::vector<std::string> texts;
    for (const auto& item : box.items) texts.push_back(item.text);
    return texts;
}

TEST_F(SymbolPageTest, StartsWithTheBlankEndRowAndTheBrowsingBoxes) {
    Run([&](ModalWindow& w) {
        EXPECT_EQ(w.ActivePageTemplateId(), 1001u);
        EXPECT_EQ(Lines(w), std::vector<std::string>{" "});
        EXPECT_EQ(w.Control(kSelected).curSel, 0);
        for (int id : {kUp, kDown, kDelete, kSort, kSearch, kAdd}) {
            EXPECT_FALSE(w.Control(id).enabled) << id;
        }
        EXPECT_EQ(ItemTexts(w.Control(kMarket)), (std::vector<std::string>{"所有商品", "我的商品組合", "上市", "上櫃", "興櫃"}));
        EXPECT_EQ(w.Control(kMarket).curSel, 0);
        EXPECT_EQ(ItemTexts(w.Control(kGroup)), std::vector<std::string>{"全部商品"});
        // One snapshot serves both checks, the row count and the column titles.
        const auto view = w.Control(kView);
        EXPECT_EQ(view.count, 0) << "the view stays empty until the user chooses";
        EXPECT_EQ(view.columns, (std::vector<std::string>{"代碼", "名稱"}));
        EXPECT_EQ(w.Control(kUp).toolTip, "上移");
        EXPECT_EQ(w.Control(kDown).toolTip, "下移");
        EXPECT_EQ(w.Control(kDelete).toolTip, "刪除");
        EXPECT_EQ(w.Control(kSort).toolTip, "按代碼排序");
        EXPECT_EQ(w.Control(kAdd).toolTip, "加到左邊");
        // The subtitle row is hidden and disabled, and the view moved up over it.
        const HWND hPage = ::GetParent(w.ControlHandle(kCode));
        // Id 745 is also kEditor: the hidden box of this row is the one that later opens as the
        // in-place editor.
        for (int id : {745, 808, 825}) {
            const HWND hWnd = ::GetDlgItem(hPage, id);
            // Needed because a missing window also counts as neither visible nor enabled, which
            // would let the two checks below pass.
            ASSERT_NE(hWnd, nullptr) << id;
            EXPECT_FALSE(::IsWindowVisible(hWnd)) << id;
            EXPECT_FALSE(::IsWindowEnabled(hWnd)) << id;
        }
        // A hidden window keeps its rectangle, so the row's height can serve as the tolerance.
        // With a code box ending at 40 and a row 20 high, the view must start above 60.
        RECT rcSubtitle{};
        ::GetWindowRect(::GetDlgItem(hPage, 745), &rcSubtitle);
        const RECT rcView = w.Control(kView).rect;
        const RECT rcCode = w.Control(kCode).rect;
        EXPECT_LT(rcView.top, rcCode.bottom + (rcSubtitle.bottom - rcSubtitle.top)) << "the view starts just under the code row";
        // The limit before any edit. The edit tests read 64 from the same control once the editor
        // is open.
        EXPECT_EQ(::SendMessage(::GetDlgItem(hPage, 745), EM_GETLIMITTEXT), 255);
    });
}

TEST_F(SymbolPageTest, NextStandsWhereFinishStoodAndIsRefusedWhileEmpty) {
    Run([&](ModalWindow& w) {
        // Taken before the first Next, as the reference for the check that a refused Next moves
        // nothing.
        const RECT rcNext = WindowRect(w, ID_WIZNEXT);
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(w.Handle(), ID_WIZBACK)));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(w.Handle(), ID_WIZFINISH)));
        // Finish is hidden but keeps its place, so the two positions can be compared.
        EXPECT_EQ(rcNext.left, WindowRect(w, ID_WIZFINISH).left);
        EXPECT_EQ(rcNext.top, WindowRect(w, ID_WIZFINISH).top);
        EXPECT_EQ(w.Control(IDCANCEL).text, "取消(&C)");
        w.Next();
        EXPECT_EQ(w.ActivePageTemplateId(), 1001u);
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(w.Handle(), ID_WIZFINISH)));
        EXPECT_EQ(WindowRect(w, ID_WIZNEXT).left, rcNext.left);

        TypeAndEnter(w, "1101");
        // While this page is active, Finish's rectangle is also where Next stands. It is kept to
        // compare with the layout of the second page and with the one after Back.
        const RECT rcFinish = WindowRect(w, ID_WIZFINISH);
        w.Next();
        EXPECT_EQ(w.ActivePageTemplateId(), 601u);
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(w.Handle(), ID_WIZBACK)));
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(w.Handle(), ID_WIZFINISH)));
        EXPECT_LT(WindowRect(w, ID_WIZNEXT).left, rcFinish.left) << "Next is back at its own place";

        // Going back activates the page a second time: Next must move over again and the entry
        // must still be there. The Cancel label must not grow to a second "(&C)".
        w.Back();
        EXPECT_EQ(w.ActivePageTemplateId(), 1001u);
        EXPECT_EQ(WindowRect(w, ID_WIZNEXT).left, rcFinish.left);
        EXPECT_EQ(Lines(w), (std::vector<std::string>{"1101 台泥", " "}));
        EXPECT_EQ(w.Control(IDCANCEL).text, "取消(&C)") << "appended only once";
    });
    EXPECT_EQ(m_shown, (std::vector<Shown>{{48045, "請至少選取一個商品", 0}}));
}

TEST_F(SymbolPageTest, ReturnElsewhereReachesTheSheetsDefaultButton) {
    Run([&](ModalWindow& w) {
        w.PressKeyOn(kMarket, automation::Key::Return);  // Next: refused while empty
        EXPECT_EQ(w.ActivePageTemplateId(), 1001u);
        // The page takes this Return itself. If it went on to the default button, the empty list
        // would be refused again and a second 48045 would be recorded.
        w.PressKeyOn(kSelected, automation::Key::Return);  // the blank end row: the editor opens
        EXPECT_TRUE(w.Control(745).visible);
        w.PressKey(automation::Key::Escape);
        TypeAndEnter(w, "1101");
        // The same key on the same box as at the start, but now there is an entry, so Next goes
        // through.
        w.PressKeyOn(kMarket, automation::Key::Return);
        EXPECT_EQ(w.ActivePageTemplateId(), 601u);
    });
    EXPECT_EQ(m_shown, (std::vector<Shown>{{48045, "請至少選取一個商品", 0}}));
}

TEST_F(SymbolPageTest, TheHistoryPageBehavesAlikeOnItsOwnTemplate) {
    // The second argument of Run, true, selects CHistGroupListDlg, which has template 1008 instead
    // of 1001.
    Run(
        [&](ModalWindow& w) {
            EXPECT_EQ(w.ActivePageTemplateId(), 1008u);
            EXPECT_EQ(Lines(w), std::vector<std::string>{" "});
            TypeAndEnter(w, "2303");
            EXPECT_EQ(Lines(w), (std::vector<std::string>{"2303 聯電", " "}));
            w.Next();
            EXPECT_EQ(w.ActivePageTemplateId(), 601u);
        },
        true);
    // Read from the page object after the sheet has closed. The code was typed as 2303 and is
    // stored with its exchange suffix.
    EXPECT_EQ(Entries(), std::vector<std::string>{"2303.TW"});
    EXPECT_TRUE(m_shown.empty());
}

}  // namespace
}  // namespace selection_test
