// The 22 frequencies in the order the K-line helper shows them, and the
// string-table id of each one's label: the product's one table, read by its
// frequency lists and by hosts that print a frequency by name.
#pragma once

#include <array>

#include "afx/Types.h"
#include "terminal/FrequencyType.h"

// All 22 frequencies in display order, as the K-line helper offers them.
inline constexpr std::array<FrequencyType, 22> kKLineFrequencyList = {
    FreqTick,   Freq1Min,    Freq3Min,     Freq5Min,    Freq10Min,    Freq15Min, Freq20Min, Freq30Min,
    Freq45Min,  Freq60Min,   Freq90Min,    Freq120Min,  Freq180Min,   FreqDay,   FreqWeek,  FreqMonth,
    FreqAdjDay, FreqAdjWeek, FreqAdjMonth, FreqQuarter, FreqHalfYear, FreqYear};

// The string-table id of a frequency's label, 0 for values outside 1..22.
// The labels are strings 44023..44044 in display order.
constexpr UINT GetFrequencyLabelID(int nFrequency) {
    constexpr UINT kFirstLabelID = 44023;
    for (size_t i = 0; i < kKLineFrequencyList.size(); ++i)
        if (kKLineFrequencyList[i] == nFrequency) return kFirstLabelID + static_cast<UINT>(i);
    return 0;
}
