// Filling the result structs of sheetport.h. Every list is built in as few
// blocks as possible (the texts of a sheetport_strings lie in one block), so
// that a caller pays little more than the copy itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "afx/Collections.h"
#include "sheetport/sheetport.h"

namespace capi {

void FillStrings(sheetport_strings& out, const CStringArray& texts);
void FillStrings(sheetport_strings& out, const std::vector<std::string>& texts);
void FillStrings(sheetport_strings& out, const std::vector<std::string_view>& texts);
void FillInts(sheetport_ints& out, const CUIntArray& values);
void FillInts(sheetport_ints& out, const std::vector<int>& values);
// A copy the caller frees with sheetport_free_string.
char* NewString(std::string_view text);

}  // namespace capi
