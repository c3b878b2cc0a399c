// The widget library's date picker.
#pragma once

#include "afx/CTime.h"

// Shows the modal date picker on the date of *pDate. Non-zero when the user
// picked a date with OK: *pDate then holds it (at the time of day *pDate had).
// 0 when cancelled or without a date: *pDate is unchanged.
int ktSelectDate(CTime* pDate);
