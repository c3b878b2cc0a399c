// The integer of an edit's text in data exchange (AfxParseInteger, behind
// DDX_Text for int and UINT): a taken text is white space, an optional sign,
// decimal digits giving the value, then blanks; the value written back in
// digits is taken as the same value; a refused text leaves the value alone.
// A text that is only such a number within long long is never refused.
#include <cctype>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "afx/DDX.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));  // an edit's text is a C string
    const std::string what(text);

    // The reference reading: leading white space, sign, digits, trailing blanks.
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const std::size_t numberStart = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t digitsStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    const std::size_t digitsEnd = i;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    long long expected = 0;
    bool wellFormed = digitsEnd > digitsStart && i == text.size();
    if (wellFormed) {
        std::string number(text.substr(numberStart, digitsEnd - numberStart));
        if (number.front() == '+') number.erase(0, 1);
        const auto result = std::from_chars(number.data(), number.data() + number.size(), expected);
        wellFormed = result.ec == std::errc() && result.ptr == number.data() + number.size();
    }

    long long value = 0x5EED;
    const bool taken = AfxParseInteger(CString(what.c_str()), value);
    FUZZ_CHECK(taken == wellFormed, what);
    if (!taken) {
        FUZZ_CHECK(value == 0x5EED, "a refused text changed the value: " + what);
        return 0;
    }
    FUZZ_CHECK(value == expected, what);
    long long again = 0;
    FUZZ_CHECK(AfxParseInteger(CString(std::to_string(value).c_str()), again) && again == value, what);
    return 0;
}
