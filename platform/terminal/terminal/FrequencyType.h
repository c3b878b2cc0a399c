// The bar period of historical and K-line data, shared with the host. The
// numbering is historical: the 3- to 180-minute values come after yearly.
#pragma once

#include <cstdint>

enum FrequencyType : std::int32_t {
    FreqTick = 1,
    Freq1Min = 2,
    Freq5Min = 3,
    Freq10Min = 4,
    Freq15Min = 5,
    Freq30Min = 6,
    Freq60Min = 7,
    FreqDay = 8,
    FreqWeek = 9,
    FreqMonth = 10,
    FreqAdjDay = 11,
    FreqAdjWeek = 12,
    FreqAdjMonth = 13,
    FreqQuarter = 14,
    FreqHalfYear = 15,
    FreqYear = 16,
    Freq20Min = 17,
    Freq3Min = 18,
    Freq45Min = 19,
    Freq90Min = 20,
    Freq120Min = 21,
    Freq180Min = 22,
};
