// The date picker behind ktSelectDate: the month it opens on, picking a date
// as a user does, the arrows, and cancelling.
#include <gtest/gtest.h>

#include "afx/Resources.h"
#include "terminal/CalendarMonth.h"
#include "terminal/DialogAutomation.h"
#include "terminal/SelectDate.h"
#include "terminal/TerminalResourceIds.h"

using automation::ModalWindow;
using terminal::PickerDate;

namespace terminal {
// Stands in the namespace of PickerDate because GoogleTest finds PrintTo by argument-dependent
// lookup; failures then show a date instead of raw bytes.
void PrintTo(const PickerDate& d, std::ostream* os) { *os << d.year << "/" << d.month << "/" << d.day; }
}  // namespace terminal

namespace {

class DatePickerTest : public ::testing::Test {
protected:
    // Runs after a failed test too, so a handler left in the queue cannot meet the dialog of the
    // next test.
    void TearDown() override {
        automation::ClearModalHandlers();
        AfxSetResourceLanguage(LANG_TRADITIONAL_CHINESE);
    }

    // The handler must be queued before the call, since ktSelectDate runs the dialog and returns
    // after it has closed. An empty queue afterwards shows that the handler was used. Tests whose
    // handler just looks at the window, without confirming or cancelling, ignore the returned
    // value.
    int Select(CTime& date, automation::ModalHandler handler) {
        automation::PushModalHandler(std::move(handler));
        const int nResult = ktSelectDate(&date);
        EXPECT_EQ(automation::PendingModalHandlers(), 0u) << "the date picker never opened";
        return nResult;
    }
};

// The day shown in each cell of the grid; 0 for a hidden cell.
std::vector<int> GridDays(const ModalWindow& w) {
    std::vector<int> days;
    for (int id = IDC_DATE_FIRST_DAY; id <= IDC_DATE_LAST_DAY; ++id) {
        const automation::ControlInfo cell = w.Control(id);
        // The text of a hidden cell is not parsed, because std::stoi throws on a text without a
        // number.
        days.push_back(cell.visible ? std::stoi(cell.text) : 0);
    }
    return days;
}

TEST_F(DatePickerTest, OpensOnTheGivenDate) {
    CTime date(2024, 3, 5, 10, 30, 0);
    Select(date, [](ModalWindow& w) {
        ASSERT_TRUE(terminal::IsDatePicker(w));
        EXPECT_FALSE(terminal::IsSymbolSearchDialog(w));
        EXPECT_EQ(w.Caption(), "選擇日期");
        EXPECT_EQ(w.Control(IDC_DATE_TITLE).text, "2024年3月");
        EXPECT_EQ(terminal::PickedDate(w), (PickerDate{2024, 3, 5}));
        EXPECT_EQ(w.Control(IDC_DATE_SELECTED).text, "2024/03/05");
        // Five hidden cells come before the 1st, and the 5th is four cells after it: cell 9.
        EXPECT_EQ(w.FocusId(), IDC_DATE_FIRST_DAY + 5 + 4) << "the focus starts on the day picked";
        // March 2024 starts on a Friday: five hidden cells, then 1 to 31.
        const std::vector<int> days = GridDays(w);
        // The grid has six weeks of seven cells. Cell 5 shows 1 and cell 35 shows 31; the six
        // cells after that are hidden again.
        for (int cell = 0; cell < 42; ++cell) {
            const int expected = cell >= 5 && cell < 36 ? cell - 4 : 0;
            EXPECT_EQ(days[static_cast<size_t>(cell)], expected) << "cell " << cell;
        }
    });
}

TEST_F(DatePickerTest, PickingADateReturnsItAtTheSameTimeOfDay) {
    // The picks lie before and after the opening month, and the last two are the first and last
    // dates offered.
    const PickerDate picks[] = {{2024, 3, 20}, {2023, 12, 25}, {2019, 7, 1}, {2025, 2, 28}, {1971, 1, 1}, {2037, 12, 31}};
    for (const PickerDate& pick : picks) {
        CTime date(2024, 3, 5, 10, 30, 15);
        // The handler does nothing besides PickDate, so a result of 1 means that the helper also
        // confirms the dialog.
        EXPECT_EQ(Select(date, [&](ModalWindow& w) { EXPECT_TRUE(terminal::PickDate(w, pick.year, pick.month, pick.day)); }), 1);
        EXPECT_EQ(date, CTime(pick.year, pick.month, pick.day, 10, 30, 15));
    }
}

TEST_F(DatePickerTest, OkWithoutAClickReturnsTheDateShown) {
    CTime date(2024, 2, 29, 0, 0, 0);
    EXPECT_EQ(Select(date, [](ModalWindow& w) { w.Click(IDOK); }), 1);
    EXPECT_EQ(date, CTime(2024, 2, 29, 0, 0, 0));
}

// Another day is picked before cancelling, so the test fails if the dialog writes to the caller's
// date before it is confirmed. April 2024 starts on a Monday, so cell 10 is the 10th.
TEST_F(DatePickerTest, CancelLeavesTheDateUnchanged) {
    const CTime given(2024, 3, 5, 10, 30, 0);
    CTime date = given;
    EXPECT_EQ(Select(date,
                     [](ModalWindow& w) {
                         w.Click(IDC_DATE_NEXT_MONTH);
                         w.Click(IDC_DATE_FIRST_DAY + 10);
                         EXPECT_TRUE(terminal::CancelDatePicker(w));
                     }),
              0);
    EXPECT_EQ(date, given);
    EXPECT_EQ(Select(date, [](ModalWindow& w) { w.PressKey(automation::Key::Escape); }), 0);
    EXPECT_EQ(date, given);
    // Called directly because no handler is to be queued: a null date gives the same 0 as
    // cancelling.
    EXPECT_EQ(ktSelectDate(nullptr), 0);
}

// The day is cut to the length of the new month, as in January 31 to February 29. The month is
// held between January 1971 and December 2037: a year back from May 1971 stops at January 1971 and
// keeps the 2nd.
TEST_F(DatePickerTest, TheArrowsStepMonthsAndYearsKeepingTheDayWherePossible) {
    struct Case {
        CTime start;
        int nArrow;
        PickerDate shown;
        bool bPrevEnabled;
        bool bNextEnabled;
    };
    const Case cases[] = {
        {CTime(2024, 1, 31, 12, 0, 0), IDC_DATE_NEXT_MONTH, {2024, 2, 29}, true, true},
        {CTime(2024, 3, 31, 12, 0, 0), IDC_DATE_PREV_MONTH, {2024, 2, 29}, true, true},
        {CTime(2024, 2, 29, 12, 0, 0), IDC_DATE_NEXT_YEAR, {2025, 2, 28}, true, true},
        {CTime(2024, 1, 15, 12, 0, 0), IDC_DATE_PREV_YEAR, {2023, 1, 15}, true, true},
        {CTime(1971, 5, 2, 12, 0, 0), IDC_DATE_PREV_YEAR, {1971, 1, 2}, false, true},
        {CTime(2037, 11, 30, 12, 0, 0), IDC_DATE_NEXT_MONTH, {2037, 12, 30}, true, false},
        {CTime(1965, 6, 1, 12, 0, 0), 0, {1971, 1, 1}, false, true},  // before the years offered
    };
    for (const Case& c : cases) {
        CTime date = c.start;
        Select(date, [&](ModalWindow& w) {
            // An arrow of 0 means no click, which leaves the date the dialog opened on.
            if (c.nArrow) w.Click(c.nArrow);
            EXPECT_EQ(terminal::PickedDate(w), c.shown) << c.start.Format("%Y/%m/%d") << " " << c.nArrow;
            // The month and year arrows of one direction share one expectation: they go off
            // together at the last month offered on that side. In May 1971 the year arrow still
            // works, although a full year back is out of range.
            EXPECT_EQ(w.Control(IDC_DATE_PREV_MONTH).enabled, c.bPrevEnabled);
            EXPECT_EQ(w.Control(IDC_DATE_PREV_YEAR).enabled, c.bPrevEnabled);
            EXPECT_EQ(w.Control(IDC_DATE_NEXT_MONTH).enabled, c.bNextEnabled);
            EXPECT_EQ(w.Control(IDC_DATE_NEXT_YEAR).enabled, c.bNextEnabled);
        });
    }
}

TEST_F(DatePickerTest, ClickingADayPicksIt) {
    CTime date(2024, 3, 5, 8, 0, 0);
    EXPECT_EQ(Select(date,
                     [](ModalWindow& w) {
                         // The 1st is in cell 5, so the 20th is 19 cells on, in cell 24.
                         w.Click(IDC_DATE_FIRST_DAY + 5 + 19);  // the 20th
                         EXPECT_EQ(w.Control(IDC_DATE_SELECTED).text, "2024/03/20");
                         // Cell 0 lies before March 1, so the click is refused and the date picked
                         // before it must stay.
                         EXPECT_FALSE(w.Click(IDC_DATE_FIRST_DAY)) << "a hidden cell takes no click";
                         EXPECT_EQ(w.Control(IDC_DATE_SELECTED).text, "2024/03/20");
                         // The arrow keys move through the grid; Enter picks the day there.
                         w.PressKey(automation::Key::Right);
                         EXPECT_EQ(w.FocusId(), IDC_DATE_FIRST_DAY + 5 + 20);
                         w.PressKey(automation::Key::Return);
                     }),
              1);
    // Return accepted the dialog without a click on OK, with the day that the Right key had moved
    // to, not the 20th that was clicked.
    EXPECT_EQ(date, CTime(2024, 3, 21, 8, 0, 0));
}

// The arrow keys on a day pick the day before or after and the same day a
// week away, on into the month before or after (not past the years
// offered); the day picked shows pushed and has the focus.
TEST_F(DatePickerTest, ArrowKeysPickDaysAndWeeksAcrossMonths) {
    using automation::Key;
    struct Case {
        CTime start;
        Key key;
        PickerDate picked;
    };
    // The steps across a month end depend on its length: left from March 1, 2024 gives February
    // 29. At the two ends of the range a key that would leave it changes nothing.
    const Case cases[] = {
        {CTime(2024, 3, 20, 8, 0, 0), Key::Right, {2024, 3, 21}}, {CTime(2024, 3, 20, 8, 0, 0), Key::Left, {2024, 3, 19}},
        {CTime(2024, 3, 20, 8, 0, 0), Key::Down, {2024, 3, 27}},  {CTime(2024, 3, 20, 8, 0, 0), Key::Up, {2024, 3, 13}},
        {CTime(2024, 3, 31, 8, 0, 0), Key::Right, {2024, 4, 1}},  {CTime(2024, 3, 1, 8, 0, 0), Key::Left, {2024, 2, 29}},
        {CTime(2024, 3, 28, 8, 0, 0), Key::Down, {2024, 4, 4}},   {CTime(2024, 1, 3, 8, 0, 0), Key::Up, {2023, 12, 27}},
        {CTime(1971, 1, 1, 8, 0, 0), Key::Left, {1971, 1, 1}},    {CTime(2037, 12, 31, 8, 0, 0), Key::Down, {2037, 12, 31}},
    };
    for (const Case& c : cases) {
        CTime date = c.start;
        Select(date, [&](ModalWindow& w) {
            w.PressKey(c.key);
            const PickerDate picked = terminal::PickedDate(w);
            EXPECT_EQ(picked, c.picked) << c.start.Format("%Y/%m/%d");
            const terminal::CalendarMonth month{picked.year, picked.month};
            // For March 21, 2024 this is cell 5 + 21 - 1 = 25. The month comes from the date
            // picked, because the key may have turned the page.
            const int cell = IDC_DATE_FIRST_DAY + month.FirstCell() + picked.day - 1;
            EXPECT_EQ(w.FocusId(), cell) << c.start.Format("%Y/%m/%d");
            // Goes through the whole grid, so a day that stays pushed after the selection has
            // moved on is found as well.
            for (int id = IDC_DATE_FIRST_DAY; id <= IDC_DATE_LAST_DAY; ++id)
                EXPECT_EQ(w.Control(id).pushed, id == cell) << "cell " << id - IDC_DATE_FIRST_DAY;
        });
    }
}

// After a month arrow that disables itself, the focus goes to the day picked.
TEST_F(DatePickerTest, AFocusedArrowThatIsDisabledHandsTheFocusToTheDayPicked) {
    CTime date(2037, 11, 20, 8, 0, 0);
    Select(date, [](ModalWindow& w) {
        // December 2037 is the last month offered, so this click disables the arrow that was
        // clicked.
        w.Click(IDC_DATE_NEXT_MONTH);
        const terminal::CalendarMonth month{2037, 12};
        // That month starts on a Tuesday, so the 20th is in cell 2 + 20 - 1 = 21.
        EXPECT_EQ(w.FocusId(), static_cast<int>(IDC_DATE_FIRST_DAY + month.FirstCell() + 20 - 1));
    });
}

TEST_F(DatePickerTest, ImpossibleDatesAreRefusedByTheHelper) {
    CTime date(2024, 3, 5, 8, 0, 0);
    Select(date, [](ModalWindow& w) {
        // The first two dates do not exist; the other two do, but lie one day outside the range
        // offered.
        for (const PickerDate bad :
             {PickerDate{2023, 2, 29}, PickerDate{2024, 13, 1}, PickerDate{1970, 12, 31}, PickerDate{2038, 1, 1}}) {
            EXPECT_THROW(terminal::PickDate(w, bad.year, bad.month, bad.day), automation::AutomationError);
        }
        // A refused date must not leave the dialog partly moved, for instance on another month.
        EXPECT_EQ(terminal::PickedDate(w), (PickerDate{2024, 3, 5}));
        // This helper is for the symbol search dialog and must refuse a window of another kind.
        EXPECT_THROW(terminal::ChooseSearchRow(w, 0), automation::AutomationError);
    });
}

TEST_F(DatePickerTest, SimplifiedChineseTemplate) {
    // Must be set before the dialog opens. The fixture puts Traditional Chinese back afterwards.
    AfxSetResourceLanguage(LANG_SIMPLIFIED_CHINESE);
    CTime date(2024, 3, 5, 8, 0, 0);
    Select(date, [](ModalWindow& w) {
        EXPECT_EQ(w.Caption(), "选择日期");
        EXPECT_EQ(w.Control(IDOK).text, "确定");
        // The title reads the same in both languages, so the caption and the OK button are what
        // tell the templates apart.
        EXPECT_EQ(w.Control(IDC_DATE_TITLE).text, "2024年3月");
    });
}

}  // namespace
