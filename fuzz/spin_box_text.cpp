// The number a spin box shows (ParseSpinBoxText): a taken text holds only
// blanks, a sign, digits and ',' and gives the value its digits say; the
// value written back in digits is taken again as the same value; a refused
// text leaves the value alone.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "terminal/SpinBoxText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    constexpr int kUntouched = 0x5EED;
    int value = kUntouched;
    if (!terminal::ParseSpinBoxText(text, value)) {
        FUZZ_CHECK(value == kUntouched, "a refused text changed the value");
        return 0;
    }
    long long digits = 0;
    bool negative = false;
    for (char c : text) {
        FUZZ_CHECK(c == ' ' || c == '\t' || c == '+' || c == '-' || c == ',' || (c >= '0' && c <= '9'), std::string(text));
        if (c == '-') negative = true;
        if (c >= '0' && c <= '9') digits = digits * 10 + (c - '0');
        FUZZ_CHECK(digits <= 2147483648LL, std::string(text));
    }
    FUZZ_CHECK((negative ? -digits : digits) == value, std::string(text));
    int again = 0;
    FUZZ_CHECK(terminal::ParseSpinBoxText(std::to_string(value), again) && again == value, std::to_string(value));
    return 0;
}
