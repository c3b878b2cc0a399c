// Reading the number a spin box shows.
#pragma once

#include <string_view>

namespace terminal {

// A whole number with an optional sign, blanks around it and ',' between
// digit groups allowed (as an up-down control writes large numbers). False,
// leaving value alone, for anything else or a number out of int's range.
bool ParseSpinBoxText(std::string_view text, int& value);

}  // namespace terminal
