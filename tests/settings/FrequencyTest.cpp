/*
 * Checks the frequency labels in Traditional and Simplified Chinese, the contents and order of the
 * frequency lists, and the number of periods between two dates. Tests that read labels enter the
 * static module state first, because the texts depend on the current resource language. The
 * fixture puts that language back after each test, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "afx/ModuleState.h"
#include "resources/ProductModule.h"
#include "terminal/FrequencyUtility.h"
#include "ui/settings/Frequency.h"

namespace {

class FrequencyTest : public ::testing::Test {
protected:
    // The label test ends in Simplified Chinese while the list test expects Traditional texts.
    void TearDown() override { AfxSetResourceLanguage(LANG_TRADITIONAL_CHINESE); }
};

CTime Date(int y, int m, int d) { return CTime(y, m, d, 0, 0, 0); }

}  // namespace

TEST_F(FrequencyTest, LabelsInBothLanguages) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // 0 and 23 have no label and give an empty text; the list test finds both invalid too.
    EXPECT_EQ(GetFrequencyLabel(0), "");
    EXPECT_EQ(GetFrequencyLabel(23), "");
    EXPECT_EQ(GetFrequencyLabel(18), "3分鐘");
    EXPECT_EQ(GetFrequencyLabel(FreqTick), "Tick");
    EXPECT_EQ(GetFrequencyLabel(FreqAdjWeek), "還原週線");
    AfxSetResourceLanguage(LANG_SIMPLIFIED_CHINESE);
    EXPECT_EQ(GetFrequencyLabel(FreqWeek), "周线");
    EXPECT_EQ(GetFrequencyLabel(Freq180Min), "180分钟");
}

TEST_F(FrequencyTest, KLineListRunsInDisplayOrder) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    std::vector<std::string> labels;
    // Comparing the whole vector catches a wrong order as well as a missing or extra entry.
    for (FrequencyType f : kKLineFrequencyList) labels.push_back(GetFrequencyLabel(f).ToStdString());
    const std::vector<std::string> expected = {
        "Tick",    "1分鐘",   "3分鐘", "5分鐘", "10分鐘", "15分鐘",   "20分鐘",   "30分鐘",   "45分鐘", "60分鐘", "90分鐘",
        "120分鐘", "180分鐘", "日線",  "週線",  "月線",   "還原日線", "還原週線", "還原月線", "季線",   "半年線", "年線"};
    EXPECT_EQ(labels, expected);
    EXPECT_EQ(kHistoryFrequencyList[0], FreqDay);
    for (FrequencyType f : kHistoryFrequencyList) {
        EXPECT_FALSE(CFrequencyUtility::IsTick(f) || CFrequencyUtility::IsMin(f)) << f;
    }
    for (FrequencyType f : kKLineFrequencyList) EXPECT_TRUE(CFrequencyUtility::IsValid(f)) << f;
    EXPECT_FALSE(CFrequencyUtility::IsValid(static_cast<FrequencyType>(0)));
    EXPECT_FALSE(CFrequencyUtility::IsValid(static_cast<FrequencyType>(23)));
}

// Calendar periods touched are counted, both ends included, not elapsed time: 2023/11/15 to
// 2024/2/1 touches four months, and 2024/3/10 to 2024/4/2 two quarters. Tick and minute
// frequencies give 0.
TEST_F(FrequencyTest, CountPeriods) {
    struct Case {
        CTime start, end;
        int frequency;
        int expected;
    } cases[] = {
        {Date(2023, 12, 31), Date(2024, 1, 1), FreqDay, 2},
        {Date(2024, 5, 6), Date(2024, 5, 6), FreqDay, 1},
        {Date(2024, 5, 6), Date(2024, 5, 6), FreqAdjDay, 1},
        {Date(2023, 11, 15), Date(2024, 2, 1), FreqMonth, 4},
        {Date(2024, 3, 10), Date(2024, 4, 2), FreqQuarter, 2},
        {Date(2024, 1, 5), Date(2024, 3, 20), FreqQuarter, 1},
        {Date(2024, 3, 1), Date(2024, 7, 1), FreqQuarter, 2},
        {Date(2024, 6, 1), Date(2024, 7, 1), FreqHalfYear, 2},
        {Date(2024, 1, 1), Date(2024, 6, 30), FreqHalfYear, 1},
        {Date(2023, 1, 1), Date(2024, 12, 31), FreqHalfYear, 4},
        {Date(2020, 6, 30), Date(2024, 1, 2), FreqYear, 5},
        {Date(2024, 1, 1), Date(2024, 1, 14), FreqWeek, 2},  // %W 01 .. 02
        {Date(2023, 12, 25), Date(2024, 1, 8), FreqAdjWeek, 53 - 52 + 2 + 1},
        {Date(2024, 1, 1), Date(2024, 2, 1), FreqTick, 0},
        {Date(2024, 1, 1), Date(2024, 2, 1), Freq1Min, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountPeriods(c.start, c.end, c.frequency), c.expected)
            << c.start.Format("%Y/%m/%d") << " - " << c.end.Format("%Y/%m/%d") << " f=" << c.frequency;
        // The order of the two dates must not change the count.
        EXPECT_EQ(CountPeriods(c.end, c.start, c.frequency), c.expected) << "swapped";
    }
}
