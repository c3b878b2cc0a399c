// The lookups over the export's own arrays, for the getters that already
// hold them. Each throws an ApiError that names an unknown code or id.
#pragma once

#include "afx/Collections.h"

namespace capi {

// "name(code)" for every code (SHEETPORT_ERROR_NOT_FOUND names an unknown one).
CStringArray SymbolCaptions(const CStringArray& codes);
// The name of every quote field id (SHEETPORT_ERROR_NOT_FOUND names an unknown one).
CStringArray FieldNames(const CUIntArray& ids);

}  // namespace capi
