// The history wizard run through CallHistDataWizard as a person would: the
// settings page's start, count and date-range modes, its Finish checks and
// what each writes into the server record.
#include <ctime>
#include <functional>

#include "WizardFixture.h"
#include "terminal/DialogAutomation.h"

using namespace wizardtest;

namespace {

// Control ids of the settings page. kByCount and kByDates are the two mode buttons; kCount belongs
// to the first mode, kStart and kEnd to the second.
constexpr int kFrequency = 762, kByCount = 601, kByDates = 602, kCount = 741, kStart = 742, kEnd = 743;
constexpr int kPickStart = 930, kPickEnd = 931, kAdd = 806, kFinish = 12325;
constexpr int kYearItem = 5;  // 年線 in the history frequency list

// A local date shifted by nDays from today, as "yyyy/mm/dd" and as yyyymmdd.
struct Day {
    std::string text;
    int yyyymmdd;
};
// Works in local time and lets mktime carry days over month and year ends: January 31 plus 1 is
// first written as January 32 and becomes February 1.
Day DayFromToday(int nDays) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_mday += nDays;
    // At noon, a clock change of an hour cannot push the result into a neighbouring day.
    local.tm_hour = 12;
    // -1 makes mktime work out daylight saving for the shifted day instead of keeping today's
    // setting.
    local.tm_isdst = -1;
    // Rewrites the fields of local in place, so it has to run before the text and the number are
    // built from them.
    std::mktime(&local);
    char text[16];
    std::strftime(text, sizeof text, "%Y/%m/%d", &local);
    // tm_year counts from 1900 and tm_mon from 0: for March 5, 2024 this is 2024 * 10000 + 3 * 100
    // + 5 = 20240305.
    return {text, (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday};
}

class HistoryWizardTest : public WizardFixture {
protected:
    // Queues a handler that passes the symbol page with the given symbol and then hands the
    // settings page to the test. The handler has to close the wizard by Finish or Cancel; the call
    // then returns 1 or 0.
    int RunOnSettingsPage(const std::function<void(ModalWindow&)>& onSettingsPage, const char* pszSymbol = "2330 台積電") {
        // Capturing by reference is enough, because the handler runs inside CallHistDataWizard,
        // before this function returns.
        automation::PushModalHandler([&](ModalWindow& w) {
            AddSymbolAndNext(w, pszSymbol);
            ASSERT_EQ(w.ActivePageTemplateId(), 603u);
            onSettingsPage(w);
        });
        return CallHistDataWizard();
    }

    // A copy of the server record; start and end are dates as yyyymmdd, or -1 when no date range
    // was stored.
    struct Result {
        std::vector<std::string> symbols;
        std::vector<unsigned> fields;
        int frequency = 0;
        long start = 0, end = 0;
        int length = 0;
    };
    // The getter must succeed even after a cancelled run, as the tests also read the record then.
    static Result Stored() {
        CStringArray symbols;
        CUIntArray fields;
        FrequencyType frequency{};
        Result r;
        EXPECT_EQ(fnGetHistDataWizardData(&symbols, frequency, r.start, r.end, r.length, &fields), 1);
        r.frequency = frequency;
        r.symbols = Texts(symbols);
        r.fields = Ids(fields);
        return r;
    }
    // Date-range mode with the two texts typed in.
    static void EnterDates(ModalWindow& w, const std::string& start, const std::string& end) {
        // The mode comes first, since both date boxes are disabled while the page is in count
        // mode.
        w.Click(kByDates);
        w.Type(kStart, start);
        w.Type(kEnd, end);
    }
};

}  // namespace

TEST_F(HistoryWizardTest, OpensOnDailyBarsCountTwentyAndTheLastYear) {
    EXPECT_EQ(RunOnSettingsPage([&](ModalWindow& w) {
                  const auto frequency = w.Control(kFrequency);
                  EXPECT_EQ(Texts(frequency), (std::vector<std::string>{"日線", "週線", "月線", "季線", "半年線", "年線"}));
                  // The codes have a gap between 10 and 14, so an item's position is not its
                  // frequency. Choose takes the position and the record holds the code.
                  EXPECT_EQ(Data(frequency), (std::vector<unsigned>{8, 9, 10, 14, 15, 16}));
                  EXPECT_EQ(frequency.curSel, 0);
                  EXPECT_EQ(w.Control(kByCount).checked, 1);
                  EXPECT_EQ(w.Control(kByDates).checked, 0);
                  EXPECT_EQ(w.Control(kCount).text, "20");
                  EXPECT_TRUE(w.Control(kCount).enabled);
                  // Date boxes and picker buttons are filled but disabled as long as the count
                  // mode is on.
                  for (int id : {kStart, kEnd, kPickStart, kPickEnd}) EXPECT_FALSE(w.Control(id).enabled) << id;
                  EXPECT_EQ(w.Control(kEnd).text, DayFromToday(0).text);
                  const std::string start = w.Control(kStart).text;
                  const std::string end = w.Control(kEnd).text;
                  // Only the years are compared: on a February 29 the start falls on the 28th, so
                  // month and day need not match.
                  EXPECT_EQ(std::stoi(start.substr(0, 4)) + 1, std::stoi(end.substr(0, 4)));
                  const auto available = w.Control(kAvailable);
                  // The ids run from 6501 to 6573 without a gap, so in the untouched list row n
                  // holds 6501 + n; row 68 is 6569.
                  ASSERT_EQ(available.count, 73);
                  EXPECT_EQ(available.items.front().data, 6501u);
                  EXPECT_EQ(available.items.front().text, "開盤");
                  EXPECT_EQ(available.items.back().data, 6573u);
                  EXPECT_EQ(available.items.back().text, "融資使用率");
                  EXPECT_EQ(available.items[68].text, "EPS");  // 6569 in Traditional Chinese
                  // Only the blank end row.
                  EXPECT_EQ(w.Control(kSelected).count, 1);
                  w.Click(kByDates);
                  EXPECT_FALSE(w.Control(kCount).enabled);
                  for (int id : {kStart, kEnd, kPickStart, kPickEnd}) EXPECT_TRUE(w.Control(id).enabled) << id;
                  // The two mode buttons exclude each other, and each click switches the enabled
                  // boxes as well.
                  EXPECT_EQ(w.Control(kByCount).checked, 0);
                  w.Click(kByCount);
                  EXPECT_EQ(w.Control(kByDates).checked, 0);
                  EXPECT_TRUE(w.Control(kCount).enabled);
                  w.Cancel();
              }),
              0);
}

TEST_F(HistoryWizardTest, SimplifiedCaptionsUseTheMainlandWording) {
    // The language must be set before the wizard opens, as its captions are read afterwards.
    Start(LANG_SIMPLIFIED_CHINESE);
    EXPECT_EQ(RunOnSettingsPage(
                  [&](ModalWindow& w) {
                      const auto available = w.Control(kAvailable);
                      ASSERT_EQ(available.count, 73);
                      EXPECT_EQ(available.items[68].data, 6569u);
                      // The id is the same as in Traditional Chinese, where this field reads
                      // "EPS"; only the caption changes with the language.
                      EXPECT_EQ(available.items[68].text, "每股净利润");
                      EXPECT_EQ(available.items[8].data, 6509u);
                      EXPECT_EQ(available.items[8].text, "成交量");
                      EXPECT_EQ(w.Control(kFrequency).items[0].text, "日线");
                      w.Cancel();
                  },
                  "600519 贵州茅台"),
              0);
}

TEST_F(HistoryWizardTest, ACancelledRunLeavesDailyBarsAndTwentyInTheRecord) {
    // Cancels on the first page, so the settings page is never reached and what the record holds
    // does not come from its boxes.
    automation::PushModalHandler([](ModalWindow& w) { w.Cancel(); });
    EXPECT_EQ(CallHistDataWizard(), 0);
    const Result stored = Stored();
    EXPECT_EQ(stored.frequency, 8);
    EXPECT_EQ(stored.length, 20);
    // -1 stands for no date range.
    EXPECT_EQ(stored.start, -1);
    EXPECT_EQ(stored.end, -1);
    EXPECT_TRUE(stored.symbols.empty());
}

TEST_F(HistoryWizardTest, FieldsGoInAvailableOrderAndReturnToTheirIdPlace) {
    EXPECT_EQ(RunOnSettingsPage([&](ModalWindow& w) {
                  w.SelectRow(kAvailable, 8);                                  // 6509
                  w.SelectRow(kAvailable, 3, {.ctrl = true, .shift = false});  // 6504
                  w.SelectRow(kAvailable, 0, {.ctrl = true, .shift = false});  // 6501
                  w.Click(kAdd);
                  // Clicked in the order 6509, 6504, 6501, but added in the order of the available
                  // list, ahead of the blank end row.
                  EXPECT_EQ(Data(w.Control(kSelected)), (std::vector<unsigned>{6501, 6504, 6509, 0}));
                  auto available = w.Control(kAvailable);
                  EXPECT_EQ(available.count, 70);
                  // After the add the list selects its new top row, now 6502, where the helper
                  // dialog leaves nothing selected.
                  EXPECT_EQ(available.selection, std::vector<int>{0});
                  EXPECT_EQ(available.items[0].data, 6502u);
                  // Deleting 6509 puts it back between 6508 and 6510.
                  w.SelectRow(kSelected, 2);
                  w.Click(kDelete);
                  // The selection moves up to 6504 and not down to the blank end row.
                  EXPECT_EQ(w.Control(kSelected).curSel, 1);
                  available = w.Control(kAvailable);
                  const auto ids = Data(available);
                  ASSERT_EQ(ids.size(), 71u);
                  // With 6501 and 6504 still chosen, the list starts 6502, 6503, 6505, 6506, 6507,
                  // which puts 6508 at index 5.
                  EXPECT_EQ(ids[5], 6508u);
                  EXPECT_EQ(ids[6], 6509u);
                  EXPECT_EQ(ids[7], 6510u);
                  // The first field deleted goes to the top again.
                  w.SelectRow(kSelected, 0);
                  w.Click(kDelete);
                  EXPECT_EQ(Data(w.Control(kAvailable))[0], 6501u);
                  // There is no row above the first, so the selection stays at 0, which is now
                  // 6504.
                  EXPECT_EQ(w.Control(kSelected).curSel, 0);
                  w.Finish();
              }),
              1);
    EXPECT_EQ(Stored().fields, std::vector<unsigned>{6504});
}

TEST_F(HistoryWizardTest, CountModeStoresTheCountWithoutDates) {
    EXPECT_EQ(RunOnSettingsPage([&](ModalWindow& w) {
                  w.Choose(kFrequency, 1);
                  // The largest count the page accepts; 721 is refused in the next test.
                  w.Type(kCount, "720");
                  w.DoubleClickRow(kAvailable, 3);
                  w.Finish();
              }),
              1);
    const Result stored = Stored();
    EXPECT_EQ(stored.frequency, 9);
    EXPECT_EQ(stored.length, 720);
    // The date boxes hold a default range, but count mode does not store it.
    EXPECT_EQ(stored.start, -1);
    EXPECT_EQ(stored.end, -1);
    EXPECT_EQ(stored.fields, std::vector<unsigned>{6504});
    // The record holds the full symbol, not the text shown in the box.
    EXPECT_EQ(stored.symbols, std::vector<std::string>{"2330.TW"});
}

TEST_F(HistoryWizardTest, ACountOutsideTheRangeIsRefusedSilentlyAndTheLastGoodCountShown) {
    // Just above and below the range, negative, not a number, empty, and too large for a 32-bit
    // integer.
    for (const char* bad : {"721", "0", "-5", "abc", "", "99999999999"}) {
        m_messages.clear();
        EXPECT_EQ(RunOnSettingsPage([&](ModalWindow& w) {
                      // With a field chosen, the missing-field check cannot be what stops Finish.
                      w.DoubleClickRow(kAvailable, 0);
                      w.Type(kCount, bad);
                      w.Finish();
                      EXPECT_TRUE(w.IsOpen()) << bad;
                      // The box falls back to the last valid count, here the default 20.
                      EXPECT_EQ(w.Control(kCount).text, "20") << bad;
                      w.Cancel();
                  }),
                  0);
        // Finish refuses without a message, unlike Back, where the spin box reports the range.
        EXPECT_TRUE(m_messages.empty()) << bad;
        const Result stored = Stored();
        EXPECT_EQ(stored.length, 20) << bad;
        EXPECT_EQ(stored.start, -1) << bad;
    }
}

// Finish writes frequency and length before it checks the fields, and Cancel does not take them
// back. The record therefore shows 16 and 30 although the run returned 0.
TEST_F(HistoryWizardTest, FinishWithoutFieldsComesAfterFrequencyAndLengthWereWritten) {
    EXPECT_EQ(RunOnSettingsPage([&](ModalWindow& w) {
                  w.Choose(kFrequency, kYearItem);
                  w.Type(kCount, "30");
                  ClickExpectingMessage(w, kFinish, 48043);
                  w.Cancel();
              }),
              0);
    const Result stored = Stored();
    EXPECT_EQ(stored.frequency, 16);
    EXPECT_EQ(stored.length, 30);
}

// An end after today gives 48048. A text that does not parse, or a start after the end, gives
// 48046. Parsing is checked first: 2038/1/1 lies in the future but outside the accepted years, so
// it gives 48046. A good range stores its number of periods, both ends included: from two days ago
// to today is 3 daily bars.
TEST_F(HistoryWizardTest, DateRangesAreCheckedAgainstTodayAndCounted) {
    // Taken from the clock, because the limit moves with the current day.
    const Day today = DayFromToday(0), tomorrow = DayFromToday(1), twoDaysAgo = DayFromToday(-2);
    struct Case {
        std::string start, end;
        // A position in the frequency box, such as 3 for quarters, not a frequency code.
        int frequencyItem;
        UINT message;  // 0: Finish succeeds
        int length;    // when it succeeds
    } cases[] = {
        {"2020/06/30", "2024/01/02", kYearItem, 0, 5},
        {"2020/6/30", "2024/1/2", kYearItem, 0, 5},
        {today.text, today.text, 0, 0, 1},
        {twoDaysAgo.text, today.text, 0, 0, 3},
        {"2024/01/01", tomorrow.text, 0, 48048, 0},
        {"2024/03/10", "2024/04/02", 3, 0, 2},
        {"2024/02/01", "2024/01/31", 0, 48046, 0},
        {"2024-02-05", today.text, 0, 48046, 0},
        {"2024/2/5", "", 0, 48046, 0},
        {" 2024/2/5", today.text, 0, 48046, 0},
        {"2023/2/29", today.text, 0, 48046, 0},
        {"1970/12/31", today.text, 0, 48046, 0},
        {"2024/02/05", "2038/1/1", 0, 48046, 0},
        {"２０２４/2/5", today.text, 0, 48046, 0},
        {std::string(300, '2'), today.text, 0, 48046, 0},
    };
    for (const Case& c : cases) {
        // Without it, values stored by an earlier successful case would still be there when a
        // failing case checks for -1 and 20.
        Start(LANG_TRADITIONAL_CHINESE);  // a fresh record for each case
        m_messages.clear();
        const int result = RunOnSettingsPage([&](ModalWindow& w) {
            w.Choose(kFrequency, c.frequencyItem);
            // Gives Finish a field, so only the dates can decide the outcome.
            w.DoubleClickRow(kAvailable, 0);
            EnterDates(w, c.start, c.end);
            if (c.message) {
                ClickExpectingMessage(w, kFinish, c.message);
                w.Cancel();
            } else {
                w.Finish();
            }
        });
        const Result stored = Stored();
        if (c.message) {
            EXPECT_EQ(result, 0) << c.start << " - " << c.end;
            EXPECT_EQ(stored.start, -1) << c.start << " - " << c.end;  // nothing written by the failed check
            // The length keeps its default as well, since the period count is written only for a
            // valid range.
            EXPECT_EQ(stored.length, 20) << c.start << " - " << c.end;
            continue;
        }
        EXPECT_EQ(result, 1) << c.start << " - " << c.end;
        EXPECT_EQ(stored.length, c.length) << c.start << " - " << c.end;
        // Holds for any accepted date, as those start in 1971; it also rules out the -1 of count
        // mode.
        EXPECT_GT(stored.start, 19700000);
        EXPECT_LE(stored.start, stored.end);
    }
}

TEST_F(HistoryWizardTest, YearlyBarsStoreTheDatesAsNumbers) {
    EXPECT_EQ(RunOnSettingsPage([&](ModalWindow& w) {
                  w.Choose(kFrequency, kYearItem);
                  w.DoubleClickRow(kAvailable, 0);
                  EnterDates(w, "2020/06/30", "2024/01/02");
                  w.Finish();
              }),
              1);
    const Result stored = Stored();
    EXPECT_EQ(stored.frequency, 16);
    // The years 2020 to 2024, both counted although neither is covered in full.
    EXPECT_EQ(stored.length, 5);
    // The digits of the date read as one number: 2020/06/30 becomes 20200630.
    EXPECT_EQ(stored.start, 20200630);
    EXPECT_EQ(stored.end, 20240102);
}

TEST_F(HistoryWizardTest, TheDateButtonsOpenThePickerOnTheTypedDate) {
    EXPECT_EQ(RunOnSettingsPage([&](ModalWindow& w) {
                  w.Click(kByDates);
                  w.Type(kStart, "2021/3/4");
                  // The picker is a second modal window inside the wizard, so its handler must be
                  // queued before the button is clicked.
                  automation::PushModalHandler([](ModalWindow& picker) {
                      ASSERT_TRUE(terminal::IsDatePicker(picker));
                      EXPECT_EQ(terminal::PickedDate(picker), (terminal::PickerDate{2021, 3, 4}));
                      terminal::PickDate(picker, 2021, 5, 6);
                  });
                  w.Click(kPickStart);
                  // The picked date comes back with two-digit month and day, although the text
                  // typed before had single digits.
                  EXPECT_EQ(w.Control(kStart).text, "2021/05/06");
                  // A text that does not parse starts the picker on today; Cancel changes nothing.
                  w.Type(kEnd, "nonsense");
                  automation::PushModalHandler([](ModalWindow& picker) {
                      const Day today = DayFromToday(0);
                      const auto picked = terminal::PickedDate(picker);
                      // The fallback shows only in the picker; the box still holds the text that
                      // was typed.
                      EXPECT_EQ(picked.year * 10000 + picked.month * 100 + picked.day, today.yyyymmdd);
                      terminal::CancelDatePicker(picker);
                  });
                  w.Click(kPickEnd);
                  EXPECT_EQ(w.Control(kEnd).text, "nonsense");
                  w.Cancel();
              }),
              0);
}

// A refused Back must leave the page complete, including the layout of its buttons; after the
// count is corrected, going back and forth must not lose it.
TEST_F(HistoryWizardTest, BackWithACountOutsideTheRangeKeepsThePageAndItsButtons) {
    EXPECT_EQ(RunOnSettingsPage([&](ModalWindow& w) {
                  w.Type(kCount, "721");
                  m_messages.clear();
                  // Queued ahead of Back, because the message box has to be answered while Back is
                  // still running.
                  AnswerNextMessage();  // the spin box tells the range
                  w.Back();
                  EXPECT_EQ(m_messages.size(), 1u);
                  EXPECT_EQ(w.ActivePageTemplateId(), 603u);
                  // This is the last page, so Next is hidden.
                  EXPECT_FALSE(w.Control(12324).visible);
                  const RECT back = w.Control(12323).rect, next = w.Control(12324).rect;
                  // Back takes the place of the hidden Next button and must still be there after
                  // the refusal.
                  EXPECT_EQ(back.left, next.left);
                  w.Type(kCount, "7");
                  w.Back();
                  // With a valid count Back reaches the symbol page.
                  EXPECT_EQ(w.ActivePageTemplateId(), 1008u);
                  w.Next();
                  EXPECT_EQ(w.Control(kCount).text, "7");  // the page keeps its state
                  // No field had been chosen, so the list still has only its blank end row.
                  EXPECT_EQ(w.Control(kSelected).count, 1);
                  w.DoubleClickRow(kAvailable, 0);
                  w.Finish();
              }),
              1);
    EXPECT_EQ(Stored().length, 7);
}
