/*
 * Translates bar frequencies to their names and back, and sorts them into daily-based and other
 * ones. Both directions search the same table, so a name that is printed can also be read back.
 */
#include "quotes/BarTypes.h"

#include <array>
#include <charconv>

namespace quotes {

namespace {

struct FrequencyEntry {
    FrequencyType frequency;
    std::string_view name;
};

constexpr std::array kFrequencies = {
    FrequencyEntry{FreqTick, "tick"},         FrequencyEntry{Freq1Min, "1min"},       FrequencyEntry{Freq3Min, "3min"},
    FrequencyEntry{Freq5Min, "5min"},         FrequencyEntry{Freq10Min, "10min"},     FrequencyEntry{Freq15Min, "15min"},
    FrequencyEntry{Freq20Min, "20min"},       FrequencyEntry{Freq30Min, "30min"},     FrequencyEntry{Freq45Min, "45min"},
    FrequencyEntry{Freq60Min, "60min"},       FrequencyEntry{Freq90Min, "90min"},     FrequencyEntry{Freq120Min, "120min"},
    FrequencyEntry{Freq180Min, "180min"},     FrequencyEntry{FreqDay, "day"},         FrequencyEntry{FreqWeek, "week"},
    FrequencyEntry{FreqMonth, "month"},       FrequencyEntry{FreqQuarter, "quarter"}, FrequencyEntry{FreqHalfYear, "halfyear"},
    FrequencyEntry{FreqYear, "year"},         FrequencyEntry{FreqAdjDay, "adjday"},   FrequencyEntry{FreqAdjWeek, "adjweek"},
    FrequencyEntry{FreqAdjMonth, "adjmonth"},
};

}  // namespace

// Decides how bar times are written: HistorySource treats those of daily-based bars as plain dates
// and the others as dates followed by six digits of time.
bool IsDailyBased(FrequencyType frequency) {
    switch (frequency) {
    case FreqDay:
    case FreqWeek:
    case FreqMonth:
    case FreqAdjDay:
    case FreqAdjWeek:
    case FreqAdjMonth:
    case FreqQuarter:
    case FreqHalfYear:
    case FreqYear: return true;
    default: return false;
    }
}

// A plain range check: it holds only while FreqTick is the lowest and Freq180Min the highest
// value, with no gaps between them.
bool IsKnownFrequency(int frequency) { return frequency >= FreqTick && frequency <= Freq180Min; }

std::string_view FrequencyName(FrequencyType frequency) {
    for (const FrequencyEntry& entry : kFrequencies) {
        if (entry.frequency == frequency) return entry.name;
    }
    return "?";
}

// Names must match exactly, including case. Otherwise the whole text must be the number of a known
// frequency; "5x" fails because parsing stops before its end, and empty text matches neither way.
std::optional<FrequencyType> FrequencyFromName(std::string_view name) {
    for (const FrequencyEntry& entry : kFrequencies) {
        if (entry.name == name) return entry.frequency;
    }
    int number = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (ec == std::errc() && end == name.data() + name.size() && IsKnownFrequency(number))
        return static_cast<FrequencyType>(number);
    return std::nullopt;
}

}  // namespace quotes
