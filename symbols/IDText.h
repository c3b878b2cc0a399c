// The id text of a symbol list: entry ids joined by single commas, with no
// quoting, so an id never holds a comma. A subtitle's id is its caption
// followed by ":".
#pragma once

#include <string_view>
#include <vector>

#include "terminal/SymbolInfo.h"

namespace symbols {

// The ids of an id text in order. Each piece up to a comma is one id, so a
// leading or doubled comma gives an empty id there and a trailing comma none.
std::vector<std::string_view> SplitIDText(std::string_view text);

// An id names a subtitle when it holds ":" and its first ":" is not its first
// character; every other id is a symbol code.
bool IsSubtitleID(std::string_view id);

// The code text of a record, never reading past its fixed field.
std::string_view RecordCode(const SymbolInfo& info);

}  // namespace symbols
