// Checks of what a caller passes in: present, valid UTF-8, within the limits
// of sheetport.h. Each throws an ApiError (SHEETPORT_ERROR_ARGUMENT) that
// names the argument.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace capi {

// A text argument; what names it in the message ("data folder").
std::string_view RequireText(const char* text, const char* what, size_t maxBytes);
// An optional text: null gives an empty view.
std::string_view OptionalText(const char* text, const char* what, size_t maxBytes);
// Entry index of an array of texts; its name is made only when it fails.
std::string_view RequireArrayText(const char* text, const char* array, size_t index, size_t maxBytes);
// An output pointer.
template <class T>
T* RequireOutput(T* out, const char* what);
// An input array of count entries (null allowed only when count is 0).
void RequireArray(const void* items, size_t count, const char* what);
// Integers the lookups take: no negative ids.
void RequireNonNegative(const int* items, size_t count, const char* what);

// "tw" or "cn" to the language id; null gives 0 (keep the process's).
unsigned short ParseLang(const char* lang);

bool IsValidUtf8(std::string_view text);

}  // namespace capi

#include "capi/ApiError.h"

template <class T>
T* capi::RequireOutput(T* out, const char* what) {
    if (!out) throw ApiError(SHEETPORT_ERROR_ARGUMENT, std::string(what) + " is a null pointer");
    return out;
}
