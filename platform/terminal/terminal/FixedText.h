// Copying text into the fixed-size text fields of shared records.
#pragma once

#include <cstddef>
#include <string_view>

// Writes text into field[0..size): at most size - 1 bytes, never cutting a
// UTF-8 character in half, NUL-terminated, zero-filled to the end. Returns
// the bytes written (less than text.size() when the text was cut).
std::size_t CopyFixedText(char* field, std::size_t size, std::string_view text);

template <std::size_t N>
std::size_t CopyFixedText(char (&field)[N], std::string_view text) {
    return CopyFixedText(field, N, text);
}
