/*
 * Classifies frequencies by comparing enumerator values; the range tests rest on the enumeration's
 * numeric order.
 */
#include "terminal/FrequencyUtility.h"

bool CFrequencyUtility::IsValid(FrequencyType nFrequency) { return nFrequency >= FreqTick && nFrequency <= Freq180Min; }

bool CFrequencyUtility::IsTick(FrequencyType nFrequency) { return nFrequency == FreqTick; }

bool CFrequencyUtility::IsMin(FrequencyType nFrequency) {
    // Either of two inclusive ranges makes a value a minute frequency.
    return (nFrequency >= Freq1Min && nFrequency <= Freq60Min) || (nFrequency >= Freq20Min && nFrequency <= Freq180Min);
}
