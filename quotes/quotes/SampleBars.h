// Generated sample bars for the symbols of a data folder, marked as sample in
// the bar database: a seeded random walk per symbol from its reference price,
// so that every build gets the same bars.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "quotes/BarImport.h"

namespace quotes {

struct SampleBarOptions {
    long long lastDate = 20261224;  // the last trading day of the daily bars (yyyymmdd)
    int days = 500;                 // weekdays of daily bars, ending at lastDate
    int intradaySymbols = 25;       // the first symbols of each market set also get 1-minute bars,
                                    // and so do the symbols of the user lists
    int intradayDays = 2;           // of the last weekdays, 09:01 to 13:30
};

// A price between 10 and 600 that one symbol code always gets.
double SampleReferencePrice(const std::string& code);

// The sample series of the given symbols (codes of the TW set first);
// intradayCodes get 1-minute bars as well as the first symbols of each set.
std::vector<BarSeries> MakeSampleBars(const std::vector<std::string>& twCodes, const std::vector<std::string>& cnCodes,
                                      const std::set<std::string>& intradayCodes, const SampleBarOptions& options);

// Writes sample bars for every symbol of DATA/symbols.db into DATA/bars.db,
// leaving series imported from files alone. False with error on failure.
bool WriteSampleBars(const std::filesystem::path& dataFolder, const SampleBarOptions& options, std::size_t& written,
                     std::string& error);

}  // namespace quotes
