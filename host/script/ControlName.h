// How a script names numbers and controls: integers within the range a
// statement allows, and a control as a path of ids ("781/745": window 745
// inside control 781) or as a button word (OK Cancel Back Next Finish).
#pragma once

#include <string>
#include <vector>

#include "afx/Types.h"

namespace script {

// A decimal integer (optional minus sign) within [min, max]; false for
// anything else, wrapping numbers included.
bool ParseIntegerIn(const std::string& text, long long min, long long max, long long& value);

// Control ids are 16-bit, as dialog templates store them.
constexpr long long kMaxControlId = 0xFFFF;
// Row and item indexes, and the string ids and template ids scripts name.
constexpr long long kMaxIndex = 0x7FFFFFFF;
constexpr long long kMaxResourceId = 0xFFFF;

// The ids of a control name; false with a message for anything else.
bool ParseControlName(const std::string& text, std::vector<int>& path, std::string& error);

// How a script names hCtl inside the modal window hTop: the ids from the
// outermost control down to it, property pages left out ("781/745").
std::string ControlPathOf(HWND hTop, HWND hCtl);

}  // namespace script
