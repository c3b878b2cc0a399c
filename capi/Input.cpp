/*
 * Turns the raw pointers of a C call into checked views and values, or throws an error that names
 * the argument. RequireText adds a null check to OptionalText, which measures and validates
 * through Problem; RequireArrayText tries a quick ASCII pass before it falls back on Problem. The
 * views point into the caller's memory and copy nothing, so they are good only while that text
 * lives. No state is kept, so these checks need neither the lock nor a started session.
 */
#include "capi/Input.h"

#include <cstring>

#include "afx/Types.h"

namespace capi {

// Decodes one code point per turn. For E5 8F B0 the lead byte gives 5 and two more bytes to read;
// the code grows to 0x14F and then 0x53F0, which is in range, so i moves on by 3.
bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        unsigned long code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // i + extra is the index of the sequence's last byte, so a sequence cut off by the end of
        // the text is refused before the loop reads past it.
        if (i + extra >= text.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            code = (code << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static const unsigned long kMinimum[] = {0, 0x80, 0x800, 0x10000};
        // For example, C1 81 decodes to 0x41, which is below kMinimum[1] and so refused as a
        // longer spelling of a one-byte character.
        if (code < kMinimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

namespace {

// What is wrong with a text (empty when nothing); view is set when it is fine.
std::string Problem(const char* text, size_t maxBytes, std::string_view& view) {
    // Looks at no more than maxBytes + 1 bytes, even without a terminator. With a limit of 16, a
    // text of 16 bytes passes and a result of 17 means too long.
    const size_t length = strnlen(text, maxBytes + 1);
    if (length > maxBytes) return " is longer than " + std::to_string(maxBytes) + " bytes";
    view = std::string_view(text, length);
    if (!IsValidUtf8(view)) return " is not valid UTF-8";
    return {};
}

}  // namespace

std::string_view OptionalText(const char* text, const char* what, size_t maxBytes) {
    if (!text) return {};
    std::string_view view;
    if (const std::string problem = Problem(text, maxBytes, view); !problem.empty())
        throw ApiError(SHEETPORT_ERROR_ARGUMENT, what + problem);
    return view;
}

std::string_view RequireText(const char* text, const char* what, size_t maxBytes) {
    if (!text) throw ApiError(SHEETPORT_ERROR_ARGUMENT, std::string(what) + " is a null pointer");
    return OptionalText(text, what, maxBytes);
}

std::string_view RequireArrayText(const char* text, const char* array, size_t index, size_t maxBytes) {
    // Entries are mostly short ASCII codes: one pass finds the end and shows
    // the text is valid. Anything else takes the full check below.
    if (text) {
        // The bound is inclusive because a text of exactly maxBytes has its terminator at index
        // maxBytes.
        for (size_t length = 0; length <= maxBytes; ++length) {
            const auto c = static_cast<unsigned char>(text[length]);
            if (c == 0) return std::string_view(text, length);
            // Leaving the loop, here or by running past the limit, starts over in Problem, which
            // also words the error.
            if (c >= 0x80) break;
        }
    }
    std::string_view view;
    const std::string problem = text ? Problem(text, maxBytes, view) : " is a null pointer";
    if (!problem.empty())
        throw ApiError(SHEETPORT_ERROR_ARGUMENT, std::string(array) + "[" + std::to_string(index) + "]" + problem);
    return view;
}

void RequireArray(const void* items, size_t count, const char* what) {
    // Tested first, so callers size their arrays from a bounded count.
    if (count > SHEETPORT_MAX_ITEMS)
        throw ApiError(SHEETPORT_ERROR_ARGUMENT,
                       std::string(what) + " has more than " + std::to_string(SHEETPORT_MAX_ITEMS) + " entries");
    if (count && !items) throw ApiError(SHEETPORT_ERROR_ARGUMENT, std::string(what) + " is a null pointer");
}

void RequireNonNegative(const int* items, size_t count, const char* what) {
    // Reads items without a null check, so RequireArray has to run first, as IdsArray does.
    for (size_t i = 0; i < count; ++i)
        if (items[i] < 0)
            throw ApiError(SHEETPORT_ERROR_ARGUMENT,
                           std::string(what) + "[" + std::to_string(i) + "] is negative (" + std::to_string(items[i]) + ")");
}

unsigned short ParseLang(const char* lang) {
    // Null means no choice and must be caught before RequireText, which would throw on it. An
    // empty string is not the same: it ends in the error below.
    if (!lang) return 0;
    const std::string_view text = RequireText(lang, "lang", 16);
    if (text == "tw") return LANG_TRADITIONAL_CHINESE;
    if (text == "cn") return LANG_SIMPLIFIED_CHINESE;
    throw ApiError(SHEETPORT_ERROR_ARGUMENT, "lang must be \"tw\" or \"cn\", not \"" + std::string(text) + "\"");
}

}  // namespace capi
