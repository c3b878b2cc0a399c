// The history source: bars of a data folder's bar database (DATA/bars.db)
// read by symbol, history field ids, frequency and a count of bars or a date
// range. Weekly and longer bars are made from daily bars, N-minute bars from
// 1-minute bars, unless bars of that frequency were imported as they are.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "quotes/BarTypes.h"

namespace quotes {

// Unknown symbol, field or frequency, no bars, or an unreadable database.
struct HistoryError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct BarRequest {
    std::string symbol;
    std::vector<int> fieldIds;           // history field ids (6501 open ...), in the columns' order
    int frequency = FreqDay;             // a FrequencyType value
    std::optional<int> count;            // the last count bars (of the range, when one is given)
    std::optional<long long> startDate;  // yyyymmdd, inclusive
    std::optional<long long> endDate;    // yyyymmdd, inclusive
};

struct Bars {
    std::vector<BarTime> times;                // oldest first
    std::vector<std::vector<double>> columns;  // one per field id, each as long as times
    bool sample = false;                       // generated sample bars, not market data
};

class HistorySource {
public:
    // dataFolder holds bars.db (and symbols.db, which names the known symbols).
    explicit HistorySource(const std::filesystem::path& dataFolder);
    ~HistorySource();
    HistorySource(const HistorySource&) = delete;
    HistorySource& operator=(const HistorySource&) = delete;

    // Throws HistoryError, with the reason, for every request it cannot answer.
    Bars Read(const BarRequest& request);
    // Base bars of one stored series, oldest first, for tests and tools.
    std::vector<BarRow> ReadRows(const std::string& symbol, FrequencyType frequency);

private:
    struct Store;
    std::filesystem::path m_folder;
    std::unique_ptr<Store> m_store;  // opened at the first read
    Store& OpenStore();
    Bars ReadBars(const BarRequest& request);
};

}  // namespace quotes
