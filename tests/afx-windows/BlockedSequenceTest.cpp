// The blocked sequence against a plain vector doing the same edits, at
// lengths that split blocks many times and empty some again.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/BlockedSequence.h"

namespace {

// Applies the same edits to a BlockedSequence and to a std::vector, and takes the vector as the
// truth. The parametrised test gets its positions from a table of edit patterns, grows both
// containers, shrinks them almost to nothing and compares them through ExpectSame along the way.
// The second test builds a sorted sequence of ints and checks both searches against
// std::lower_bound. The lengths are multiples of kBlock, so they follow the block size if it
// changes.
constexpr std::size_t kBlock = BlockedSequence<int>::kBlock;

// The sizes are compared first because plain.size() bounds both loops. A failed ASSERT returns
// from this helper only, so the calling test carries on. The backward loop tests i before
// decrementing it: size 3 visits 2, 1, 0, and size 0 visits nothing without the unsigned index
// wrapping into the body.
void ExpectSame(const BlockedSequence<std::string>& blocked, const std::vector<std::string>& plain) {
    ASSERT_EQ(blocked.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(blocked[i], plain[i]) << "at " << i;
    // Backwards too: the access before is no help there.
    for (std::size_t i = plain.size(); i-- > 0;) ASSERT_EQ(blocked[i], plain[i]) << "at " << i;
}

// Both functions receive the size before the edit. insertAt may return 0 to size inclusive,
// eraseAt only 0 to size - 1. They are plain function pointers, so the lambdas in the table must
// not capture.
struct EditCase {
    const char* name;
    std::size_t inserts;
    std::size_t (*insertAt)(std::size_t i, std::size_t size);  // where insert i goes
    std::size_t (*eraseAt)(std::size_t i, std::size_t size);   // where erase i takes from
};

// The scattered pattern is deterministic: inserts 0, 1 and 2 go to 0 % 1 = 0, 7919 % 2 = 1 and
// 15838 % 3 = 1, giving "0", "2", "1".
const EditCase kEditCases[] = {
    {"AtTheEnd", 5 * kBlock, [](std::size_t, std::size_t size) { return size; },
     [](std::size_t, std::size_t size) { return size - 1; }},
    {"AtTheFront", 5 * kBlock, [](std::size_t, std::size_t) { return std::size_t{0}; },
     [](std::size_t, std::size_t) { return std::size_t{0}; }},
    {"Scattered", 7 * kBlock, [](std::size_t i, std::size_t size) { return (i * 7919) % (size + 1); },
     [](std::size_t i, std::size_t size) { return (i * 104729) % size; }},
    {"InTheMiddle", 4 * kBlock, [](std::size_t, std::size_t size) { return size / 2; },
     [](std::size_t, std::size_t size) { return size / 2; }},
};

class BlockedSequenceEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(BlockedSequenceEditTest, HoldsWhatAVectorHoldsAfterTheSameEdits) {
    const EditCase& c = GetParam();
    BlockedSequence<std::string> blocked;
    std::vector<std::string> plain;
    for (std::size_t i = 0; i < c.inserts; ++i) {
        // Computed once, before either container changes, so that both edits use the same index.
        const std::size_t at = c.insertAt(i, plain.size());
        blocked.Insert(at, std::to_string(i));
        plain.insert(plain.begin() + static_cast<std::ptrdiff_t>(at), std::to_string(i));
    }
    ExpectSame(blocked, plain);
    // Erase all but a few, checking now and then, so that blocks run empty.
    for (std::size_t i = 0; plain.size() > 3; ++i) {
        const std::size_t at = c.eraseAt(i, plain.size());
        blocked.Erase(at);
        plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(at));
        // A full comparison after every erase would be quadratic, so it runs once per kBlock
        // erases, starting with the first.
        if (i % kBlock == 0) ExpectSame(blocked, plain);
    }
    ExpectSame(blocked, plain);
    // The loop above stops at three elements, so position 1 exists. This insert checks that the
    // sequence still grows after its long shrink.
    blocked.Insert(1, "again");
    plain.insert(plain.begin() + 1, "again");
    ExpectSame(blocked, plain);
}

INSTANTIATE_TEST_SUITE_P(Edits, BlockedSequenceEditTest, ::testing::ValuesIn(kEditCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST(BlockedSequenceTest, SearchesFindTheFirstMatchAcrossBlocks) {
    BlockedSequence<int> blocked;
    const int n = static_cast<int>(3 * kBlock + 17);
    // Even values 0, 2, 4, ... inserted scattered, so that blocks split unevenly.
    std::vector<int> plain;
    for (int i = 0; i < n; ++i) {
        // 7919 is prime, so unless n is a multiple of it the remainders run through 0 to n - 1
        // once each, and the values are exactly the even numbers 0 to 2n - 2.
        const int value = 2 * ((i * 7919) % n);
        // Inserting at the lower bound keeps both containers sorted, which PartitionPoint relies
        // on below. The position is kept as an offset, since an iterator would not survive the
        // insert.
        const auto at = std::lower_bound(plain.begin(), plain.end(), value) - plain.begin();
        blocked.Insert(static_cast<std::size_t>(at), value);
        plain.insert(plain.begin() + at, value);
    }
    // With value 2k at index k, wanted 1 gives index 1, and both 2 * kBlock - 1 and 2 * kBlock
    // give index kBlock. 2n - 2 gives the last index; 2n - 1 and 2n match nothing and give n, the
    // size.
    for (int wanted :
         {-1, 0, 1, 2, 2 * static_cast<int>(kBlock) - 1, 2 * static_cast<int>(kBlock), 2 * n - 2, 2 * n - 1, 2 * n}) {
        const auto expected = static_cast<std::size_t>(std::lower_bound(plain.begin(), plain.end(), wanted) - plain.begin());
        // On sorted values the predicate is false up to some index and true from there on, so the
        // partition point and the first match are the same index.
        EXPECT_EQ(blocked.PartitionPoint([wanted](int v) { return v >= wanted; }), expected) << wanted;
        EXPECT_EQ(blocked.FindFirst([wanted](int v) { return v >= wanted; }), expected) << wanted;
    }
    EXPECT_EQ(blocked.FindFirst([](int v) { return v < 0; }), blocked.size());
    blocked.Clear();
    EXPECT_EQ(blocked.size(), 0u);
    // Even a predicate that accepts everything must give 0 here, which is also the size, meaning
    // no match.
    EXPECT_EQ(blocked.PartitionPoint([](int) { return true; }), 0u);
    blocked.Insert(0, 5);
    EXPECT_EQ(blocked[0], 5);
}

}  // namespace
