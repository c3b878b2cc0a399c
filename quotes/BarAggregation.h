// Longer bars made from shorter ones: weekly, monthly, quarterly, half-yearly
// and yearly bars from daily bars; N-minute bars from 1-minute bars.
#pragma once

#include <vector>

#include "quotes/BarTypes.h"

namespace quotes {

// The frequency a derived frequency is made from (FreqDay or Freq1Min), or
// the frequency itself when it is stored as it is.
FrequencyType BaseFrequency(FrequencyType frequency);
// The most base bars one bar of frequency can hold (one per calendar day or minute).
int BaseBarsPerBar(FrequencyType frequency);

// Groups time-ordered base bars into bars of frequency: open of the first,
// highest high, lowest low, close and open interest of the last, summed
// volume; each bar carries the time of its last base bar.
std::vector<BarRow> AggregateBars(const std::vector<BarRow>& base, FrequencyType frequency);

}  // namespace quotes
