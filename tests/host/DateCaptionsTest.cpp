// The captions printed beside the history wizard's start and end: a count of
// bars (-1 for both) reads "no date range" on each, a date reads yyyy/mm/dd.
#include <gtest/gtest.h>

#include "DateCaptions.h"

TEST(DateCaptionsTest, StartAndEndAreCaptionedAlike) {
    const struct {
        long value;
        const char* caption;
    } cases[] = {{-1, "no date range"}, {20240105, "2024/01/05"}, {19991231, "1999/12/31"}};
    for (const auto& c : cases) EXPECT_EQ(host::DateCaption(c.value), c.caption) << c.value;
}
