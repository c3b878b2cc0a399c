/*
 * Generates made-up daily and 1-minute bars for a data folder's symbols and stores them marked as
 * sample data. WriteSampleBars collects the codes and the user lists' entries, MakeSampleBars has
 * AddSymbol turn each code into a daily series and, for some codes, a minute series, and imported
 * series are filtered out before WriteBarSeries stores the rest. Randomness is seeded by the code
 * alone, so a repeated run with equal options gives the same bars.
 */
#include "quotes/SampleBars.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "BarAggregation.h"
#include "BarDatabase.h"
#include "terminal/SymbolStore.h"

namespace quotes {

namespace {

// Reading the bytes as unsigned keeps those above 127 from turning negative and setting the hash's
// high bits.
std::uint64_t CodeSeed(const std::string& code) {
    std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a
    for (const unsigned char c : code) hash = (hash ^ c) * 1099511628211ULL;
    return hash;
}

double Tick(double price) { return price < 50 ? 0.05 : price < 500 ? 0.5 : 1; }
double RoundToTick(double price) { return std::max(Tick(price), std::round(price / Tick(price)) * Tick(price)); }

// The weekdays ending at lastDate, oldest first, as yyyymmdd.
std::vector<long long> Weekdays(long long lastDate, int count) {
    using namespace std::chrono;
    sys_days day = year_month_day{year(static_cast<int>(lastDate / 10000)), month(static_cast<unsigned>(lastDate / 100 % 100)),
                                  std::chrono::day(static_cast<unsigned>(lastDate % 100))};
    std::vector<long long> days;
    while (static_cast<int>(days.size()) < count) {
        const weekday w{day};
        // Holidays are not known here and count as trading days. When lastDate is a weekend day
        // the list ends earlier: 20240106, a Saturday, gives 20240105 as the last entry.
        if (w != Saturday && w != Sunday) {
            const year_month_day ymd{day};
            days.push_back(static_cast<int>(ymd.year()) * 10000LL + static_cast<unsigned>(ymd.month()) * 100 +
                           static_cast<unsigned>(ymd.day()));
        }
        day -= std::chrono::days(1);
    }
    return {days.rbegin(), days.rend()};
}

ImportBar MakeBar(BarTime time, double open, double close, std::mt19937_64& random, double baseVolume) {
    std::uniform_real_distribution<double> spread(0, 0.01);
    ImportBar bar;
    bar.time = time;
    bar.open = RoundToTick(open);
    bar.close = RoundToTick(close);
    bar.high = RoundToTick(std::max(bar.open, bar.close) * (1 + spread(random)));
    bar.low = RoundToTick(std::min(bar.open, bar.close) * (1 - spread(random)));
    // Ensures that low <= open, close <= high, whatever the rounding to ticks did.
    bar.high = std::max({bar.high, bar.open, bar.close});
    bar.low = std::min({bar.low, bar.open, bar.close});
    bar.volume = std::round(baseVolume * (0.5 + spread(random) * 100));
    return bar;
}

void AddSymbol(const std::string& code, bool intraday, const SampleBarOptions& options, const std::vector<long long>& days,
               std::vector<BarSeries>& out) {
    // The daily bars draw from this generator before the minute bars do, so the intraday flag does
    // not change them. An added or moved draw changes the bars after it.
    std::mt19937_64 random(CodeSeed(code));
    std::normal_distribution<double> step(0.0003, 0.018);
    const double reference = SampleReferencePrice(code);
    // Walk backwards from the reference price so the last close is near it.
    std::vector<double> closes(days.size());
    double price = reference;
    for (std::size_t i = days.size(); i-- > 0;) {
        closes[i] = price;
        // Dividing takes back one day's growth, and the floor of 1 stops a long walk from sinking
        // towards zero. After the loop price stands for the close before the first day, from which
        // the first open is made.
        price = std::max(1.0, price / std::exp(step(random)));
    }
    const double baseVolume = 2000 + static_cast<double>(CodeSeed(code) % 50000);
    BarSeries daily{code, FreqDay, {}};
    double previous = price;
    for (std::size_t i = 0; i < days.size(); ++i) {
        daily.bars.push_back(MakeBar(days[i], previous * (1 + step(random) / 4), closes[i], random, baseVolume));
        previous = closes[i];
    }
    out.push_back(std::move(daily));
    if (!intraday) return;
    BarSeries minutes{code, Freq1Min, {}};
    std::normal_distribution<double> minuteStep(0, 0.0012);
    for (std::size_t d = days.size() - std::min<std::size_t>(options.intradayDays, days.size()); d < days.size(); ++d) {
        // out.back() is still the daily series here, since minutes is appended only after the
        // loop.
        double last = out.back().bars[d].open;
        // Minutes 541 to 810 are 09:01 to 13:30, 270 bars, hence the volume divided by 270. Minute
        // 541 of 20240105 becomes 20240105090100.
        for (int minute = 9 * 60 + 1; minute <= 13 * 60 + 30; ++minute) {
            const double next = last * std::exp(minuteStep(random));
            const BarTime time = days[d] * 1000000 + (minute / 60) * 10000 + (minute % 60) * 100;
            minutes.bars.push_back(MakeBar(time, last, next, random, baseVolume / 270));
            last = next;
        }
    }
    out.push_back(std::move(minutes));
}

}  // namespace

// The hash adds 0 to 589.9 to the 10: a remainder of 1234 gives 133.4, rounded to 133.5.
double SampleReferencePrice(const std::string& code) { return RoundToTick(10 + static_cast<double>(CodeSeed(code) % 5900) / 10); }

std::vector<BarSeries> MakeSampleBars(const std::vector<std::string>& twCodes, const std::vector<std::string>& cnCodes,
                                      const std::set<std::string>& intradayCodes, const SampleBarOptions& options) {
    const std::vector<long long> days = Weekdays(options.lastDate, options.days);
    std::vector<BarSeries> series;
    for (const std::vector<std::string>* codes : {&twCodes, &cnCodes}) {
        for (std::size_t i = 0; i < codes->size(); ++i)
            AddSymbol((*codes)[i], static_cast<int>(i) < options.intradaySymbols || intradayCodes.contains((*codes)[i]), options,
                      days, series);
    }
    return series;
}

bool WriteSampleBars(const std::filesystem::path& dataFolder, const SampleBarOptions& options, std::size_t& written,
                     std::string& error) {
    terminal::SymbolData data;
    if (!terminal::ReadSymbolData(terminal::SymbolDatabasePath(dataFolder), data, error)) return false;
    std::vector<std::string> codes[2];
    std::set<std::string> listed;
    for (int set = 0; set < 2; ++set) {
        for (const terminal::SymbolRow& row : data.sets[set].symbols) codes[set].push_back(row.code);
        // A user list's entries: codes and "caption:" subtitles joined by ",".
        for (const terminal::UserListRow& list : data.sets[set].userLists) {
            std::size_t start = 0;
            while (start <= list.entries.size()) {
                // After the last comma find returns npos. Clamped to the size, it lets start pass
                // the end and the loop stop; npos + 1 would wrap to 0 and begin again.
                // "2330,Chips:,2317" yields 2330 and 2317.
                const std::size_t comma = std::min(list.entries.find(',', start), list.entries.size());
                const std::string entry = list.entries.substr(start, comma - start);
                if (!entry.empty() && entry.back() != ':') listed.insert(entry);
                start = comma + 1;
            }
        }
    }
    std::vector<BarSeries> series = MakeSampleBars(codes[0], codes[1], listed, options);
    // Series a person imported are theirs: sample bars never replace them.
    try {
        std::error_code ec;
        if (std::filesystem::exists(BarDatabasePath(dataFolder), ec)) {
            sqlite::Database db(BarDatabasePath(dataFolder), sqlite::Mode::ReadOnly, kBarDatabasePolicy);
            CheckBarDatabase(db);
            // A symbol without a stored series, or with a sample one, stays in the list and is
            // written.
            std::erase_if(series, [&](const BarSeries& one) {
                const auto existing = FindSeries(db, one.symbol, one.frequency);
                return existing && !existing->sample;
            });
        }
    } catch (const sqlite::Error& e) {
        error = BarDatabasePath(dataFolder).string() + ": " + e.what();
        return false;
    } catch (const std::bad_alloc&) {
        error = BarDatabasePath(dataFolder).string() + ": out of memory";
        return false;
    }
    // Set after the filter but before the write, so it counts stored series only when true is
    // returned.
    written = series.size();
    return WriteBarSeries(dataFolder, series, true, "sample", error);
}

}  // namespace quotes
