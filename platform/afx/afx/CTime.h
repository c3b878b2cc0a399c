// A point in time with one-second resolution, read and formatted in local time.
#pragma once

#include <ctime>

#include "afx/CString.h"
#include "afx/Types.h"

// Time is kept as plain counts of seconds: a signed length in CTimeSpan and a moment counted from
// the UTC epoch in CTime. Arithmetic and comparison work directly on those counts, so the time
// zone plays no part in them. Local time enters through the calendar constructor, the field
// getters and Format.
class CTimeSpan {
public:
    constexpr CTimeSpan() noexcept = default;
    constexpr explicit CTimeSpan(LONGLONG seconds) noexcept : m_timeSpan(seconds) {}
    CTimeSpan(LONG days, int hours, int minutes, int seconds) noexcept;

    // Integer division drops the remainder toward zero: 90000 seconds is 1 day, and -90000 is -1.
    // The same holds for the hour and minute totals, which cover the whole span.
    LONGLONG GetDays() const noexcept { return m_timeSpan / 86400; }
    LONGLONG GetTotalHours() const noexcept { return m_timeSpan / 3600; }
    LONGLONG GetTotalMinutes() const noexcept { return m_timeSpan / 60; }
    LONGLONG GetTotalSeconds() const noexcept { return m_timeSpan; }

    friend constexpr bool operator==(CTimeSpan, CTimeSpan) = default;
    friend constexpr auto operator<=>(CTimeSpan, CTimeSpan) = default;

private:
    LONGLONG m_timeSpan = 0;
};

class CTime {
public:
    constexpr CTime() noexcept = default;
    constexpr CTime(std::time_t time) noexcept : m_time(time) {}
    // Local date and time; nDST < 0 lets the C library decide daylight time.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);

    static CTime GetCurrentTime();

    std::time_t GetTime() const noexcept { return m_time; }
    // The C tm structure counts years from 1900 and months from 0, hence the offsets here and in
    // GetMonth.
    int GetYear() const { return Local().tm_year + 1900; }
    int GetMonth() const { return Local().tm_mon + 1; }
    int GetDay() const { return Local().tm_mday; }
    int GetHour() const { return Local().tm_hour; }
    int GetMinute() const { return Local().tm_min; }
    int GetSecond() const { return Local().tm_sec; }
    int GetDayOfWeek() const { return Local().tm_wday + 1; }  // 1 = Sunday

    // strftime conversions in local time ("%Y/%m/%d", "%W" ...).
    CString Format(const char* pszFormat) const;

    CTimeSpan operator-(CTime other) const noexcept { return CTimeSpan(m_time - other.m_time); }
    // Adds elapsed seconds, not calendar days: 86400 seconds across a daylight change lands on a
    // different local hour.
    CTime operator+(CTimeSpan span) const noexcept { return CTime(m_time + span.GetTotalSeconds()); }
    CTime operator-(CTimeSpan span) const noexcept { return CTime(m_time - span.GetTotalSeconds()); }
    friend constexpr bool operator==(CTime, CTime) = default;
    friend constexpr auto operator<=>(CTime, CTime) = default;

private:
    std::tm Local() const;

    std::time_t m_time = 0;  // seconds since 1970-01-01 00:00 UTC
};
