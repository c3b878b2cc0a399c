// The order of symbol records by code, ASCII letters folded (the framework's
// case-insensitive compare), records of equal codes keeping their order: the
// order of a stable sort with that compare, reached in time linear in the
// number of records.
#pragma once

#include "terminal/SymbolInfo.h"

namespace symbols {

void StableSortByFoldedCode(SymbolInfo* first, SymbolInfo* last);

}  // namespace symbols
