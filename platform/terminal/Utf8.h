// UTF-8 well-formedness, as the bundle reader and the symbol store need it.
#pragma once

#include "TerminalInternal.h"

#include <string_view>

namespace terminal {

// True when text is well-formed UTF-8: no stray continuation bytes, no
// overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

}  // namespace terminal
