/*
 * Converts between typed dates, CTime values and yyyymmdd numbers. The parser checks the shape of
 * the text before it reads any number, then checks the ranges, and builds a CTime only from a day
 * that exists.
 */
#include "ui/settings/HistDate.h"

#include <cstdlib>

namespace {

constexpr int kMaxTextLength = 10;
constexpr int kFirstYear = 1971;
constexpr int kLastYear = 2037;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    case 2: return IsLeapYear(year) ? 29 : 28;
    default: return 31;
    }
}

}  // namespace

BOOL ParseHistDate(const CString& strText, CTime* pDate) {
    const int length = strText.GetLength();
    if (length == 0 || length > kMaxTextLength) return FALSE;
    // SpanIncluding returns the leading run of permitted characters, so equal lengths mean there
    // are no others. Signs and spaces are thus ruled out before atoi, which would accept them.
    if (strText.SpanIncluding("0123456789/").GetLength() != length) return FALSE;
    if (strText.Find("//") >= 0) return FALSE;
    if (strText.Find('/') != 4) return FALSE;
    const CString rest = strText.Mid(5);
    const int slash = rest.Find('/');
    // Rejects a text with no second slash, such as "2024/5", or with nothing after it, such as
    // "2024/5/".
    if (slash < 0 || slash == rest.GetLength() - 1) return FALSE;
    const CString month = rest.Left(slash);
    const CString day = rest.Mid(slash + 1);
    if (month.GetLength() > 2 || day.GetLength() > 2 || day.Find('/') >= 0) return FALSE;
    const int y = std::atoi(strText.Left(4));
    const int m = std::atoi(month);
    const int d = std::atoi(day);
    // The month is tested before DaysInMonth is asked. "2023/2/29" passes every shape test and
    // fails here, as 29 is more than 28.
    if (y < kFirstYear || y > kLastYear || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return FALSE;
    // A null pDate makes the call a pure check.
    if (pDate) *pDate = CTime(y, m, d, 0, 0, 0);
    return TRUE;
}

CString FormatHistDate(const CTime& date) {
    CString text;
    text.Format("%d/%02d/%02d", date.GetYear(), date.GetMonth(), date.GetDay());
    return text;
}

// 5 March 2024 gives 20240000 + 300 + 5 = 20240305, so the numbers sort in date order.
int ToYyyymmdd(const CTime& date) { return date.GetYear() * 10000 + date.GetMonth() * 100 + date.GetDay(); }

CTime OneYearBefore(const CTime& today) {
    int day = today.GetDay();
    // The year before a leap year is never one itself, so 29 February would not exist there.
    if (today.GetMonth() == 2 && day == 29) day = 28;
    return CTime(today.GetYear() - 1, today.GetMonth(), day, 0, 0, 0);
}
