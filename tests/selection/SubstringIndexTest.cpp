// The substring index against a plain search on random texts over a small
// alphabet (so that hits, near-misses and repeats are frequent).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ui/selection/SubstringIndex.h"

TEST(SubstringIndexTest, AnswersExactlyAsAPlainSearch) {
    std::mt19937 random(20261224);
    const std::string alphabet = "AB1.,";
    const auto randomText = [&](std::size_t length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        return text;
    };
    for (int run = 0; run < 200; ++run) {
        const std::string haystack = randomText(random() % 300);
        SubstringIndex index(haystack);
        std::vector<std::string> needles;
        for (int query = 0; query < 100; ++query) {
            needles.push_back(randomText(random() % 12));
            const std::string& needle = needles.back();
            EXPECT_EQ(index.Contains(needle), haystack.find(needle) != std::string::npos)
                << '"' << needle << "\" in \"" << haystack << '"';
        }
        // The same needles asked at once, on a fresh index (its tables built
        // by the batch) and on the one that has them.
        const std::vector<std::string_view> views(needles.begin(), needles.end());
        SubstringIndex fresh(haystack);
        const std::vector<bool> answers = fresh.ContainsEach(views);
        ASSERT_EQ(answers.size(), needles.size());
        EXPECT_EQ(index.ContainsEach(views), answers);
        for (std::size_t i = 0; i < needles.size(); ++i) {
            EXPECT_EQ(answers[i], haystack.find(needles[i]) != std::string::npos)
                << '"' << needles[i] << "\" in \"" << haystack << "\" (batch)";
        }
    }
}

TEST(SubstringIndexTest, EdgeTexts) {
    SubstringIndex empty("");
    EXPECT_TRUE(empty.Contains(""));
    EXPECT_FALSE(empty.Contains("A"));
    const std::string text = "2330.TW,1101.TW";
    SubstringIndex index(text);
    EXPECT_TRUE(index.Contains("330.TW"));
    EXPECT_TRUE(index.Contains(text));
    EXPECT_FALSE(index.Contains(text + ","));
    EXPECT_TRUE(index.Contains("TW,1"));
    EXPECT_FALSE(index.Contains("2330.TWO"));  // longer than every piece, shorter than the text
    EXPECT_TRUE(index.Contains("TW,1101.TW"));
}
