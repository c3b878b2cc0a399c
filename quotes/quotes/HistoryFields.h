// The history fields bars carry: the history field ids of the field table
// (6501 open ... 6510 open interest, the string-table ids of their captions)
// mapped to a bar's columns.
#pragma once

#include "quotes/BarTypes.h"

namespace quotes {

enum class BarColumn { Open, High, Low, Close, AdjOpen, AdjHigh, AdjLow, AdjClose, Volume, OpenInterest };

inline constexpr int kFirstHistoryFieldId = 6501;
inline constexpr int kLastHistoryFieldId = 6573;

// True for an id of the history field table (6501..6573).
bool IsHistoryFieldId(int id);
// The column of a history field at a frequency (the adjusted frequencies give
// adjusted prices for open, high, low and close too); false for a history
// field that bars do not carry.
bool HistoryFieldColumn(int id, FrequencyType frequency, BarColumn& column);
double BarValue(const BarRow& bar, BarColumn column);

}  // namespace quotes
