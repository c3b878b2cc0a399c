// The date texts of the history settings page.
#include <gtest/gtest.h>

#include <string>

#include "ui/settings/HistDate.h"

namespace {

// One text and its expected outcome; the number is compared only when the text parses.
struct ParseCase {
    const char* text;
    bool parses;
    int yyyymmdd;  // when it parses
};

}  // namespace

// The accepted form is a four-digit year with one or two digits each for month and day, and
// nothing before or after. Accepted dates run from 1971/1/1 to 2037/12/31; the days just outside
// are refused.
TEST(HistDateTest, ParsesOnlyTheSlashFormWithARealCalendarDay) {
    const ParseCase cases[] = {
        {"2024/2/29", true, 20240229}, {"2024/02/05", true, 20240205}, {"2024/2/5", true, 20240205},
        {"1971/1/1", true, 19710101},  {"2037/12/31", true, 20371231}, {"2000/2/29", true, 20000229},
        {"2023/2/29", false, 0},       {"1900/2/29", false, 0},        {"2100/2/29", false, 0},
        {"2024/2/0", false, 0},        {"2024/13/1", false, 0},        {"2024/0/1", false, 0},
        {"2024/4/31", false, 0},       {"1970/12/31", false, 0},       {"2038/1/1", false, 0},
        {"2024-02-05", false, 0},      {"24/2/5", false, 0},           {"2024//5", false, 0},
        {"2024/2/", false, 0},         {"2024/2/5/", false, 0},        {" 2024/2/5", false, 0},
        {"2024/2/5 ", false, 0},       {"2024/ 2/5", false, 0},        {"", false, 0},
        {"2024/002/5", false, 0},      {"2024/2/005", false, 0},       {"20240/2/5", false, 0},
        {"2024/2", false, 0},          {"/2024/2/5", false, 0},        {"2024/12/310", false, 0},
        {"2024/2/5\n", false, 0},      {"２０２４/2/5", false, 0},     {"2024/٢/5", false, 0},
        {"2024/02/05x", false, 0},     {"2024/+2/5", false, 0},        {"2024/-2/5", false, 0},
    };
    for (const ParseCase& c : cases) {
        // Starts at noon on an unrelated day, so the checks can tell a written result from an
        // untouched one.
        CTime date(CTime(1990, 1, 1, 12, 0, 0));
        const CTime untouched = date;
        EXPECT_EQ(ParseHistDate(c.text, &date) != FALSE, c.parses) << '"' << c.text << '"';
        if (c.parses) {
            EXPECT_EQ(ToYyyymmdd(date), c.yyyymmdd) << c.text;
            // The noon of the starting value must be gone: a parsed date is midnight.
            EXPECT_EQ(date.GetHour(), 0) << c.text;
            EXPECT_EQ(date.GetMinute(), 0) << c.text;
        } else {
            // Callers can rely on their old date surviving a refused text.
            EXPECT_EQ(date, untouched) << c.text;
        }
    }
    // A long text is refused without reading past it.
    EXPECT_FALSE(ParseHistDate(CString(std::string(100000, '1').c_str()), nullptr));
}

TEST(HistDateTest, FormatsWithTwoDigitMonthAndDay) {
    EXPECT_EQ(FormatHistDate(CTime(2024, 3, 5, 0, 0, 0)).ToStdString(), "2024/03/05");
    // A time late in the day does not round up to the next day.
    EXPECT_EQ(FormatHistDate(CTime(1999, 12, 31, 23, 59, 0)).ToStdString(), "1999/12/31");
}

TEST(HistDateTest, OneYearBackTurnsTheLeapDayIntoTheTwentyEighth) {
    // 2023 has no February 29, so the day drops to the 28th instead of running over into March 1.
    EXPECT_EQ(ToYyyymmdd(OneYearBefore(CTime(2024, 2, 29, 10, 0, 0))), 20230228);
    EXPECT_EQ(ToYyyymmdd(OneYearBefore(CTime(2024, 3, 5, 10, 0, 0))), 20230305);
    EXPECT_EQ(ToYyyymmdd(OneYearBefore(CTime(2025, 1, 1, 0, 0, 0))), 20240101);
    // The day number is kept, so the 28th does not become the 29th of the leap year.
    EXPECT_EQ(ToYyyymmdd(OneYearBefore(CTime(2025, 2, 28, 0, 0, 0))), 20240228);
}
