// Typed text, as the framework turns it into characters (DecodeTypedText):
// text is taken exactly when it is well-formed UTF-8, and then its
// characters, encoded again, give the same bytes; refused text names a byte
// of the text, and everything before that byte is taken.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "afx/UserInput.h"

namespace {

std::string Encode(const std::vector<UINT>& chars) {
    std::string out;
    for (UINT c : chars) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<UINT> chars;
    std::string error;
    if (automation::input::DecodeTypedText(text, chars, error)) {
        FUZZ_CHECK(error.empty(), error);
        for (UINT c : chars) FUZZ_CHECK(c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF), std::to_string(c));
        FUZZ_CHECK(Encode(chars) == text, "decoded characters do not give the text back");
        return 0;
    }
    FUZZ_CHECK(chars.empty(), "refused text typed characters");
    std::size_t byte = 0;
    FUZZ_CHECK(std::sscanf(error.c_str(), "the text is not UTF-8 (byte %zu,", &byte) == 1, error);
    FUZZ_CHECK(byte >= 1 && byte <= size, error);
    std::vector<UINT> prefix;
    std::string prefixError;
    FUZZ_CHECK(automation::input::DecodeTypedText(text.substr(0, byte - 1), prefix, prefixError), error);
    return 0;
}
