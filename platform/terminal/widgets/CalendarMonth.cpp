/*
 * Does the date arithmetic behind a month grid: month lengths, weekdays, the day a cell holds, and
 * steps across year ends.
 */
#include "terminal/CalendarMonth.h"

namespace terminal {

bool CalendarMonth::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int CalendarMonth::DaysIn(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int CalendarMonth::Weekday(int year, int month, int day) {
    // Sakamoto's method: month offsets for a year that starts in March.
    static constexpr int kOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so a leap day counts only from March on.
    if (month < 3) --year;
    const int n = year + year / 4 - year / 100 + year / 400 + kOffsets[month - 1] + day;
    return ((n % 7) + 7) % 7;
}

int CalendarMonth::DayAt(int nCell) const {
    const int day = nCell - FirstCell() + 1;
    return day >= 1 && day <= Days() ? day : 0;
}

CalendarMonth CalendarMonth::Plus(int nMonths) const {
    const int index = year * 12 + (month - 1) + nMonths;
    // Rounds down, not toward zero: index -1 gives year (-1 - 11) / 12 = -1 and month -1 + 12 + 1
    // = 12.
    const int y = index >= 0 ? index / 12 : (index - 11) / 12;
    return CalendarMonth{y, index - y * 12 + 1};
}

}  // namespace terminal
