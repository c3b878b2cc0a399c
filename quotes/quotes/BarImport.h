// 'sheetport data import-bars': CSV files of bars into a data folder's bar
// database. Every file is read and checked first; when any row is bad,
// nothing is written and the old bars stay as they were. Otherwise all
// series are written in one transaction: new bars join the stored ones (a
// bar at an existing time replaces it), and bars over sample bars replace
// the sample series whole.
#pragma once

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "quotes/BarTypes.h"

namespace quotes {

struct ImportBar {
    BarTime time = 0;
    double open = 0, high = 0, low = 0, close = 0, volume = 0;
    double openInterest = NAN;  // NaN when the file has none
    double adjFactor = 1;       // adjusted close / close when the file has an adjusted close
};

struct BarSeries {
    std::string symbol;
    FrequencyType frequency = FreqDay;
    std::vector<ImportBar> bars;  // sorted by time, no two at one time
};

struct BarImportOptions {
    std::string symbol;                      // for files without a symbol column; else the file's stem
    std::optional<FrequencyType> frequency;  // when unset: day, or 1min when rows carry a time of day
    bool checkSymbols = true;                // refuse symbols that DATA/symbols.db does not list (when it exists)
};

struct SeriesSummary {
    std::string symbol;
    FrequencyType frequency = FreqDay;
    std::size_t bars = 0;
    BarTime first = 0, last = 0;
};

struct BarImportReport {
    std::vector<std::string> errors;  // "file:line: reason", at most kMaxReportedErrors
    std::size_t errorCount = 0;       // all errors found
    std::vector<SeriesSummary> series;
    static constexpr std::size_t kMaxReportedErrors = 50;
    void AddError(std::string error);
};

// Reads one CSV file into series (one per symbol it holds); errors into report.
void ReadBarCsv(const std::filesystem::path& file, const BarImportOptions& options, std::vector<BarSeries>& series,
                BarImportReport& report);

// Writes series into DATA/bars.db in one transaction (created when missing);
// sample marks them as generated sample bars. False with error on failure,
// when nothing was written.
bool WriteBarSeries(const std::filesystem::path& dataFolder, const std::vector<BarSeries>& series, bool sample,
                    const std::string& source, std::string& error);

// Reads every file, checks them and writes them; false when anything was
// refused (report.errors) or writing failed (error).
bool ImportBarFiles(const std::filesystem::path& dataFolder, const std::vector<std::filesystem::path>& files,
                    const BarImportOptions& options, BarImportReport& report, std::string& error);

}  // namespace quotes
