/*
 * Fills frequency drop-downs, reads the choice back and counts bars between two dates. Each entry
 * carries its frequency as item data, so reading a choice depends neither on the label's language
 * nor on the entry's position. The bar count works on calendar numbers alone and knows nothing of
 * holidays or trading days.
 */
#include "ui/settings/Frequency.h"

#include <cstdlib>

#include "afx/CComboBox.h"

namespace {

// Counts whole UTC days since 1970; CountPeriods uses only the difference of two such numbers.
long DayNumber(const CTime& t) { return static_cast<long>(t.GetTime() / 86400); }

// "%W" starts weeks on Monday and gives 0 to the days before the year's first Monday.
int WeekOfYear(const CTime& t) { return std::atoi(t.Format("%W")); }

}  // namespace

CString GetFrequencyLabel(int nFrequency) {
    CString label;
    if (const UINT id = GetFrequencyLabelID(nFrequency)) label.LoadString(id);
    return label;
}

namespace {

template <size_t N>
void FillFrequencyList(CComboBox& combo, const std::array<FrequencyType, N>& frequencies) {
    combo.ResetContent();
    for (FrequencyType frequency : frequencies) {
        // The value is attached at the index AddString returns, so text and value stay paired even
        // if the list box sorts its entries.
        const int index = combo.AddString(GetFrequencyLabel(frequency));
        combo.SetItemData(index, static_cast<DWORD_PTR>(frequency));
    }
    combo.SetCurSel(0);
}

}  // namespace

void FillHistoryFrequencyList(CComboBox& combo) { FillFrequencyList(combo, kHistoryFrequencyList); }

void FillKLineFrequencyList(CComboBox& combo, int nCurrent) {
    FillFrequencyList(combo, kKLineFrequencyList);
    // SelectString finds the first entry that begins with the text, ignoring case.
    const CString label = GetFrequencyLabel(nCurrent);
    // A value outside 1..22 has an empty label and leaves the first entry selected by the fill.
    if (!label.IsEmpty()) combo.SelectString(-1, label);
}

int GetSelectedFrequency(const CComboBox& combo) {
    const int selected = combo.GetCurSel();
    return selected < 0 ? 0 : static_cast<int>(combo.GetItemData(selected));
}

int CountPeriods(const CTime& startDate, const CTime& endDate, int nFrequency) {
    const CTime& start = startDate <= endDate ? startDate : endDate;
    const CTime& end = startDate <= endDate ? endDate : startDate;
    const int yS = start.GetYear(), mS = start.GetMonth();
    const int yE = end.GetYear(), mE = end.GetMonth();
    const int years = yE - yS;
    // Counts calendar months with both ends included: November 2023 to February 2024 gives 12 + 2
    // - 11 + 1 = 4.
    const int months = years * 12 + mE - mS + 1;
    switch (nFrequency) {
    case FreqDay:
    case FreqAdjDay: return static_cast<int>(std::labs(DayNumber(end) - DayNumber(start))) + 1;
    case FreqWeek:
    case FreqAdjWeek: return years * 53 - WeekOfYear(start) + WeekOfYear(end) + 1;
    case FreqMonth:
    case FreqAdjMonth: return months;
    case FreqQuarter:
        // Longer spans round up to whole quarters, so 4 months give 6 / 3 = 2. Up to 3 months, the
        // quarters of the two ends decide: March to April gives 2, April to June gives 1.
        if (months > 3) return (months + 2) / 3;
        return (mE - 1) / 3 == (mS - 1) / 3 ? 1 : 2;
    case FreqHalfYear:
        if (months > 6) return (months + 5) / 6;
        return (mE - 1) / 6 == (mS - 1) / 6 ? 1 : 2;
    case FreqYear: return years + 1;
    default: return 0;
    }
}
