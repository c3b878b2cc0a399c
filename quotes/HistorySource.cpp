/*
 * Answers requests for bars from the bar database, opened read-only on first use and kept open
 * with its prepared statements. Read passes the request to ReadBars and turns database and memory
 * errors into HistoryError. ReadBars checks the request, finds a series at the wanted frequency or
 * at its base, reads and if need be aggregates the rows, then splits them into columns. Later
 * calls reuse the same statements without a lock, so calls on one object must not overlap.
 */
#include "quotes/HistorySource.h"

#include <algorithm>
#include <new>

#include "BarAggregation.h"
#include "BarDatabase.h"
#include "quotes/HistoryFields.h"
#include "quotes/SymbolUniverse.h"

namespace quotes {

namespace {

constexpr const char* kReadAll =
    "SELECT t, open, high, low, close, volume, open_interest, adj_factor FROM bars "
    "WHERE series = ?1 AND t BETWEEN ?2 AND ?3 ORDER BY t";
// Descending order makes the limit keep the newest bars; the caller has to turn them round again.
constexpr const char* kReadLast =
    "SELECT t, open, high, low, close, volume, open_interest, adj_factor FROM bars "
    "WHERE series = ?1 AND t BETWEEN ?2 AND ?3 ORDER BY t DESC LIMIT ?4";

// Column numbers follow the SELECT lists of both queries, which must stay alike. Adjusted prices
// are not stored but computed: a close of 50 with a factor of 0.5 gives an adjusted close of 25. A
// missing open interest reads as 0.
BarRow RowOf(const sqlite::Statement& query) {
    BarRow bar;
    bar.time = query.Int(0);
    bar.open = query.Real(1);
    bar.high = query.Real(2);
    bar.low = query.Real(3);
    bar.close = query.Real(4);
    bar.volume = query.Real(5);
    bar.openInterest = query.IsNull(6) ? 0 : query.Real(6);
    const double factor = query.Real(7);
    bar.adjOpen = bar.open * factor;
    bar.adjHigh = bar.high * factor;
    bar.adjLow = bar.low * factor;
    bar.adjClose = bar.close * factor;
    return bar;
}

}  // namespace

// The database is declared before the statements because they are built on it and must be
// destroyed first. All members are built before the constructor's body, so the statements exist by
// the time the identity check runs.
struct HistorySource::Store {
    explicit Store(const std::filesystem::path& path) : db(path, sqlite::Mode::ReadOnly, kBarDatabasePolicy) {
        CheckBarDatabase(db);
    }
    sqlite::Database db;
    sqlite::Statement readAll{db, kReadAll};
    sqlite::Statement readLast{db, kReadLast};
};

HistorySource::HistorySource(const std::filesystem::path& dataFolder) : m_folder(dataFolder) {}
// Defined here, where Store is complete, as the owning pointer needs that to delete it.
HistorySource::~HistorySource() = default;

// A failed attempt leaves m_store empty, so the next call tries again and finds bars that were
// imported in the meantime.
HistorySource::Store& HistorySource::OpenStore() {
    if (!m_store) {
        const std::filesystem::path path = BarDatabasePath(m_folder);
        std::error_code ec;
        if (!std::filesystem::exists(path, ec))
            throw HistoryError("the data folder " + m_folder.string() +
                               " has no bars yet (import them with 'sheetport data import-bars')");
        try {
            m_store = std::make_unique<Store>(path);
        } catch (const sqlite::Error& e) {
            throw HistoryError(path.string() + ": " + e.what());
        } catch (const std::bad_alloc&) {
            throw HistoryError(path.string() + ": out of memory");
        }
    }
    return *m_store;
}

// Reads the whole series stored at exactly this frequency, with no fallback to a base frequency.
// An unknown series gives an empty result, not an error.
std::vector<BarRow> HistorySource::ReadRows(const std::string& symbol, FrequencyType frequency) {
    Store& store = OpenStore();
    const auto series = FindSeries(store.db, symbol, frequency);
    std::vector<BarRow> rows;
    if (!series) return rows;
    store.readAll.Bind(1, series->id);
    store.readAll.Bind(2, 0LL);
    // The largest number of 14 digits, so the range covers plain dates as well as dates with a
    // time.
    store.readAll.Bind(3, 99999999999999LL);
    while (store.readAll.Step()) rows.push_back(RowOf(store.readAll));
    // SQLite does not accept new bindings on a statement that has run until it is reset, and this
    // one serves later calls too.
    store.readAll.Reset();
    return rows;
}

Bars HistorySource::Read(const BarRequest& request) {
    // A file that opened may still fail a query (damaged pages, a lock held
    // too long): that is the history source's error too, never SQLite's.
    try {
        return ReadBars(request);
    } catch (const sqlite::Error& e) {
        throw HistoryError(BarDatabasePath(m_folder).string() + ": " + e.what());
    } catch (const std::bad_alloc&) {
        throw HistoryError(BarDatabasePath(m_folder).string() + ": out of memory");
    }
}

Bars HistorySource::ReadBars(const BarRequest& request) {
    if (!IsKnownFrequency(request.frequency)) throw HistoryError("unknown frequency " + std::to_string(request.frequency));
    const auto frequency = static_cast<FrequencyType>(request.frequency);
    std::vector<BarColumn> columns;
    // Fields are resolved before the database is opened, so a wrong request is reported as such
    // even when there are no bars yet.
    for (const int id : request.fieldIds) {
        BarColumn column;
        if (!IsHistoryFieldId(id)) throw HistoryError("unknown history field " + std::to_string(id));
        if (!HistoryFieldColumn(id, frequency, column))
            throw HistoryError("history field " + std::to_string(id) + " is not carried by bars");
        columns.push_back(column);
    }
    if (request.count && *request.count < 0) throw HistoryError("the count of bars is negative");
    Store& store = OpenStore();

    // Bars imported at this very frequency come first; else those it is made from.
    FrequencyType stored = frequency == FreqAdjDay ? FreqDay : frequency;
    // FreqAdjDay looks for day bars at once, because the adjusted prices come from their factor.
    auto series = FindSeries(store.db, request.symbol, stored);
    if (!series && BaseFrequency(frequency) != stored) {
        stored = BaseFrequency(frequency);
        series = FindSeries(store.db, request.symbol, stored);
    }
    if (!series) {
        // Known: listed by the symbol database, or with bars of some other frequency.
        sqlite::Statement any(store.db, "SELECT 1 FROM series WHERE symbol = ?1 LIMIT 1");
        any.Bind(1, request.symbol);
        // The symbol database is asked only when no series of any frequency has the symbol. A
        // mistyped symbol and a known one without suitable bars thus get different messages.
        if (!any.Step() && !IsKnownSymbol(m_folder, request.symbol)) throw HistoryError("unknown symbol " + request.symbol);
        throw HistoryError("no " + std::string(FrequencyName(stored)) + " bars for " + request.symbol +
                           " (import them with 'sheetport data import-bars')");
    }

    const bool daily = IsDailyBased(stored);
    // For bars with a time, the start date gets 000000 and the end date 235959 appended as digits,
    // so both days are included whole. A missing bound leaves that side open.
    const long long low = request.startDate ? (daily ? *request.startDate : *request.startDate * 1000000) : 0;
    const long long high = request.endDate ? (daily ? *request.endDate : *request.endDate * 1000000 + 235959) : 99999999999999LL;
    std::vector<BarRow> rows;
    if (request.count) {
        // Enough base bars for count bars and the one the oldest may share.
        const int perBar = stored == frequency ? 1 : BaseBarsPerBar(frequency);
        // For 10 bars made from 5 base bars each, this reads 55 rows instead of 50. The 1LL makes
        // the arithmetic 64-bit, so a large count does not overflow an int.
        const long long limit = stored == frequency ? *request.count : (*request.count + 1LL) * perBar;
        store.readLast.Bind(1, series->id);
        store.readLast.Bind(2, low);
        store.readLast.Bind(3, high);
        store.readLast.Bind(4, limit);
        while (store.readLast.Step()) rows.push_back(RowOf(store.readLast));
        store.readLast.Reset();
        // Back to oldest first, the order the other branch yields and the trimming below relies
        // on.
        std::reverse(rows.begin(), rows.end());
    } else {
        store.readAll.Bind(1, series->id);
        store.readAll.Bind(2, low);
        store.readAll.Bind(3, high);
        while (store.readAll.Step()) rows.push_back(RowOf(store.readAll));
        store.readAll.Reset();
    }
    if (stored != frequency) rows = AggregateBars(rows, frequency);
    std::size_t first = 0;
    // Drops the oldest surplus: 12 aggregated bars for a count of 10 start at index 2, which also
    // removes an oldest bar built from only part of its base bars. A count of 0 leaves no bars.
    if (request.count && rows.size() > static_cast<std::size_t>(*request.count)) first = rows.size() - *request.count;

    Bars bars;
    bars.sample = series->sample;
    bars.times.reserve(rows.size() - first);
    for (std::size_t i = first; i < rows.size(); ++i) bars.times.push_back(rows[i].time);
    // Columns come in the order of the requested fields, each as long as times; a field asked for
    // twice appears twice.
    for (const BarColumn column : columns) {
        std::vector<double>& values = bars.columns.emplace_back();
        values.reserve(rows.size() - first);
        for (std::size_t i = first; i < rows.size(); ++i) values.push_back(BarValue(rows[i], column));
    }
    return bars;
}

}  // namespace quotes
