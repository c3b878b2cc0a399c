// UTF-8 well-formedness, as the bundle reader and the symbol store need it.
#pragma once

#include "TerminalInternal.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace terminal {

// True when text is well-formed UTF-8: no stray continuation bytes, no
// overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);
// The length of the well-formed sequence starting at text[i], 0 for none.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i);
// The character of the well-formed sequence of that length at text[i].
char32_t DecodeUtf8At(std::string_view text, std::size_t i, std::size_t length);
// C0 and C1 controls, DEL, and the line and paragraph separators.
bool IsControlCharacter(char32_t code);
// The text as it can be shown in a message: control characters and the
// byte order mark as U+XXXX, bytes that are not UTF-8 as \xNN.
std::string Printable(std::string_view text);

}  // namespace terminal
