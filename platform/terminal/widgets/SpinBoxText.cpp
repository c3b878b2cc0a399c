/*
 * Reads a whole number from edit text, allowing outer blanks, a leading plus and commas between
 * digits; value is written only on success.
 */
#include "terminal/SpinBoxText.h"

#include <cctype>
#include <charconv>
#include <string>

namespace terminal {

bool ParseSpinBoxText(std::string_view text, int& value) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    std::string digits;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A group separator sits between two digits.
        if (c == ',' && i > 0 && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
            std::isdigit(static_cast<unsigned char>(text[i + 1])))
            continue;
        // "1,234" becomes "1234", while the comma in ",5" is kept and makes the parse fail.
        digits.push_back(c);
    }
    if (!digits.empty() && digits.front() == '+') {
        digits.erase(0, 1);
        // from_chars accepts a minus but no plus; without this test "+-5" would read as -5.
        if (!digits.empty() && digits.front() == '-') return false;
    }
    if (digits.empty()) return false;
    int parsed = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    // An out-of-range number sets ec; "12a" stops short of the end.
    if (ec != std::errc() || end != digits.data() + digits.size()) return false;
    value = parsed;
    return true;
}

}  // namespace terminal
