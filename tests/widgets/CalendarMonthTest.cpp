// The month arithmetic of the date picker.
#include <gtest/gtest.h>

#include "terminal/CalendarMonth.h"

using terminal::CalendarMonth;

namespace {

TEST(CalendarMonthTest, LengthsAndWeekdays) {
    struct Case {
        int year, month;
        int days;
        int firstWeekday;  // 0 = Sunday
    };
    // 1900 and 2000 cover both sides of the century rule: a year divisible by 100 is a leap year
    // only if 400 divides it too.
    const Case cases[] = {
        {2024, 2, 29, 4}, {2023, 2, 28, 3}, {1900, 2, 28, 4},  {2000, 2, 29, 2},  {2024, 3, 31, 5},
        {2024, 4, 30, 1}, {1971, 1, 31, 5}, {2037, 12, 31, 2}, {2026, 12, 31, 2},
    };
    for (const Case& c : cases) {
        const CalendarMonth m{c.year, c.month};
        EXPECT_EQ(m.Days(), c.days) << c.year << "/" << c.month;
        EXPECT_EQ(m.FirstCell(), c.firstWeekday) << c.year << "/" << c.month;
        // The last day is days - 1 steps after the first. For February 2024 that is (4 + 29 - 1) %
        // 7 = 4, a Thursday like the 1st.
        EXPECT_EQ(CalendarMonth::Weekday(c.year, c.month, c.days), (c.firstWeekday + c.days - 1) % 7);
    }
}

// A cell holds its number minus the first cell plus 1, or 0 outside the month: in March 2024 cell
// 35 gives 35 - 5 + 1 = 31.
TEST(CalendarMonthTest, GridCellsHoldTheDaysInOrder) {
    const CalendarMonth march{2024, 3};  // starts on a Friday
    EXPECT_EQ(march.DayAt(4), 0);
    EXPECT_EQ(march.DayAt(5), 1);
    EXPECT_EQ(march.DayAt(35), 31);
    EXPECT_EQ(march.DayAt(36), 0);
    const CalendarMonth february{2015, 2};  // 28 days from a Sunday: exactly four rows
    EXPECT_EQ(february.DayAt(0), 1);
    EXPECT_EQ(february.DayAt(27), 28);
    EXPECT_EQ(february.DayAt(28), 0);
}

TEST(CalendarMonthTest, SteppingMonthsCrossesYears) {
    struct Case {
        CalendarMonth from;
        int nMonths;
        CalendarMonth to;
    };
    // From January 1971 to December 2037 is 66 * 12 + 11 = 803 months.
    const Case cases[] = {
        {{2024, 1}, -1, {2023, 12}}, {{2024, 12}, 1, {2025, 1}},   {{2024, 3}, -27, {2021, 12}},
        {{2024, 3}, 0, {2024, 3}},   {{1971, 1}, 803, {2037, 12}},
    };
    for (const Case& c : cases) {
        const CalendarMonth to = c.from.Plus(c.nMonths);
        EXPECT_EQ(to.year, c.to.year) << c.nMonths;
        EXPECT_EQ(to.month, c.to.month) << c.nMonths;
        // MonthsUntil must undo Plus, with the sign kept for steps back.
        EXPECT_EQ(c.from.MonthsUntil(to), c.nMonths);
    }
}

}  // namespace
