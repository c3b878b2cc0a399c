// One month of the Gregorian calendar as a month view lays it out: its
// length, the weekday it starts on and the cell of each day in a grid of
// weeks running Sunday to Saturday.
#pragma once

namespace terminal {

struct CalendarMonth {
    int year = 1970;
    int month = 1;  // 1..12

    static bool IsLeapYear(int year);
    static int DaysIn(int year, int month);
    // 0 = Sunday ... 6 = Saturday.
    static int Weekday(int year, int month, int day);

    int Days() const { return DaysIn(year, month); }
    // The grid cell (0..41, row by row) of day 1.
    int FirstCell() const { return Weekday(year, month, 1); }
    // The day in grid cell nCell, or 0 when the cell lies outside the month.
    int DayAt(int nCell) const;

    // The month nMonths later (earlier when negative).
    CalendarMonth Plus(int nMonths) const;
    // Months from this one to other.
    int MonthsUntil(const CalendarMonth& other) const { return (other.year - year) * 12 + (other.month - month); }
};

}  // namespace terminal
