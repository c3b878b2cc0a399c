/*
 * Turns daily or 1-minute bars into longer ones in a single pass. Each base bar gets an integer
 * key for the period it falls in, and a new bar starts when the key differs from that of the bar
 * before. Since only neighbours are compared, input out of time order would split one period over
 * several bars.
 */
#include "BarAggregation.h"

#include <algorithm>

namespace quotes {

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day within a year that starts in March, which puts the leap day last: 1 March gives 0, 1
    // January gives (153 * 10 + 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

int MinutesPerBar(FrequencyType frequency) {
    switch (frequency) {
    case Freq3Min: return 3;
    case Freq5Min: return 5;
    case Freq10Min: return 10;
    case Freq15Min: return 15;
    case Freq20Min: return 20;
    case Freq30Min: return 30;
    case Freq45Min: return 45;
    case Freq60Min: return 60;
    case Freq90Min: return 90;
    case Freq120Min: return 120;
    case Freq180Min: return 180;
    default: return 0;
    }
}

// The bucket a base bar falls in: bars with equal keys form one bar.
long long BucketKey(BarTime time, FrequencyType frequency) {
    const long long date = BarDate(time);
    const long long y = date / 10000, m = date / 100 % 100, d = date % 100;
    switch (frequency) {
    // A running day count lets a week cross a year end: Sunday 1970-01-04 gives (3 + 3) / 7 = 0,
    // Monday 1970-01-05 gives (4 + 3) / 7 = 1.
    case FreqWeek:
    case FreqAdjWeek:
        // Weeks run Monday to Sunday; 1970-01-01 was a Thursday.
        return (DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) + 3) / 7;
    case FreqMonth:
    case FreqAdjMonth: return y * 100 + m;
    case FreqQuarter: return y * 10 + (m - 1) / 3;
    case FreqHalfYear: return y * 10 + (m - 1) / 6;
    case FreqYear: return y;
    default: {
        const long long clock = time % 1000000;
        // Intraday bars carry their end time: 09:01..09:05 make the 5-minute bar of 09:05.
        const long long minute = clock / 10000 * 60 + clock / 100 % 100 + (clock % 100 ? 1 : 0);
        // Minute 545 (09:05) gives 544 / 5 = 108, as does 541, while 546 gives 109. Midnight takes
        // -1, a key of its own. MinutesPerBar must not be 0 here; AggregateBars returns early for
        // such frequencies.
        return date * 10000 + (minute == 0 ? -1 : (minute - 1) / MinutesPerBar(frequency));
    }
    }
}

}  // namespace

FrequencyType BaseFrequency(FrequencyType frequency) {
    switch (frequency) {
    case FreqWeek:
    case FreqMonth:
    case FreqQuarter:
    case FreqHalfYear:
    case FreqYear:
    case FreqAdjDay:
    case FreqAdjWeek:
    case FreqAdjMonth: return FreqDay;
    default: return MinutesPerBar(frequency) ? Freq1Min : frequency;
    }
}

int BaseBarsPerBar(FrequencyType frequency) {
    switch (frequency) {
    case FreqWeek:
    case FreqAdjWeek: return 7;
    case FreqMonth:
    case FreqAdjMonth: return 31;
    case FreqQuarter: return 92;
    case FreqHalfYear: return 184;
    case FreqYear: return 366;
    default: return std::max(1, MinutesPerBar(frequency));
    }
}

std::vector<BarRow> AggregateBars(const std::vector<BarRow>& base, FrequencyType frequency) {
    // FreqAdjDay has FreqDay as its base but maps to it bar for bar, so there is nothing to group.
    if (BaseFrequency(frequency) == frequency || frequency == FreqAdjDay) return base;
    std::vector<BarRow> bars;
    bars.reserve(base.size() / 4 + 1);
    long long currentKey = 0;
    for (const BarRow& bar : base) {
        const long long key = BucketKey(bar.time, frequency);
        if (bars.empty() || key != currentKey) {
            bars.push_back(bar);
            currentKey = key;
            continue;
        }
        BarRow& into = bars.back();
        // Fields not updated below, such as the open, keep the values of the first base bar.
        into.time = bar.time;
        into.high = std::max(into.high, bar.high);
        into.low = std::min(into.low, bar.low);
        into.close = bar.close;
        into.adjHigh = std::max(into.adjHigh, bar.adjHigh);
        into.adjLow = std::min(into.adjLow, bar.adjLow);
        into.adjClose = bar.adjClose;
        into.volume += bar.volume;
        into.openInterest = bar.openInterest;
    }
    return bars;
}

}  // namespace quotes
