// The inline comparison of short texts against std::string_view's, for every
// length a code field holds and a difference at every position.
#include <gtest/gtest.h>

#include <string>

#include "ui/selection/ShortText.h"

TEST(ShortTextTest, SameTextTellsEveryOneByteDifference) {
    for (std::size_t length = 0; length <= 48; ++length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('0' + i % 10);
        const std::string copy = text;
        EXPECT_TRUE(selection::SameText(text, copy)) << length;
        EXPECT_EQ(selection::CodeHash(text), selection::CodeHash(copy)) << length;
        EXPECT_FALSE(selection::SameText(text, text + "x")) << length;
        for (std::size_t at = 0; at < length; ++at) {
            std::string other = text;
            other[at] = 'x';
            EXPECT_FALSE(selection::SameText(text, other)) << length << " at " << at;
        }
    }
}
