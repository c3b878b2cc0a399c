/*
 * Checks UTF-8 byte by byte and turns text into a form that can be shown in messages.
 * Utf8SequenceAt alone decides what is well-formed; IsValidUtf8 and Printable step through the
 * text by the length it returns. DecodeUtf8At checks nothing itself, so its length has to come
 * from Utf8SequenceAt first.
 */
#include "Utf8.h"

#include <cstdio>

namespace terminal {

// The byte at i is read before any check, so i must be below text.size().
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i) {
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) return 1;
        std::size_t length = 0;
        unsigned char min = 0x80;  // lowest allowed second byte
        unsigned char max = 0xBF;  // highest allowed second byte
        // C0 and C1 could only start overlong forms of ASCII, so two-byte leads begin at C2.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) min = 0xA0;  // overlong
            if (lead == 0xED) max = 0x9F;  // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) min = 0x90;  // overlong
            if (lead == 0xF4) max = 0x8F;  // above U+10FFFF
        } else {
            return 0;
        }
        // The subtraction cannot wrap while i is inside the text; a sequence cut off by the end
        // counts as none.
        if (text.size() - i < length) return 0;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < min || second > max) return 0;
        for (std::size_t k = 2; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next < 0x80 || next > 0xBF) return 0;
        }
        return length;
    }
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceAt(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

char32_t DecodeUtf8At(std::string_view text, std::size_t i, std::size_t length) {
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    // For E2 82 AC the lead leaves 0x2, and the loop makes 0x82 and then 0x20AC of it.
    char32_t code = static_cast<unsigned char>(text[i]) & kLeadMask[length];
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    return code;
}

bool IsControlCharacter(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

std::string Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceAt(text, i);
        if (length == 0) {
            const auto byte = static_cast<unsigned char>(text[i]);
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
            // Only one byte is skipped, so a good character right after a bad byte is still found.
            ++i;
            continue;
        }
        const char32_t code = DecodeUtf8At(text, i, length);
        if (IsControlCharacter(code) || code == 0xFEFF) {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(code));
            out += buffer;
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

}  // namespace terminal
