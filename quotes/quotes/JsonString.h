// A text as a JSON string: quotes and backslashes escaped, every control
// character (C0, DEL, C1) and the line and paragraph separators as \uXXXX
// (the short forms \n \t \r \b \f where JSON has them), and bytes that are
// not UTF-8 as U+FFFD, so that any JSON reader takes the output. The one
// writer of JSON strings: the server's status answer and the host program's
// dialog results both go through it.
#pragma once

#include <string>
#include <string_view>

namespace quotes {

std::string JsonString(std::string_view text);

}  // namespace quotes
