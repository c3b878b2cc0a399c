// The history source over a bar database the test writes: stored and made
// frequencies, counts and ranges, the errors it answers, and an import that
// fails keeping the old bars.
#include <gtest/gtest.h>

#include <fstream>

#include "BarAggregation.h"
#include "BarDatabase.h"
#include "QuoteTestSupport.h"
#include "quotes/BarImport.h"
#include "quotes/HistoryFields.h"
#include "quotes/HistorySource.h"

namespace quotes::testing {
namespace {

// Writes known bars into a bar database in a temporary folder and checks what HistorySource reads
// back: stored bars, longer bars made from them, selections by count and range, and refusals.
// SetUp stores a daily and a one-minute series of 2330.TW, and the fixture's Read asks for that
// symbol; tests of other symbols build their own BarRequest. An answer is held by column, in the
// order of the requested field ids, so an index into columns has meaning only beside its request.
// The aggregation tests at the end call the functions directly, without a database.
constexpr int kOpen = 6501, kHigh = 6502, kLow = 6503, kClose = 6504, kAdjClose = 6508, kVolume = 6509;

// Builds one bar of either series, since the time may be yyyymmdd or yyyymmddhhmmss. The default
// factor 1 leaves adjusted prices equal to the stored ones.
ImportBar Day(BarTime time, double open, double high, double low, double close, double volume, double factor = 1) {
    ImportBar bar;
    bar.time = time;
    bar.open = open, bar.high = high, bar.low = low, bar.close = close, bar.volume = volume, bar.adjFactor = factor;
    return bar;
}

class HistorySourceTest : public ::testing::Test {
protected:
    // The first three daily bars carry the factor 0.5 and the rest 1, so adjusted and plain prices
    // differ only before 8 January. The last two bars fall in one week but in different months,
    // which tells weekly grouping from monthly. Changing a bar here changes expected numbers in
    // several tests.
    void SetUp() override {
        // Two weeks and a day of January 2024 and February's first day.
        BarSeries daily{"2330.TW",
                        FreqDay,
                        {
                            Day(20240102, 10, 12, 9, 11, 100, 0.5),
                            Day(20240103, 11, 13, 10, 12, 100, 0.5),
                            Day(20240105, 12, 12, 8, 9, 50, 0.5),
                            Day(20240108, 9, 10, 9, 10, 10),
                            Day(20240112, 10, 20, 10, 19, 20),
                            Day(20240131, 19, 19, 18, 18, 5),
                            Day(20240201, 18, 18, 17, 17, 1),
                        }};
        BarSeries minutes{"2330.TW", Freq1Min, {}};
        // Adding m * 100 moves the minute digits of the time, which holds while m stays below 60.
        // For m = 1 the bar is 20240102090100 with open 101, high 102, low 100 and close 101.5.
        for (int m = 1; m <= 12; ++m)
            minutes.bars.push_back(Day(20240102090000 + m * 100, 100 + m, 101 + m, 99 + m, 100.5 + m, 1));
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so no test reads a database
        // that was not written.
        ASSERT_TRUE(WriteBarSeries(m_folder.Path(), {daily, minutes}, false, "test", error)) << error;
    }
    // Count, start and end are left empty unless given, and an empty one sets no limit.
    Bars Read(std::vector<int> fields, int frequency, std::optional<int> count = {}, std::optional<long long> start = {},
              std::optional<long long> end = {}) {
        return m_source.Read(BarRequest{"2330.TW", std::move(fields), frequency, count, start, end});
    }

    TempFolder m_folder;
    // Must stay declared after m_folder, whose path its initializer uses. It is built before SetUp
    // writes the database, so it has to find bars stored after its own construction.
    HistorySource m_source{m_folder.Path()};
};

TEST_F(HistorySourceTest, DailyBarsComeAsStored) {
    const Bars bars = Read({kOpen, kHigh, kLow, kClose, kVolume}, FreqDay);
    EXPECT_FALSE(bars.sample);
    EXPECT_EQ(bars.times, (std::vector<BarTime>{20240102, 20240103, 20240105, 20240108, 20240112, 20240131, 20240201}));
    ASSERT_EQ(bars.columns.size(), 5u);
    // Close was asked for fourth, hence column 3.
    EXPECT_EQ(bars.columns[3], (std::vector<double>{11, 12, 9, 10, 19, 18, 17}));
}

// A made bar takes the first open, the highest high, the lowest low, the last close and the sum of
// the volumes. The first week covers 2, 3 and 5 January: open 10, high 13, low 8, close 9, volume
// 100 + 100 + 50 = 250. Its time is that of the last bar in it and not the end of the calendar
// period, so the quarter, half-year and year bars all carry 20240201.
TEST_F(HistorySourceTest, LongerBarsAreMadeFromDailyOnes) {
    const struct {
        FrequencyType frequency;
        std::vector<BarTime> times;
        std::vector<double> open, high, low, close, volume;
    } cases[] = {
        {FreqWeek, {20240105, 20240112, 20240201}, {10, 9, 19}, {13, 20, 19}, {8, 9, 17}, {9, 19, 17}, {250, 30, 6}},
        {FreqMonth, {20240131, 20240201}, {10, 18}, {20, 18}, {8, 17}, {18, 17}, {285, 1}},
        {FreqQuarter, {20240201}, {10}, {20}, {8}, {17}, {286}},
        {FreqHalfYear, {20240201}, {10}, {20}, {8}, {17}, {286}},
        {FreqYear, {20240201}, {10}, {20}, {8}, {17}, {286}},
    };
    for (const auto& c : cases) {
        const Bars bars = Read({kOpen, kHigh, kLow, kClose, kVolume}, c.frequency);
        EXPECT_EQ(bars.times, c.times) << FrequencyName(c.frequency);
        EXPECT_EQ(bars.columns[0], c.open) << FrequencyName(c.frequency);
        EXPECT_EQ(bars.columns[1], c.high) << FrequencyName(c.frequency);
        EXPECT_EQ(bars.columns[2], c.low) << FrequencyName(c.frequency);
        EXPECT_EQ(bars.columns[3], c.close) << FrequencyName(c.frequency);
        EXPECT_EQ(bars.columns[4], c.volume) << FrequencyName(c.frequency);
    }
}

TEST_F(HistorySourceTest, CountsAndRangesPickTheBars) {
    // A count takes the latest bars and still gives them oldest first. A count of zero is a valid
    // request with an empty answer, unlike a count left out.
    EXPECT_EQ(Read({kClose}, FreqDay, 2).times, (std::vector<BarTime>{20240131, 20240201}));
    EXPECT_EQ(Read({kClose}, FreqDay, 0).times, std::vector<BarTime>{});
    // Both ends of a range are included. With a count as well, the latest bars inside the range
    // are taken, here 8 January and not the newest bar stored.
    EXPECT_EQ(Read({kClose}, FreqDay, {}, 20240103, 20240108).times, (std::vector<BarTime>{20240103, 20240105, 20240108}));
    EXPECT_EQ(Read({kClose}, FreqDay, 1, 20240103, 20240108).times, std::vector<BarTime>{20240108});
    // The oldest of a count of made bars is whole, not cut at the daily limit.
    const Bars week = Read({kOpen, kVolume}, FreqWeek, 2);
    // The older week is made of 8 and 12 January: open 9 from its first day and volume 10 + 20 =
    // 30. If just two daily bars had been read for the two weeks, it would be missing.
    EXPECT_EQ(week.times, (std::vector<BarTime>{20240112, 20240201}));
    EXPECT_EQ(week.columns[0], (std::vector<double>{9, 19}));
    EXPECT_EQ(week.columns[1], (std::vector<double>{30, 6}));
}

TEST_F(HistorySourceTest, AdjustedFrequenciesAndFieldsUseTheFactor) {
    // The four latest bars have the factor 1, so the adjusted close equals the stored close here;
    // the scaling shows in the next two reads.
    EXPECT_EQ(Read({kAdjClose}, FreqDay, 4).columns[0], (std::vector<double>{10, 19, 18, 17}));
    // An adjusted frequency scales the ordinary price fields: 11, 12 and 9 times 0.5 give 5.5, 6
    // and 4.5. For the adjusted week the high is the largest scaled one, 13 * 0.5 = 6.5.
    EXPECT_EQ(Read({kClose}, FreqAdjDay).columns[0], (std::vector<double>{5.5, 6, 4.5, 10, 19, 18, 17}));
    EXPECT_EQ(Read({kHigh}, FreqAdjWeek).columns[0], (std::vector<double>{6.5, 20, 19}));
}

// A bar's time is the end of its minute, so 09:01 to 09:05 form the bar of 09:05, with the open
// 101 of the first and the close 105.5 of the fifth. The last group has just two minutes and
// carries 09:12, its last bar's time, not 09:15.
TEST_F(HistorySourceTest, MinuteBarsAreGroupedByTheirEndTime) {
    const Bars five = Read({kOpen, kClose, kVolume}, Freq5Min);
    EXPECT_EQ(five.times, (std::vector<BarTime>{20240102090500, 20240102091000, 20240102091200}));
    EXPECT_EQ(five.columns[0], (std::vector<double>{101, 106, 111}));
    EXPECT_EQ(five.columns[1], (std::vector<double>{105.5, 110.5, 112.5}));
    EXPECT_EQ(five.columns[2], (std::vector<double>{5, 5, 2}));
    // Bounds given as dates work on minute bars too: an end date takes in its whole day, so all 12
    // bars come. A start after the last bar gives an empty answer and no error.
    EXPECT_EQ(Read({kClose}, Freq1Min, {}, 20240102, 20240102).times.size(), 12u);
    EXPECT_EQ(Read({kClose}, Freq1Min, {}, 20240103).times.size(), 0u);
}

// Refusals arrive as HistoryError. The cases keep apart an id that is no history field (6500) from
// one that is known but absent from bars (6520), and a number that is no frequency (23) from a
// known frequency with nothing stored for the symbol.
TEST_F(HistorySourceTest, UnknownRequestsAreRefusedWithTheirReason) {
    const struct {
        std::string symbol;
        int field, frequency;
        const char* message;
    } cases[] = {
        {"NOSUCH.TW", kClose, FreqDay, "unknown symbol NOSUCH.TW"},
        {"2330.TW", 6500, FreqDay, "unknown history field 6500"},
        {"2330.TW", 6520, FreqDay, "history field 6520 is not carried by bars"},
        {"2330.TW", kClose, 23, "unknown frequency 23"},
        {"2330.TW", kClose, FreqTick, "no tick bars for 2330.TW"},
    };
    for (const auto& c : cases) {
        try {
            m_source.Read(BarRequest{c.symbol, {c.field}, c.frequency});
            // Reached only if Read returned without throwing.
            ADD_FAILURE() << c.message;
        } catch (const HistoryError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(HistorySourceTest, FailedImportKeepsTheOldBarsAndSampleBarsAreMarked) {
    // The file name makes the import aim at 2330.TW, the symbol SetUp has stored. Its first row is
    // good and its second bad, so the seven old bars remain only if one bad row stops the whole
    // import and the good row is not stored either.
    const std::filesystem::path bad = m_folder.Path() / "2330.TW.csv";
    std::ofstream(bad) << "Date,Open,High,Low,Close\n2024-03-01,1,1,1,1\n2024-03-02,x,1,1,1\n";
    BarImportReport report;
    std::string error;
    EXPECT_FALSE(ImportBarFiles(m_folder.Path(), {bad}, BarImportOptions{}, report, error));
    EXPECT_EQ(report.errorCount, 1u);
    EXPECT_EQ(Read({kClose}, FreqDay).times.size(), 7u);

    BarSeries sample{"2317.TW", FreqDay, {Day(20240102, 1, 1, 1, 1, 1)}};
    ASSERT_TRUE(WriteBarSeries(m_folder.Path(), {sample}, true, "sample", error)) << error;
    // The sample mark belongs to the series: storing 2317.TW as sample must leave 2330.TW unmarked
    // in the same database.
    EXPECT_TRUE(m_source.Read(BarRequest{"2317.TW", {kClose}, FreqDay}).sample);
    EXPECT_FALSE(Read({kClose}, FreqDay).sample);
}

TEST_F(HistorySourceTest, ADatabaseDamagedPastItsFirstPageFailsTheReadWithItsPath) {
    // The first page (header and schema) stays whole, so the file opens;
    // every table's pages are overwritten, so the first query fails.
    const std::filesystem::path path = BarDatabasePath(m_folder.Path());
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    unsigned char header[18] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    // The SQLite header holds the page size as a big-endian 16-bit number at offset 16; bytes 0x10
    // and 0x00 give 4096.
    const int pageSize = header[16] << 8 | header[17];
    const auto size = static_cast<long long>(std::filesystem::file_size(path));
    // With a single page there would be nothing behind it to overwrite, and the test would prove
    // nothing.
    ASSERT_GT(size, pageSize);
    file.seekp(pageSize);
    file << std::string(static_cast<std::size_t>(size - pageSize), '\xa5');
    // Closing writes out what the stream still buffers, so the damage is on disk before the next
    // source reads.
    file.close();

    // A source built after the damage can hold nothing read from the whole file.
    HistorySource fresh(m_folder.Path());
    try {
        fresh.Read(BarRequest{"2330.TW", {kClose}, FreqDay});
        ADD_FAILURE() << "a damaged database was read";
    } catch (const HistoryError& e) {
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
}

TEST_F(HistorySourceTest, SeriesOfManyBarsAreWrittenWhole) {
    // More bars than one batched insert takes, and a rest.
    BarSeries many{"2454.TW", FreqDay, {}};
    // Makes ascending, valid dates by giving 28 days to a month: i = 28 is 20200201 and the last,
    // i = 149, is 20200610. Prices and volume grow with i, so a lost, repeated or misplaced row
    // shows in the comparison below.
    for (int i = 0; i < 150; ++i) many.bars.push_back(Day(20200101 + (i / 28) * 100 + i % 28, 1 + i, 2 + i, 1 + i, 1.5 + i, i));
    std::string error;
    ASSERT_TRUE(WriteBarSeries(m_folder.Path(), {many}, false, "test", error)) << error;
    const Bars bars = m_source.Read(BarRequest{"2454.TW", {kOpen, kVolume}, FreqDay});
    ASSERT_EQ(bars.times.size(), 150u);
    for (int i = 0; i < 150; ++i) {
        EXPECT_EQ(bars.times[i], many.bars[i].time);
        EXPECT_EQ(bars.columns[0][i], 1 + i);
        EXPECT_EQ(bars.columns[1][i], i);
    }
}

// Weeks and longer are made from days, minute frequencies from one-minute bars, and ticks have no
// other base. BaseBarsPerBar gives an upper bound: 92 is the length of the longest quarter, July
// to September with 31 + 31 + 30 days.
TEST(BarAggregationTest, BaseFrequenciesAndBoundsOfMadeBars) {
    EXPECT_EQ(BaseFrequency(FreqWeek), FreqDay);
    EXPECT_EQ(BaseFrequency(FreqYear), FreqDay);
    EXPECT_EQ(BaseFrequency(FreqAdjMonth), FreqDay);
    EXPECT_EQ(BaseFrequency(Freq180Min), Freq1Min);
    EXPECT_EQ(BaseFrequency(FreqDay), FreqDay);
    EXPECT_EQ(BaseFrequency(FreqTick), FreqTick);
    EXPECT_EQ(BaseBarsPerBar(FreqQuarter), 92);
    EXPECT_EQ(BaseBarsPerBar(Freq45Min), 45);
}

// 31 December 2023 is a Sunday and closes its week alone. Monday 1 and Sunday 7 January share the
// next one, and Monday the 8th opens a third, so the three results carry the last day present in
// each week.
TEST(BarAggregationTest, WeeksRunMondayToSunday) {
    std::vector<BarRow> days;
    for (const BarTime day : {20231231, 20240101, 20240107, 20240108}) days.push_back(BarRow{day, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0});
    std::vector<BarTime> times;
    for (const BarRow& bar : AggregateBars(days, FreqWeek)) times.push_back(bar.time);
    EXPECT_EQ(times, (std::vector<BarTime>{20231231, 20240107, 20240108}));
}

}  // namespace
}  // namespace quotes::testing
