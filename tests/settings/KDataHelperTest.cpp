// The K-line data helper driven as a person would, through the automation
// API, on the bundled sample data; the search dialog is answered by the test.
#include <gtest/gtest.h>

#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "SheetPortAp.h"
#include "afx/Automation.h"
#include "afx/Resources.h"
#include "terminal/SymbolDatabase.h"
#include "terminal/SymbolSearch.h"

using automation::Key;
using automation::ModalWindow;

namespace {

constexpr int kSymbol = 741, kFrequency = 761, kLength = 743, kSearch = 930;

class KDataHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        AfxSetResourceLanguage(LANG_TRADITIONAL_CHINESE);
        ASSERT_EQ(InitExcelAddInServer(SHEETPORT_SAMPLE_DATA_DIR), 1);
        m_previous = terminal::SetSymbolSearchHandler([this](CKtSymbolListMgr*, HWND, const CString& text, SymbolInfo& out) {
            m_searches.push_back(text.ToStdString());
            if (m_searchAnswer.empty()) return 0;
            return EDBGetSymbolInfo(m_searchAnswer.c_str(), &out);
        });
    }
    void TearDown() override {
        terminal::SetSymbolSearchHandler(m_previous);
        automation::ClearModalHandlers();
        FiniExcelAddInServer();
    }

    // Runs the dialog with one handler; returns CallKDataHelper's result.
    int Run(automation::ModalHandler handler) {
        automation::PushModalHandler(std::move(handler));
        const int nResult = CallKDataHelper();
        EXPECT_EQ(automation::PendingModalHandlers(), 0u) << "the dialog never opened";
        return nResult;
    }

    struct Result {
        std::string symbol;
        int frequency;
        int length;
    };
    static Result Stored() {
        CString symbol;
        FrequencyType frequency{};
        int length = 0;
        EXPECT_EQ(fnGetKData(symbol, frequency, length), 1);
        return {symbol.ToStdString(), frequency, length};
    }

    std::vector<std::string> m_searches;  // texts the search dialog was opened with
    std::string m_searchAnswer;           // the code it answers with; empty: cancelled
    terminal::SymbolSearchHandler m_previous;
};

}  // namespace

TEST_F(KDataHelperTest, OpensWithAllFrequenciesOnDailyBars) {
    EXPECT_EQ(Run([](ModalWindow& w) {
                  EXPECT_EQ(w.TemplateId(), 602u);
                  EXPECT_EQ(w.Caption(), "K線資料");
                  const auto frequency = w.Control(kFrequency);
                  ASSERT_EQ(frequency.count, 22);
                  EXPECT_EQ(frequency.items[2].text, "3分鐘");
                  EXPECT_EQ(frequency.items[2].data, 18u);
                  EXPECT_EQ(frequency.items[frequency.curSel].text, "日線");
                  EXPECT_EQ(w.Control(kSymbol).text, "");
                  EXPECT_EQ(w.Control(kLength).text, "20");
                  EXPECT_EQ(w.FocusId(), kSymbol);  // the first tab stop
                  w.Click(IDCANCEL);
              }),
              0);
    EXPECT_EQ(Stored().symbol, "");
}

TEST_F(KDataHelperTest, StoresTickAndTheLongestMinuteBars) {
    struct Case {
        int item;
        int frequency;
    } cases[] = {{0, 1}, {12, 22}, {13, 8}, {21, 16}};
    for (const Case& c : cases) {
        EXPECT_EQ(Run([&](ModalWindow& w) {
                      w.Type(kSymbol, "2330 台積電");
                      w.Choose(kFrequency, c.item);
                      w.Type(kLength, "120");
                      w.Click(IDOK);
                  }),
                  1);
        const Result stored = Stored();
        EXPECT_EQ(stored.symbol, "2330.TW");
        EXPECT_EQ(stored.frequency, c.frequency);
        EXPECT_EQ(stored.length, 120);
    }
    EXPECT_TRUE(m_searches.empty());  // code and name resolve without the search
}

TEST_F(KDataHelperTest, TabResolvesAtOnceCancelDoesNot) {
    m_searchAnswer = "2330.TW";
    EXPECT_EQ(Run([&](ModalWindow& w) {
                  w.Type(kSymbol, "  2330 台積電  ");
                  w.PressKey(Key::Tab);
                  EXPECT_EQ(w.Control(kSymbol).text, "2330 台積電");
                  w.Type(kSymbol, "2330");
                  w.Click(IDCANCEL);
              }),
              0);
    EXPECT_TRUE(m_searches.empty());
}

TEST_F(KDataHelperTest, AnEmptyBoxOpensNoSearch) {
    EXPECT_EQ(Run([&](ModalWindow& w) {
                  w.Focus(kSymbol);
                  w.PressKey(Key::Tab);
                  EXPECT_EQ(w.Control(kSymbol).text, "");
                  w.Click(IDCANCEL);
              }),
              0);
    EXPECT_TRUE(m_searches.empty());
}

TEST_F(KDataHelperTest, EnterResolvesThroughTheSearchAndDoesNotClose) {
    m_searchAnswer = "2330.TW";
    EXPECT_EQ(Run([&](ModalWindow& w) {
                  w.Type(kSymbol, "2330");
                  w.PressKey(Key::Return);
                  EXPECT_TRUE(w.IsOpen());
                  EXPECT_EQ(w.Control(kSymbol).text, "2330 台積電");
                  EXPECT_EQ(w.FocusId(), kSymbol);
                  w.Click(kSearch);  // the box shows the symbol: the search opens empty
                  w.Click(IDOK);
              }),
              1);
    EXPECT_EQ(m_searches, (std::vector<std::string>{"2330", ""}));
    EXPECT_EQ(Stored().symbol, "2330.TW");
}

TEST_F(KDataHelperTest, ACancelledSearchDuringOkKeepsTheDialogAndStoresNothing) {
    EXPECT_EQ(Run([&](ModalWindow& w) {
                  w.Type(kSymbol, "2330");
                  w.Click(IDOK);  // moving to OK resolves first: the search is cancelled
                  EXPECT_TRUE(w.IsOpen());
                  EXPECT_EQ(w.FocusId(), kSymbol);
                  w.Click(IDCANCEL);
              }),
              0);
    EXPECT_FALSE(m_searches.empty());
    const Result stored = Stored();
    EXPECT_EQ(stored.symbol, "");
    EXPECT_EQ(stored.frequency, 1);
    EXPECT_EQ(stored.length, 0);
}

// The export lets no exception out, so a handler's error (here a control the
// dialog does not have) ends the dialog as a cancel; the automation keeps the
// error for the test, and the test support fails any test that leaves it.
TEST_F(KDataHelperTest, AHandlerErrorOutlivesTheExportThatSwallowedIt) {
    EXPECT_EQ(Run([](ModalWindow& w) { w.Control(999); }), 0);
    const std::exception_ptr error = automation::TakeHandlerError();
    ASSERT_TRUE(error);
    try {
        std::rethrow_exception(error);
    } catch (const automation::AutomationError& e) {
        EXPECT_STREQ(e.what(), "no control 999 in \"K線資料\"");
    }
    EXPECT_FALSE(automation::TakeHandlerError()) << "taking it clears it";
}
