// Text copied into fixed-size record fields: cut at a character boundary,
// NUL-terminated and zero-filled, for any text including an empty view.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "terminal/FixedText.h"

namespace {

struct FixedTextCase {
    std::string_view text;
    std::size_t size;
    std::string expected;  // the field's text after the copy
};

TEST(FixedTextTest, CopiesWholeCharactersAndFillsTheRestWithZeros) {
    const FixedTextCase cases[] = {
        {std::string_view(), 8, ""},  // an empty view without data
        {"", 8, ""},
        {"2330", 8, "2330"},
        {"1234567890", 8, "1234567"},  // cut to size - 1 bytes
        {"台積電", 8, "台積"},         // 9 bytes: the third character does not fit
        {"台積電", 10, "台積電"},
        {"台", 3, ""},  // not even one character fits
    };
    for (const FixedTextCase& c : cases) {
        char field[16];
        std::memset(field, 'x', sizeof field);
        const std::size_t n = CopyFixedText(field, c.size, c.text);
        EXPECT_EQ(n, c.expected.size()) << c.text;
        EXPECT_EQ(std::string(field), c.expected) << c.text;
        for (std::size_t i = n; i < c.size; ++i) EXPECT_EQ(field[i], '\0') << c.text << " byte " << i;
        EXPECT_EQ(field[c.size], 'x') << "nothing is written past the field";
    }
}

}  // namespace
