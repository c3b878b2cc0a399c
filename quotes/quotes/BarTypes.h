// Bars as the history source keeps and returns them. A bar's time is one
// integer: yyyymmdd for daily and longer bars, yyyymmddHHMMSS for intraday
// bars (exchange-local time, no zone), so that times sort as numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "terminal/FrequencyType.h"

namespace quotes {

using BarTime = long long;

// One bar with its raw and split-adjusted prices.
struct BarRow {
    BarTime time = 0;
    double open = 0, high = 0, low = 0, close = 0;
    double adjOpen = 0, adjHigh = 0, adjLow = 0, adjClose = 0;
    double volume = 0;
    double openInterest = 0;
};

// True for frequencies whose times are dates (day and longer).
bool IsDailyBased(FrequencyType frequency);
// True for the frequencies the history source answers.
bool IsKnownFrequency(int frequency);
// "day", "5min", "week", ... (the names import-bars and the docs use).
std::string_view FrequencyName(FrequencyType frequency);
// The frequency of a name ("day", "5min", "halfyear", or its number); nothing for others.
std::optional<FrequencyType> FrequencyFromName(std::string_view name);

// yyyymmdd of a bar time.
inline long long BarDate(BarTime time) { return time >= 100000000LL ? time / 1000000 : time; }

}  // namespace quotes
