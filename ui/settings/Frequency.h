// Data frequencies: their display labels, the lists the dialogs offer, and
// the number of bars of a day-based frequency between two dates.
#pragma once

#include <array>

#include "afx/CString.h"
#include "afx/CTime.h"
#include "terminal/FrequencyType.h"
#include "ui/settings/FrequencyLabelIds.h"

// The frequencies the history settings page and history helper offer, in order.
inline constexpr std::array<FrequencyType, 6> kHistoryFrequencyList = {FreqDay,     FreqWeek,     FreqMonth,
                                                                       FreqQuarter, FreqHalfYear, FreqYear};

// The label of a frequency from the current module's string table; empty
// for values outside 1..22.
CString GetFrequencyLabel(int nFrequency);

class CComboBox;

// Fills a drop-down list with the history frequencies (label text, value as
// item data) and selects the first, 日線.
void FillHistoryFrequencyList(CComboBox& combo);
// Fills it with all 22 frequencies in display order and selects the entry of
// nCurrent (the first entry whose text begins with its label).
void FillKLineFrequencyList(CComboBox& combo, int nCurrent);
// The value of the selected entry, read from its item data; 0 when none is selected.
int GetSelectedFrequency(const CComboBox& combo);

// Bars of a day-based frequency from one local calendar date to another, both
// included (the order of the dates does not matter); 0 for other frequencies.
int CountPeriods(const CTime& start, const CTime& end, int nFrequency);
