// The symbolic names of window, dialog and control style bits that dialog
// templates may use, mapped to their values.
#pragma once

#include "AfxInternal.h"

#include <string_view>

#include "afx/Types.h"

// Finds a style name ("WS_TABSTOP", "LBS_HASSTRINGS", ...); names are matched
// exactly, as a resource compiler does. Returns false for an unknown name.
bool LookupStyleName(std::string_view name, DWORD& value);
