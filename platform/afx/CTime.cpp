/*
 * Holds time spans as a plain count of seconds and converts local calendar dates to and from
 * std::time_t.
 */
#include "afx/CTime.h"

#include <stdexcept>

CTimeSpan::CTimeSpan(LONG days, int hours, int minutes, int seconds) noexcept
    : m_timeSpan(static_cast<LONGLONG>(days) * 86400 + static_cast<LONGLONG>(hours) * 3600 + static_cast<LONGLONG>(minutes) * 60 +
                 seconds) {}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) {
    std::tm parts{};
    parts.tm_year = nYear - 1900;
    parts.tm_mon = nMonth - 1;
    parts.tm_mday = nDay;
    parts.tm_hour = nHour;
    parts.tm_min = nMin;
    parts.tm_sec = nSec;
    // A negative nDST leaves it to mktime to work out whether daylight saving time applies.
    parts.tm_isdst = nDST;
    // mktime normalises the fields, so 31 April becomes 1 May.
    m_time = std::mktime(&parts);
    if (m_time == static_cast<std::time_t>(-1)) throw std::invalid_argument("CTime: date out of range");
}

CTime CTime::GetCurrentTime() { return CTime(std::time(nullptr)); }

std::tm CTime::Local() const {
    std::tm parts{};
    localtime_r(&m_time, &parts);
    return parts;
}

CString CTime::Format(const char* pszFormat) const {
    if (!pszFormat || !*pszFormat) return CString();
    const std::tm parts = Local();
    char buffer[512];
    // strftime returns 0 when the text does not fit, which gives an empty string.
    const size_t n = std::strftime(buffer, sizeof buffer, pszFormat, &parts);
    return CString(buffer, static_cast<int>(n));
}
