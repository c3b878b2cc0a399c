// The symbol search dialog behind CKtSymbolListMgr::DoSearchUI, over a small
// symbol catalog, driven through the automation helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "TestDialog.h"
#include "afx/Resources.h"
#include "afx/Window.h"
#include "terminal/DialogAutomation.h"
#include "terminal/KtSymbolListMgr.h"
#include "terminal/SymbolCatalog.h"
#include "terminal/SymbolSearch.h"
#include "terminal/TerminalResourceIds.h"

using automation::ModalWindow;
using terminal::SearchRow;

namespace terminal {
// GoogleTest finds this by the argument's type, so it has to be in the same namespace as
// SearchRow. With it, a failed comparison prints codes and names instead of raw bytes.
void PrintTo(const SearchRow& row, std::ostream* os) { *os << row.code << " " << row.name; }
}  // namespace terminal

namespace {

// The symbols are deliberately not sorted by code: 2330 comes before 2303. The tests expect
// matches in this order, so moving a line changes their results.
std::shared_ptr<const terminal::SymbolCatalog> SmallCatalog() {
    auto catalog = std::make_shared<terminal::SymbolCatalog>();
    catalog->AddExchange({1, "TW", "上市", true});
    catalog->AddExchange({2, "TWO", "上櫃", false});
    catalog->AddSymbol(1, "2330.TW", "台積電");
    catalog->AddSymbol(1, "2303.TW", "聯電");
    catalog->AddSymbol(1, "2317.TW", "鴻海");
    catalog->AddSymbol(1, "3711.TW", "日月光投控");
    catalog->AddSymbol(2, "6488.TWO", "環球晶");
    return catalog;
}

class SymbolSearchDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The catalog is shared by the whole process. The previous one is kept and put back in
        // TearDown, so other tests do not search this small one.
        m_previous = terminal::CurrentSymbolCatalog();
        terminal::SetCurrentSymbolCatalog(SmallCatalog());
        // The record is filled with a pattern and copied byte by byte, padding included. Any byte
        // that DoSearchUI writes then shows up in InfoUnchanged, which a record of zeros could
        // hide.
        std::memset(&m_info, 0x5A, sizeof m_info);
        std::memcpy(&m_before, &m_info, sizeof m_info);
    }
    void TearDown() override {
        automation::ClearModalHandlers();
        terminal::SetCurrentSymbolCatalog(m_previous);
        AfxSetResourceLanguage(LANG_TRADITIONAL_CHINESE);
    }

    // Opens the search with text; handler answers it. DoSearchUI's result.
    int Search(const char* text, automation::ModalHandler handler, HWND hOwner = nullptr) {
        // DoSearchUI returns only when the dialog has closed, so the handler must be waiting
        // before the call.
        automation::PushModalHandler(std::move(handler));
        const int nResult = CKtSymbolListMgr::DoSearchUI(nullptr, hOwner, text, m_info, 0, nullptr);
        // A handler still in the queue was never used. Left unnoticed, it would answer the next
        // dialog that opens.
        EXPECT_EQ(automation::PendingModalHandlers(), 0u) << "the search dialog never opened";
        return nResult;
    }
    bool InfoUnchanged() const { return std::memcmp(&m_info, &m_before, sizeof m_info) == 0; }

    SymbolInfo m_info{};
    SymbolInfo m_before{};
    std::shared_ptr<const terminal::SymbolCatalog> m_previous;
};

// In catalog order, so row 0 is 2330, row 1 is 2303 and row 2 is 2317. The row numbers in the
// tests below count on this.
const std::vector<SearchRow> kStartingWith23 = {{"2330.TW", "台積電"}, {"2303.TW", "聯電"}, {"2317.TW", "鴻海"}};

TEST_F(SymbolSearchDialogTest, OpensWithTheTextAndItsMatches) {
    Search("23", [](ModalWindow& w) {
        ASSERT_TRUE(terminal::IsSymbolSearchDialog(w)) << "DoSearchUI shows the terminal's own dialog";
        EXPECT_EQ(w.Caption(), "商品搜尋");
        EXPECT_EQ(terminal::SearchText(w), "23");
        EXPECT_EQ(terminal::SearchRows(w), kStartingWith23);
        EXPECT_EQ(w.Control(IDC_SEARCH_COUNT).text, "共 3 筆");
        EXPECT_EQ(terminal::SearchCount(w), 3);
        EXPECT_EQ(w.Control(IDC_SEARCH_LIST).columns, (std::vector<std::string>{"代碼", "名稱"}));
        EXPECT_EQ(w.Control(IDC_SEARCH_LIST).curSel, -1) << "no row is chosen for the user";
        EXPECT_FALSE(terminal::IsDatePicker(w));
    });
}

TEST_F(SymbolSearchDialogTest, TheListFollowsTheTextAsItIsTyped) {
    struct Step {
        const char* typed;
        std::vector<SearchRow> rows;
    };
    // The text is matched against the start of the code ("64" finds 6488.TWO) and anywhere in the
    // name ("光" is the third character of its match). The empty steps in between show that old
    // rows are really removed.
    const Step steps[] = {
        {"台積", {{"2330.TW", "台積電"}}}, {"", {}},  {"23", kStartingWith23},
        {"64", {{"6488.TWO", "環球晶"}}},  {"X", {}}, {"光", {{"3711.TW", "日月光投控"}}},
    };
    Search("", [&](ModalWindow& w) {
        EXPECT_EQ(terminal::SearchCount(w), 0) << "an empty text matches nothing";
        for (const Step& step : steps) {
            terminal::TypeSearchText(w, step.typed);
            EXPECT_EQ(terminal::SearchRows(w), step.rows) << step.typed;
            EXPECT_EQ(terminal::SearchCount(w), static_cast<int>(step.rows.size())) << step.typed;
        }
    });
}

TEST_F(SymbolSearchDialogTest, OkTakesTheChosenRowsRecord) {
    // Rows count from 0, so row 1 is 2303.TW. The helper also confirms the dialog: the result is 1
    // without a click on OK.
    EXPECT_EQ(Search("23", [](ModalWindow& w) { EXPECT_TRUE(terminal::ChooseSearchRow(w, 1)); }), 1);
    EXPECT_STREQ(m_info.szCode, "2303.TW");
    EXPECT_STREQ(m_info.szName, "聯電");
    EXPECT_EQ(m_info.nExchID, 1);
}

TEST_F(SymbolSearchDialogTest, TheKeyboardAloneTypesChoosesAndConfirms) {
    EXPECT_EQ(Search("",
                     [](ModalWindow& w) {
                         EXPECT_EQ(w.FocusId(), IDC_SEARCH_TEXT);
                         terminal::TypeSearchText(w, "23");
                         // No row is chosen at first, so the first Down goes to row 0. The fourth
                         // one stays on row 2, the last, instead of starting over, and Up then
                         // leads to row 1, the row that Return takes.
                         const struct {
                             automation::Key key;
                             int row;
                         } steps[] = {{automation::Key::Down, 0},
                                      {automation::Key::Down, 1},
                                      {automation::Key::Down, 2},
                                      {automation::Key::Down, 2},
                                      {automation::Key::Up, 1}};
                         for (const auto& step : steps) {
                             w.PressKey(step.key);
                             EXPECT_EQ(w.Control(IDC_SEARCH_LIST).curSel, step.row);
                             EXPECT_EQ(w.FocusId(), IDC_SEARCH_TEXT) << "the focus stays in the text box";
                         }
                         w.PressKey(automation::Key::Return);
                     }),
              1);
    EXPECT_STREQ(m_info.szCode, "2303.TW");
}

// The box shows "code name" after a pick; searched again (the person left
// the box), that text must find its own symbol, first and chosen, so that
// Enter takes it, also outside the default exchange.
TEST_F(SymbolSearchDialogTest, TheTextOfAPickFindsItsSymbolChosenFirst) {
    // Upper and lower case and extra blanks make no difference: "2330.tw 台積電" finds 2330.TW, and
    // the record gets the code as the catalog spells it.
    const struct {
        const char* text;
        std::vector<SearchRow> rows;
        const char* taken;
    } cases[] = {
        {"6488.TWO 環球晶", {{"6488.TWO", "環球晶"}}, "6488.TWO"},
        {"2330.tw 台積電", {{"2330.TW", "台積電"}}, "2330.TW"},
        {" 2303.TW  聯電", {{"2303.TW", "聯電"}}, "2303.TW"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Search(c.text,
                         [&](ModalWindow& w) {
                             EXPECT_EQ(terminal::SearchRows(w), c.rows) << c.text;
                             EXPECT_EQ(w.Control(IDC_SEARCH_LIST).curSel, 0) << c.text;
                             w.PressKey(automation::Key::Return);
                         }),
                  1)
            << c.text;
        EXPECT_STREQ(m_info.szCode, c.taken);
    }
    // A code part that begins several codes lists them all, the exact one first.
    Search("2330.TW x", [](ModalWindow& w) {
        // The name part "x" fits no symbol, yet the row is found: the code part alone decides.
        EXPECT_EQ(terminal::SearchRows(w), (std::vector<SearchRow>{{"2330.TW", "台積電"}}));
        w.PressKey(automation::Key::Escape);
    });
    // The name belongs to 2330.TW only, but "23" begins three codes and is none of them in full,
    // so all three are listed and none is chosen.
    Search("23 台積電", [](ModalWindow& w) {
        EXPECT_EQ(terminal::SearchRows(w), kStartingWith23) << "the code part's matches";
        EXPECT_EQ(w.Control(IDC_SEARCH_LIST).curSel, -1) << "no exact code: nothing is chosen";
        w.PressKey(automation::Key::Escape);
    });
}

TEST_F(SymbolSearchDialogTest, DoubleClickingARowTakesIt) {
    EXPECT_EQ(Search("23",
                     [](ModalWindow& w) {
                         // Row 2 is 2317.TW. The double click must both choose the row and close
                         // the dialog, since nothing presses OK afterwards.
                         w.DoubleClickRow(IDC_SEARCH_LIST, 2);
                         EXPECT_FALSE(w.IsOpen());
                     }),
              1);
    EXPECT_STREQ(m_info.szCode, "2317.TW");
}

TEST_F(SymbolSearchDialogTest, OkWithoutAChoiceTakesAnOnlyMatchAndOtherwiseStaysOpen) {
    // Only one name in the catalog contains this character, so OK has a single row it could mean
    // and takes it without a choice.
    EXPECT_EQ(Search("鴻", [](ModalWindow& w) { w.Click(IDOK); }), 1);
    EXPECT_STREQ(m_info.szCode, "2317.TW");

    // The search above filled the record. It gets the pattern back here, or InfoUnchanged below
    // would fail whatever the next searches do.
    std::memcpy(&m_info, &m_before, sizeof m_info);
    // "23" has three matches and "X" has none. In neither case is there a single row to take, so
    // OK must not close the dialog.
    for (const char* text : {"23", "X"}) {
        EXPECT_EQ(Search(text,
                         [&](ModalWindow& w) {
                             w.Click(IDOK);
                             EXPECT_TRUE(w.IsOpen()) << text;
                             w.Click(IDCANCEL);
                         }),
                  0);
        EXPECT_TRUE(InfoUnchanged());
    }
}

TEST_F(SymbolSearchDialogTest, CancelLeavesTheRecordAlone) {
    EXPECT_EQ(Search("23",
                     [](ModalWindow& w) {
                         // A row is chosen first, so the test shows that Cancel drops a choice
                         // already made and not merely that nothing was chosen.
                         w.SelectRow(IDC_SEARCH_LIST, 0);
                         EXPECT_TRUE(terminal::CancelSearch(w));
                     }),
              0);
    EXPECT_TRUE(InfoUnchanged());
    // Escape and an unanswered dialog cancel too.
    EXPECT_EQ(Search("23", [](ModalWindow& w) { w.PressKey(automation::Key::Escape); }), 0);
    ::testing::internal::CaptureStderr();
    // Calls DoSearchUI directly, because Search would queue a handler and here none may be
    // waiting. What is written to stderr meanwhile is caught and dropped, to keep it out of the
    // test's output.
    EXPECT_EQ(CKtSymbolListMgr::DoSearchUI(nullptr, nullptr, "23", m_info, 0, nullptr), 0);
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(InfoUnchanged());
}

TEST_F(SymbolSearchDialogTest, SimplifiedChineseTemplateAndTexts) {
    // Set before the search opens, as the dialog takes its template and texts in the language
    // current at that time. TearDown switches back.
    AfxSetResourceLanguage(LANG_SIMPLIFIED_CHINESE);
    Search("23", [](ModalWindow& w) {
        EXPECT_EQ(w.Caption(), "商品搜索");
        EXPECT_EQ(w.Control(IDC_SEARCH_COUNT).text, "共 3 笔");
        EXPECT_EQ(w.Control(IDC_SEARCH_LIST).columns, (std::vector<std::string>{"代码", "名称"}));
    });
}

TEST_F(SymbolSearchDialogTest, TheOwnerWaitsDisabledWhileTheSearchIsOpen) {
    DialogTemplate tmpl = MakeTestTemplate(953);
    AddItem(tmpl, IDOK, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, "OK", 10, 10, 40, 14);
    CTestDialog owner(tmpl);
    // Differs from the 0 and 1 that the search returns, so the check at the end also fails if the
    // owner's handler never ran.
    int nResult = -1;
    owner.Run([&](ModalWindow& outer) {
        // The search runs inside the owner's handler, so the owner is open during the whole search
        // and can be examined before, during and after it.
        nResult = Search(
            "台積",
            [&](ModalWindow& w) {
                // Checked from within the search, the only time the owner is disabled. The check
                // after Search makes sure that it is enabled again.
                EXPECT_FALSE(::IsWindowEnabled(outer.Handle()));
                EXPECT_EQ(::GetParent(w.Handle()), outer.Handle());
                terminal::ChooseSearchRow(w, 0);
            },
            outer.Handle());
        EXPECT_TRUE(::IsWindowEnabled(outer.Handle()));
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_STREQ(m_info.szCode, "2330.TW");
}

TEST_F(SymbolSearchDialogTest, HelpersRefuseOtherWindowsAndMissingRows) {
    Search("23", [](ModalWindow& w) {
        // "23" lists rows 0 to 2, so 3 is the first row that does not exist. The helper has to
        // throw and not take a neighbouring row.
        EXPECT_THROW(terminal::ChooseSearchRow(w, 3), automation::AutomationError);
        EXPECT_THROW(terminal::PickDate(w, 2024, 1, 1), automation::AutomationError);
        // Neither refused call may have closed the dialog, so it is still there to be cancelled.
        EXPECT_TRUE(w.IsOpen());
        terminal::CancelSearch(w);
    });
}

}  // namespace
