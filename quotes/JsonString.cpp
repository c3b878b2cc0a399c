/*
 * Writes text as a quoted JSON string, decoding it character by character so that only those
 * needing an escape are changed and the rest are copied byte for byte.
 */
#include "quotes/JsonString.h"

#include <cstdio>

#include "afx/UserInput.h"

namespace quotes {

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    char buffer[8];
    for (size_t i = 0; i < text.size();) {
        UINT ch = 0;
        const size_t len = automation::input::DecodeTypedChar(text, i, ch);
        // An undecodable byte becomes the replacement character, and moving on by one byte keeps
        // the loop from standing still.
        if (len == 0) {
            out += "\\ufffd";
            ++i;
            continue;
        }
        switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            // Escapes more than JSON demands: also the controls from 0x7F to 0x9F and the two
            // Unicode line separators. All fit four hex digits, so the escape and its terminator
            // take 7 of the 8 bytes.
            if (ch < 0x20 || (ch >= 0x7F && ch <= 0x9F) || ch == 0x2028 || ch == 0x2029) {
                std::snprintf(buffer, sizeof buffer, "\\u%04x", ch);
                out += buffer;
            } else {
                out.append(text.substr(i, len));
            }
        }
        i += len;
    }
    return out + "\"";
}

}  // namespace quotes
