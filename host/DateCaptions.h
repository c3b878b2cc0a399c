// The host's captions of the history wizard's start and end dates, for
// printing: yyyy/mm/dd, or "no date range" for -1 (a count of bars asked for).
#pragma once

#include <string>

namespace host {

std::string DateCaption(long yyyymmdd);

}  // namespace host
