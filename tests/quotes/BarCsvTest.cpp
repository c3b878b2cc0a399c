// CSV files of bars: the spellings of exports and the reasons of bad rows.
#include <gtest/gtest.h>

#include <fstream>

#include "QuoteTestSupport.h"
#include "quotes/BarImport.h"

namespace quotes::testing {
namespace {

// Writes small CSV files into a temporary folder, runs ReadBarCsv over them and compares the bars
// and the error report with fixed expectations. A test hands its text to Write, passes the
// returned path to Read, and then looks at both the returned series and m_report. Read clears the
// report before the import, so a test that reads several files must check it between reads. The
// file name matters as much as the text: it can supply the symbol, and it appears in the error
// texts.
class BarCsvTest : public ::testing::Test {
protected:
    // Binary mode keeps CR LF pairs and the byte order mark exactly as the test spells them. The
    // stream is a temporary, so it is flushed and closed at the end of its statement and the file
    // is complete when the path is returned.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = m_folder.Path() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::vector<BarSeries> Read(const std::filesystem::path& file, BarImportOptions options = {}) {
        std::vector<BarSeries> series;
        m_report = {};
        ReadBarCsv(file, options, series, m_report);
        return series;
    }

    TempFolder m_folder;
    BarImportReport m_report;
};

// Five spellings of one bar, 2024-01-02 with 100, 110, 95, 105 and volume 1000. They differ in
// separator (comma, tab, semicolon), quoting, line ends, header names and date form. The quoted
// "1,000" must stay one cell and read as 1000, and the extra amount column of e.csv must not
// disturb the rest.
TEST_F(BarCsvTest, UsualSpellingsGiveTheSameBars) {
    const std::pair<const char*, const char*> files[] = {
        {"a.csv", "Date,Open,High,Low,Close,Volume\n2024-01-02,100,110,95,105,1000\n"},
        {"b.csv",
         "\xEF\xBB\xBF\"Date\",\"Open\",\"High\",\"Low\",\"Close\",\"Volume\"\r\n\"2024/01/"
         "02\",\"100\",\"110\",\"95\",\"105\",\"1,000\"\r\n"},
        {"c.csv", "日期\t開盤\t最高\t最低\t收盤\t成交量\n20240102\t100\t110\t95\t105\t1000\n"},
        {"d.csv", "<DATE>;<TIME>;<OPEN>;<HIGH>;<LOW>;<CLOSE>;<VOL>\n20240102;000000;100;110;95;105;1000\n"},
        {"e.csv", "trade_date,open_price,high_price,low_price,close_price,vol,amount\n2024.01.02,100,110,95,105,1000,99\n"},
    };
    for (const auto& [name, text] : files) {
        const std::vector<BarSeries> series = Read(Write(name, text), BarImportOptions{"2330.TW"});
        ASSERT_EQ(m_report.errorCount, 0u) << name << ": " << (m_report.errors.empty() ? "" : m_report.errors[0]);
        ASSERT_EQ(series.size(), 1u) << name;
        EXPECT_EQ(series[0].symbol, "2330.TW");
        // The time column of d.csv holds 000000, and the file must still count as daily, with the
        // time 20240102 and no clock digits.
        EXPECT_EQ(series[0].frequency, FreqDay) << name;
        ASSERT_EQ(series[0].bars.size(), 1u);
        const ImportBar& bar = series[0].bars[0];
        EXPECT_EQ(bar.time, 20240102) << name;
        EXPECT_EQ(bar.open, 100);
        EXPECT_EQ(bar.high, 110);
        EXPECT_EQ(bar.low, 95);
        EXPECT_EQ(bar.close, 105);
        EXPECT_EQ(bar.volume, 1000) << name;
    }
}

// A symbol column wins over the option, so "IGNORED" does not appear and the two tickers split
// into two series. With neither column nor option the file name serves, less its last extension:
// 2454.TW.csv gives 2454.TW.
TEST_F(BarCsvTest, SymbolComesFromTheColumnTheOptionOrTheFileName) {
    auto series = Read(Write("2454.TW.csv", "Date,Open,High,Low,Close\n2024-01-02,1,1,1,1\n"));
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(series[0].symbol, "2454.TW");
    series = Read(Write("two.csv", "Ticker,Date,Open,High,Low,Close\nA.TW,2024-01-02,1,1,1,1\nB.TW,2024-01-02,2,2,2,2\n"),
                  BarImportOptions{"IGNORED"});
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].symbol, "A.TW");
    EXPECT_EQ(series[1].symbol, "B.TW");
}

// The rows stand in reverse order and use both the blank and the T form, one without seconds. They
// must come out ascending, with missing seconds as 00: 2024-01-02T09:01 becomes 20240102090100.
TEST_F(BarCsvTest, TimesMakeMinuteBarsSortedByTime) {
    const auto series = Read(Write("m.csv",
                                   "Datetime,Open,High,Low,Close\n"
                                   "2024-01-02 09:02:00,2,2,2,2\n2024-01-02T09:01,1,1,1,1\n"));
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(series[0].frequency, Freq1Min);
    ASSERT_EQ(series[0].bars.size(), 2u);
    EXPECT_EQ(series[0].bars[0].time, 20240102090100);
    EXPECT_EQ(series[0].bars[1].time, 20240102090200);
}

TEST_F(BarCsvTest, BadRowsAreReportedWithTheirLines) {
    const std::filesystem::path file = Write("bad.csv",
                                             "Date,Open,High,Low,Close,Volume,Adj Close\n"
                                             "2024-01-02,100,110,95,105,1000,50\n"
                                             "2024-02-30,100,110,95,105,1000,50\n"
                                             "2024-01-03,1x,110,95,105,1000,50\n"
                                             "2024-01-04,100,104,95,105,1000,50\n"
                                             "2024-01-05,100,110,101,105,1000,50\n"
                                             "2024-01-08,100,110,95,105,-3,50\n"
                                             "\n"
                                             "2024-01-09,100,110,95,105,1000,abc\n"
                                             "2024-01-02,100,110,95,105,1000,50\n"
                                             "2024-01-10,-1,110,95,105,1000,50\n");
    Read(file);
    const std::string at = file.string() + ":";
    const std::vector<std::string> expected = {
        at + "3: the date '2024-02-30' is not yyyy-mm-dd, yyyy/mm/dd or yyyymmdd (with an optional hh:mm[:ss])",
        at + "4: the open '1x' is not a number",
        at + "5: the high is below the open, close or low, or the low above the open or close",
        at + "6: the high is below the open, close or low, or the low above the open or close",
        at + "7: the volume is negative",
        at + "9: the adjusted close 'abc' is not a number",
        at + "11: prices must be above zero",
        at + "10: a second bar of bad at the time of line 2",
    };
    EXPECT_EQ(m_report.errors, expected);
}

TEST_F(BarCsvTest, WholeFileFaultsAreReportedOnce) {
    Read(m_folder.Path() / "missing.csv");
    ASSERT_EQ(m_report.errors.size(), 1u);
    EXPECT_NE(m_report.errors[0].find("cannot be read"), std::string::npos);
    Read(Write("h.csv", "When,Open,High,Low,Close\n2024-01-02,1,1,1,1\n"));
    ASSERT_EQ(m_report.errors.size(), 1u);
    EXPECT_NE(m_report.errors[0].find("h.csv:1: the header names no date column"), std::string::npos) << m_report.errors[0];
}

TEST_F(BarCsvTest, ReportKeepsTheFirstFiftyAndCountsAll) {
    std::string text = "Date,Open,High,Low,Close\n";
    for (int i = 0; i < 80; ++i) text += "bad,1,1,1,1\n";
    Read(Write("many.csv", text));
    // The list of texts stops at its limit while errorCount goes on to 80, so the number of bad
    // rows must be taken from errorCount and not from the size of the list.
    EXPECT_EQ(m_report.errors.size(), BarImportReport::kMaxReportedErrors);
    EXPECT_EQ(m_report.errorCount, 80u);
}

}  // namespace
}  // namespace quotes::testing
