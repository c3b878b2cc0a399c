// The history data helper run through CallHistDataHelper as a person would:
// the symbol box, the helper's own field list rules, OK and Cancel, and what
// the server keeps of it.
#include <functional>

#include "WizardFixture.h"
#include "terminal/SymbolDatabase.h"
#include "terminal/SymbolSearch.h"

using namespace wizardtest;
using automation::Key;

namespace {

// Control ids of this dialog only. The history wizard uses some of the same numbers for other
// boxes: 741 is the symbol here but the count there, and 743 is the length here but the end date
// there.
constexpr int kSymbol = 741, kSearch = 930, kFrequency = 761, kLength = 743, kAdd = 804;

// Replaces the symbol search window with a recorder, so a test can tell whether a search was
// opened, with which text, and decide its answer.
class HistDataHelperTest : public WizardFixture {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        // The handler captures this fixture, so it must not outlive it; the one it replaces is
        // kept for TearDown.
        m_previous = terminal::SetSymbolSearchHandler([this](CKtSymbolListMgr*, HWND, const CString& text, SymbolInfo& out) {
            m_searches.push_back(text.ToStdString());
            // An empty answer plays a cancelled search: 0 is returned and out is left as it was.
            if (m_searchAnswer.empty()) return 0;
            return EDBGetSymbolInfo(m_searchAnswer.c_str(), &out);
        });
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, before the base fixture shuts down.
        terminal::SetSymbolSearchHandler(m_previous);
        WizardFixture::TearDown();
    }

    int Run(const std::function<void(ModalWindow&)>& handler) {
        // The handler has to be queued before the call, since the call returns only once the
        // dialog has closed. The result is 1 after OK and 0 after Cancel.
        automation::PushModalHandler(handler);
        return CallHistDataHelper();
    }

    struct Result {
        std::string symbol;
        int frequency = 0;
        int length = 0;
        std::vector<unsigned> fields;
    };
    // Reads the record back through the exported getter, as a client would. The check is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value.
    static Result Stored() {
        CString symbol;
        FrequencyType frequency{};
        CUIntArray fields;
        Result r;
        EXPECT_EQ(fnGetHistData(symbol, frequency, r.length, &fields), 1);
        r.symbol = symbol.ToStdString();
        r.frequency = frequency;
        r.fields = Ids(fields);
        return r;
    }

    // The text of each search in the order it was opened; the tests compare the whole list, so an
    // extra search fails them too.
    std::vector<std::string> m_searches;
    // The full symbol the next searches resolve to, such as "2454.TW"; empty means cancelled.
    std::string m_searchAnswer;
    terminal::SymbolSearchHandler m_previous;
};

}  // namespace

TEST_F(HistDataHelperTest, OpensEmptyOnDailyBarsWithSeventyOneFields) {
    EXPECT_EQ(Run([&](ModalWindow& w) {
                  EXPECT_EQ(w.TemplateId(), 1007u);
                  EXPECT_EQ(w.Caption(), "歷史資料");
                  EXPECT_EQ(w.Control(kSymbol).text, "");
                  EXPECT_EQ(w.Control(kFrequency).count, 6);
                  EXPECT_EQ(w.Control(kFrequency).text, "日線");
                  EXPECT_EQ(w.Control(kLength).text, "20");
                  const auto available = w.Control(kAvailable);
                  // An ASSERT, because back() below needs a list that is not empty. The wizard's
                  // page offers 73 fields up to 6573; this list ends at 6571.
                  ASSERT_EQ(available.count, 71);
                  EXPECT_EQ(available.items.back().data, 6571u);
                  for (const auto& item : available.items) {
                      EXPECT_NE(item.text, "外資持股比率");
                      EXPECT_NE(item.text, "融資使用率");
                  }
                  // Data 0 marks the blank end row, so no field is chosen yet.
                  EXPECT_EQ(Data(w.Control(kSelected)), std::vector<unsigned>{0});
                  EXPECT_EQ(ListButtons(w), (Buttons{false, false, false}));
                  w.Click(IDCANCEL);
              }),
              0);
    EXPECT_TRUE(m_searches.empty());
}

TEST_F(HistDataHelperTest, AddPutsFieldsBeforeTheSelectedOneAndSelectsItAgain) {
    EXPECT_EQ(Run([&](ModalWindow& w) {
                  // Toggling selection: each click adds one item.
                  w.SelectRow(kAvailable, 0);
                  // The second click keeps row 0 selected; the wizard's list needs Ctrl for that.
                  w.SelectRow(kAvailable, 3);
                  EXPECT_EQ(w.Control(kAvailable).selection, (std::vector<int>{0, 3}));
                  w.Click(kAdd);
                  auto selected = w.Control(kSelected);
                  // Rows 0 and 3 hold 6501 and 6504, and both go in before the blank end row.
                  EXPECT_EQ(Data(selected), (std::vector<unsigned>{6501, 6504, 0}));
                  EXPECT_EQ(selected.curSel, 2);  // the blank end row after appends
                  EXPECT_TRUE(w.Control(kAvailable).selection.empty());
                  // Adding clears the selection on the left, which leaves Add nothing to work on.
                  EXPECT_FALSE(w.Control(kAdd).enabled);
                  // Two fields while the first field is selected.
                  w.SelectRow(kSelected, 0);
                  w.SelectRow(kAvailable, 0);  // 6502
                  w.SelectRow(kAvailable, 1);  // 6503
                  EXPECT_TRUE(w.Control(kAdd).enabled);
                  w.Click(kAdd);
                  selected = w.Control(kSelected);
                  // Both fields go in before 6501, in list order. 6501 moves from row 0 to row 2
                  // and the selection moves with it.
                  EXPECT_EQ(Data(selected), (std::vector<unsigned>{6502, 6503, 6501, 6504, 0}));
                  EXPECT_EQ(selected.curSel, 2);
                  EXPECT_EQ(ListButtons(w), (Buttons{true, true, true}));
                  EXPECT_FALSE(w.Control(kAdd).enabled);
                  // Deleting returns the field in id order.
                  w.Click(kDelete);
                  // 6501 was the selected row, and having the lowest id it returns to the top of
                  // the available list.
                  EXPECT_EQ(Data(w.Control(kAvailable))[0], 6501u);
                  w.Click(IDCANCEL);
              }),
              0);
}

TEST_F(HistDataHelperTest, OkStoresSymbolFrequencyLengthAndFieldsAndReplacesThemNextTime) {
    EXPECT_EQ(Run([&](ModalWindow& w) {
                  // The spaces around the text are ignored and code plus name is enough to resolve
                  // it, so no search opens.
                  w.Type(kSymbol, "  2330 台積電 ");
                  // Item 5 is the yearly frequency, stored as code 16 and not as the item number.
                  w.Choose(kFrequency, 5);
                  w.Type(kLength, "100");
                  // Each double click removes its row, so the next index counts in the shortened
                  // list: row 3 is 6504, row 0 is 6501, then row 0 is 6502. The stored order is
                  // the order of the clicks.
                  w.DoubleClickRow(kAvailable, 3);
                  w.DoubleClickRow(kAvailable, 0);
                  w.DoubleClickRow(kAvailable, 0);
                  w.Click(IDOK);
              }),
              1);
    Result stored = Stored();
    EXPECT_EQ(stored.symbol, "2330.TW");
    EXPECT_EQ(stored.frequency, 16);
    EXPECT_EQ(stored.length, 100);
    EXPECT_EQ(stored.fields, (std::vector<unsigned>{6504, 6501, 6502}));
    EXPECT_TRUE(m_searches.empty());
    // A shorter list replaces the earlier one entirely; Cancel changes nothing.
    EXPECT_EQ(Run([&](ModalWindow& w) {
                  w.Type(kSymbol, "2317 鴻海");
                  // The last of the 71 rows, 6571.
                  w.DoubleClickRow(kAvailable, 70);
                  w.Click(IDOK);
              }),
              1);
    stored = Stored();
    EXPECT_EQ(stored.symbol, "2317.TW");
    // The dialog opened on its defaults again and not on the yearly bars and 100 of the run
    // before, so 8 and 20 are stored.
    EXPECT_EQ(stored.frequency, 8);
    EXPECT_EQ(stored.length, 20);
    EXPECT_EQ(stored.fields, std::vector<unsigned>{6571});
    EXPECT_EQ(Run([&](ModalWindow& w) {
                  w.Type(kSymbol, "2330 台積電");
                  w.DoubleClickRow(kAvailable, 0);
                  w.Click(IDCANCEL);
              }),
              0);
    // The symbol and field entered before Cancel never reach the record.
    EXPECT_EQ(Stored().symbol, "2317.TW");
    EXPECT_EQ(Stored().fields, std::vector<unsigned>{6571});
}

TEST_F(HistDataHelperTest, OkChecksSymbolThenLengthThenFields) {
    EXPECT_EQ(Run([&](ModalWindow& w) {
                  // An unresolved symbol: the search opens as the box loses the focus
                  // to OK and again for OK itself; both are cancelled, the dialog stays.
                  w.Type(kSymbol, "2330");
                  w.Click(IDOK);
                  EXPECT_TRUE(w.IsOpen());
                  // The focus returns to the box that has to be corrected.
                  EXPECT_EQ(w.FocusId(), kSymbol);
                  // Enter resolves through the search and never presses OK.
                  m_searchAnswer = "2454.TW";
                  w.PressKeyOn(kSymbol, Key::Return);
                  EXPECT_TRUE(w.IsOpen());
                  // The box shows code and name, while the record keeps the full symbol 2454.TW.
                  EXPECT_EQ(w.Control(kSymbol).text, "2454 聯發科");
                  // The search button with the shown symbol searches with an empty text.
                  w.Click(kSearch);
                  // No field: 48043.
                  ClickExpectingMessage(w, IDOK, 48043);
                  // With a field chosen, the length is the only thing left to refuse.
                  w.DoubleClickRow(kAvailable, 0);
                  // A length outside 1..720: the spin box's own message.
                  w.Type(kLength, "0");
                  // Cleared so that the size below counts only the messages of this click.
                  m_messages.clear();
                  // Queued before the click, because the message box is modal and must be answered
                  // while Click is still running.
                  AnswerNextMessage();
                  w.Click(IDOK);
                  EXPECT_EQ(m_messages.size(), 1u);
                  EXPECT_TRUE(w.IsOpen());
                  // 720 is the upper limit and is still accepted.
                  w.Type(kLength, "720");
                  w.Click(IDOK);
              }),
              1);
    // Two searches from the refused OK, one from Enter and one with an empty text from the search
    // button. The later OK clicks add none, since the symbol is resolved by then.
    EXPECT_EQ(m_searches, (std::vector<std::string>{"2330", "2330", "2330", ""}));
    EXPECT_EQ(Stored().symbol, "2454.TW");
    EXPECT_EQ(Stored().length, 720);
}

TEST_F(HistDataHelperTest, TabResolvesAtOnceCancelDoesNot) {
    EXPECT_EQ(Run([&](ModalWindow& w) {
                  w.Type(kSymbol, "2330 台積電");
                  // Tab moves the focus away, which resolves the text; this one resolves without a
                  // search.
                  w.PressKey(Key::Tab);
                  EXPECT_EQ(w.Control(kSymbol).text, "2330 台積電");
                  w.Type(kSymbol, "2454");
                  // "2454" alone would need a search, but leaving the box for Cancel must not open
                  // one.
                  w.Click(IDCANCEL);
              }),
              0);
    EXPECT_TRUE(m_searches.empty());
}

TEST_F(HistDataHelperTest, HelperAndWizardResultsStayApart) {
    // A quote wizard result first.
    automation::PushModalHandler([](ModalWindow& w) {
        AddSymbolAndNext(w);
        w.DoubleClickRow(kAvailable, 0);
        w.Finish();
    });
    // An ASSERT, since the comparisons below mean nothing without a stored quote result.
    ASSERT_EQ(CallQuoteWizard(), 1);
    CStringArray symbolsBefore;
    CUIntArray fieldsBefore;
    int formula = 0, server = 0;
    ASSERT_EQ(fnGetQuoteWizardData(&symbolsBefore, &fieldsBefore, &formula, &server), 1);
    ASSERT_EQ(Run([&](ModalWindow& w) {
                  w.Type(kSymbol, "2317 鴻海");
                  w.Choose(kFrequency, 2);
                  w.DoubleClickRow(kAvailable, 0);
                  w.Click(IDOK);
              }),
              1);
    CStringArray symbolsAfter;
    CUIntArray fieldsAfter;
    ASSERT_EQ(fnGetQuoteWizardData(&symbolsAfter, &fieldsAfter, &formula, &server), 1);
    // The helper stored 2317 and its own field, yet the quote wizard's symbols and fields are as
    // before.
    EXPECT_EQ(Texts(symbolsAfter), Texts(symbolsBefore));
    EXPECT_EQ(Ids(fieldsAfter), Ids(fieldsBefore));
    // The helper's frequency and length show in the wizard getter too.
    CStringArray symbols;
    CUIntArray fields;
    FrequencyType frequency{};
    long start = 0, end = 0;
    int length = 0;
    ASSERT_EQ(fnGetHistDataWizardData(&symbols, frequency, start, end, length, &fields), 1);
    // Item 2 of the helper's frequency box, monthly bars.
    EXPECT_EQ(frequency, FreqMonth);
    EXPECT_EQ(length, 20);
    // A history wizard finishing afterwards leaves the helper's symbol and fields.
    automation::PushModalHandler([](ModalWindow& w) {
        AddSymbolAndNext(w);
        w.DoubleClickRow(kAvailable, 5);
        w.Finish();
    });
    ASSERT_EQ(CallHistDataWizard(), 1);
    const Result stored = Stored();
    EXPECT_EQ(stored.symbol, "2317.TW");
    // The wizard chose row 5, field 6506, but the helper's list still holds its own 6501.
    EXPECT_EQ(stored.fields, std::vector<unsigned>{6501});
    // Frequency is shared in both directions: the wizard finished on its default daily bars, code
    // 8, and replaced the helper's monthly setting.
    EXPECT_EQ(stored.frequency, 8);
}
