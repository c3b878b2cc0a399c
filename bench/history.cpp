// The history source at full size:
//   Import: 10 years of daily bars (2,520 a symbol) for 1,000 symbols, one
//           CSV file a symbol, read, checked and written (goal <= 5 s).
//   ReadDaily: one symbol's 5,000 daily bars with 5 fields (goal <= 5 ms).
//   ReadDerived: the same bars made weekly, monthly, ...; ratio_to_daily is
//           the derived read's time over the daily read's (goal <= 2).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "quotes/BarImport.h"
#include "quotes/HistorySource.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path MakeTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "sheetport-bench-bars-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and pattern then holds the
    // real path. The caller has to remove the folder.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

// Weekdays from 2005-01-03 on, as yyyymmdd.
std::vector<long long> Weekdays(int count) {
    using namespace std::chrono;
    std::vector<long long> days;
    // The loop ends on the number of days kept, not days passed. The start is a Monday, so 5 days
    // end on 20050107 and the sixth is 20050110; 5,000 days are 1,000 full weeks. Holidays are not
    // left out.
    for (sys_days day = year_month_day{year(2005), January, std::chrono::day(3)}; static_cast<int>(days.size()) < count;
         day += std::chrono::days(1)) {
        const weekday w{day};
        if (w == Saturday || w == Sunday) continue;
        const year_month_day ymd{day};
        // Packs the date in decimal: 2005 * 10000 + 1 * 100 + 3 = 20050103. CsvOfBars takes it
        // apart the same way.
        days.push_back(static_cast<int>(ymd.year()) * 10000LL + static_cast<unsigned>(ymd.month()) * 100 +
                       static_cast<unsigned>(ymd.day()));
    }
    return days;
}

// Makes a random walk from 100, where each bar opens at the close before it and closes about 1% up
// or down. The generator is passed by reference, so the next file continues its sequence and gets
// other prices.
std::string CsvOfBars(const std::vector<long long>& days, std::mt19937_64& random) {
    std::normal_distribution<double> step(0, 0.01);
    std::string text = "Date,Open,High,Low,Close,Volume\n";
    double price = 100;
    char line[128];
    for (const long long day : days) {
        const double open = price, close = price * (1 + step(random));
        // High lies above both open and close and low below both, so the bars stay consistent even
        // after rounding to two decimals.
        const double high = std::max(open, close) * 1.005, low = std::min(open, close) * 0.995;
        // 20050103 splits into 2005, 200501 % 100 = 1 and 3, printed as 2005-01-03. Its volume is
        // 1000 + 20050103 % 977 = 1109; volumes stay within 1000 to 1976.
        std::snprintf(line, sizeof line, "%04lld-%02lld-%02lld,%.2f,%.2f,%.2f,%.2f,%d\n", day / 10000, day / 100 % 100, day % 100,
                      open, high, low, close, 1000 + static_cast<int>(day % 977));
        text += line;
        price = close;
    }
    return text;
}

// Owns a temporary folder of generated CSV files, named S1000.TW.csv onwards, and removes it with
// everything in it when destroyed. The paths from Files() are good only while the object lives.
class CsvFiles {
public:
    CsvFiles(int symbols, int days) : m_folder(MakeTempFolder()) {
        // The fixed seed gives every run the same prices, so timings of different runs compare the
        // same input.
        std::mt19937_64 random(7);
        const std::vector<long long> weekdays = Weekdays(days);
        for (int i = 0; i < symbols; ++i) {
            m_files.push_back(m_folder / ("S" + std::to_string(1000 + i) + ".TW.csv"));
            // The temporary stream closes at the end of the statement, so the file is complete on
            // disk before anything imports it.
            std::ofstream(m_files.back()) << CsvOfBars(weekdays, random);
        }
    }
    ~CsvFiles() {
        // With an error code, a folder that cannot be removed is ignored instead of throwing from
        // the destructor.
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }
    const std::vector<fs::path>& Files() const { return m_files; }

private:
    fs::path m_folder;
    std::vector<fs::path> m_files;
};

void Import(benchmark::State& state) {
    const CsvFiles csv(1000, 2520);
    std::size_t bars = 0;
    for (auto _ : state) {
        // Each iteration imports into a new, empty folder, so no run finds bars that an earlier
        // one wrote.
        const fs::path folder = MakeTempFolder();
        quotes::BarImportReport report;
        std::string error;
        const auto start = Clock::now();
        // The message comes from error if it is set, otherwise from the first entry in the
        // report's own list.
        if (!quotes::ImportBarFiles(folder, csv.Files(), quotes::BarImportOptions{}, report, error))
            state.SkipWithError((error.empty() ? report.errors.front() : error).c_str());
        // Only the import is timed; making and removing the folder stay outside. This time counts
        // because the benchmark is registered with UseManualTime.
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        // Starts again each time, so the counter shows one import's bars: 1,000 * 2,520 =
        // 2,520,000 when all are taken. The items processed multiply that by the iterations.
        bars = 0;
        for (const quotes::SeriesSummary& series : report.series) bars += series.bars;
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    state.counters["bars"] = static_cast<double>(bars);
    state.SetItemsProcessed(static_cast<long long>(state.iterations() * bars));
}
BENCHMARK(Import)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(2);

class FiveThousandBars {
public:
    FiveThousandBars() : m_folder(MakeTempFolder()) {
        std::mt19937_64 random(11);
        // The CSV has no symbol column, so the file name carries the symbol. It has to match the
        // one in kFiveFields, or the reads would ask for another series.
        const fs::path file = m_folder / "2330.TW.csv";
        std::ofstream(file) << CsvOfBars(Weekdays(5000), random);
        quotes::BarImportReport report;
        std::string error;
        if (!quotes::ImportBarFiles(m_folder, {file}, quotes::BarImportOptions{}, report, error)) throw std::runtime_error(error);
    }
    ~FiveThousandBars() {
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }
    const fs::path& Folder() const { return m_folder; }

private:
    fs::path m_folder;
};

// Shared by both read benchmarks: ReadDaily uses it as it is, and ReadDerived copies it and
// changes only the frequency, so symbol and fields are the same on both sides of the ratio.
const quotes::BarRequest kFiveFields{"2330.TW",   {6501, 6502, 6503, 6504, 6509}, FreqDay, std::nullopt, std::nullopt,
                                     std::nullopt};

void ReadDaily(benchmark::State& state) {
    const FiveThousandBars data;
    // The source is made once, outside the loop, so its construction is not part of the read time.
    quotes::HistorySource source(data.Folder());
    std::size_t bars = 0;
    for (auto _ : state) {
        const quotes::Bars read = source.Read(kFiveFields);
        bars = read.times.size();
        benchmark::DoNotOptimize(read.columns.data());
    }
    state.counters["bars"] = static_cast<double>(bars);
}
BENCHMARK(ReadDaily)->Unit(benchmark::kMillisecond);

void ReadDerived(benchmark::State& state) {
    const FiveThousandBars data;
    quotes::HistorySource source(data.Folder());
    quotes::BarRequest derived = kFiveFields;
    derived.frequency = static_cast<int>(state.range(0));
    double dailySeconds = 0, derivedSeconds = 0;
    std::size_t bars = 0;
    for (auto _ : state) {
        // The daily read beside it, in the same run, for the ratio.
        auto start = Clock::now();
        benchmark::DoNotOptimize(source.Read(kFiveFields).times.data());
        dailySeconds += std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        const quotes::Bars read = source.Read(derived);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        derivedSeconds += seconds;
        // Only the derived read is reported as the iteration's time; the daily read beside it
        // enters the ratio alone.
        state.SetIterationTime(seconds);
        bars = read.times.size();
    }
    state.counters["bars"] = static_cast<double>(bars);
    // A ratio of summed times, not a mean of single ratios: 6 ms derived over 4 ms daily gives
    // 1.5. One slow iteration therefore weighs by its length.
    state.counters["ratio_to_daily"] = derivedSeconds / dailySeconds;
    state.SetLabel(std::string(quotes::FrequencyName(static_cast<FrequencyType>(state.range(0)))));
}
BENCHMARK(ReadDerived)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Arg(FreqWeek)
    ->Arg(FreqMonth)
    ->Arg(FreqQuarter)
    ->Arg(FreqHalfYear)
    ->Arg(FreqYear);

}  // namespace
