// The utility library's tests of a frequency value.
#pragma once

#include "terminal/FrequencyType.h"

class CFrequencyUtility {
public:
    // Every value 1..22 is a frequency.
    static bool IsValid(FrequencyType nFrequency);
    // Ticks.
    static bool IsTick(FrequencyType nFrequency);
    // Minute bars: 2..7 and 17..22.
    static bool IsMin(FrequencyType nFrequency);
};
