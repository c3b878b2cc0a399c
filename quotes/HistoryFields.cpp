/*
 * Links the numeric ids of history fields to the columns of a bar. A reader first turns each id
 * into a BarColumn for the frequency asked for, then picks that column's value out of every row.
 */
#include "quotes/HistoryFields.h"

namespace quotes {

bool IsHistoryFieldId(int id) { return id >= kFirstHistoryFieldId && id <= kLastHistoryFieldId; }

// The plain price ids follow the frequency: 6504 is the adjusted close at FreqAdjDay but the
// stored close at FreqDay, while 6508 is adjusted at both. Volume and open interest are never
// adjusted. On false, column is left untouched.
bool HistoryFieldColumn(int id, FrequencyType frequency, BarColumn& column) {
    const bool adjusted = frequency == FreqAdjDay || frequency == FreqAdjWeek || frequency == FreqAdjMonth;
    switch (id) {
    case 6501: column = adjusted ? BarColumn::AdjOpen : BarColumn::Open; return true;
    case 6502: column = adjusted ? BarColumn::AdjHigh : BarColumn::High; return true;
    case 6503: column = adjusted ? BarColumn::AdjLow : BarColumn::Low; return true;
    case 6504: column = adjusted ? BarColumn::AdjClose : BarColumn::Close; return true;
    case 6505: column = BarColumn::AdjOpen; return true;
    case 6506: column = BarColumn::AdjHigh; return true;
    case 6507: column = BarColumn::AdjLow; return true;
    case 6508: column = BarColumn::AdjClose; return true;
    case 6509: column = BarColumn::Volume; return true;
    case 6510: column = BarColumn::OpenInterest; return true;
    default: return false;
    }
}

double BarValue(const BarRow& bar, BarColumn column) {
    switch (column) {
    case BarColumn::Open: return bar.open;
    case BarColumn::High: return bar.high;
    case BarColumn::Low: return bar.low;
    case BarColumn::Close: return bar.close;
    case BarColumn::AdjOpen: return bar.adjOpen;
    case BarColumn::AdjHigh: return bar.adjHigh;
    case BarColumn::AdjLow: return bar.adjLow;
    case BarColumn::AdjClose: return bar.adjClose;
    case BarColumn::Volume: return bar.volume;
    case BarColumn::OpenInterest: return bar.openInterest;
    }
    // Reached only by a value outside the listed columns; leaving out a default lets compilers
    // warn when a new column is not handled.
    return 0;
}

}  // namespace quotes
