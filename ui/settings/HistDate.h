// The date texts of the history settings page: "year/month/day" with a
// four-digit year, as the page shows them and the user types them.
#pragma once

#include "afx/CString.h"
#include "afx/CTime.h"

// Parses a date text: only the characters "0123456789/", at most 10 of them,
// the year's four digits before the first "/", a month and a day of one or two
// digits, no "//"; year 1971..2037, a real calendar day. On success *pDate is
// local midnight of that day.
BOOL ParseHistDate(const CString& strText, CTime* pDate);
// "%d/%02d/%02d": year/month/day.
CString FormatHistDate(const CTime& date);
// year * 10000 + month * 100 + day.
int ToYyyymmdd(const CTime& date);
// The same month and day one year before today (29 February becomes 28
// February), at local midnight.
CTime OneYearBefore(const CTime& today);
