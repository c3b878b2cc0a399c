/*
 * Reads CSV bar files and stores their bars in the bar database, all or nothing. ImportBarFiles
 * parses and checks every file first, gathering errors in the report, and goes on to
 * WriteBarSeries only when there are none. That function writes all series inside one transaction,
 * with two prepared INSERT statements shared between them, one for whole blocks of bars and one
 * for the remainder. The per-series summary is added to the report only after the commit has
 * succeeded.
 */
#include "quotes/BarImport.h"

#include <ctime>
#include <new>

#include "BarDatabase.h"
#include "quotes/SymbolUniverse.h"
#include "sqlite/Transaction.h"

namespace quotes {

namespace {

// UTC, so that stamps written in different time zones compare as text. With a four-digit year the
// result has 20 characters, well inside the buffer.
std::string NowText() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

constexpr int kRowsPerInsert = 64;  // bars bound into one INSERT: far fewer statement runs for large imports

// Plain question marks are numbered from left to right, so two rows give parameters 1 to 18;
// BindBar computes its positions from that. OR REPLACE lets a bar that collides with a stored one
// take its place instead of failing the import.
std::string InsertSql(int rows) {
    std::string sql =
        "INSERT OR REPLACE INTO bars (series, t, open, high, low, close, volume, open_interest, adj_factor) VALUES ";
    for (int row = 0; row < rows; ++row) sql += row ? ",(?,?,?,?,?,?,?,?,?)" : "(?,?,?,?,?,?,?,?,?)";
    return sql;
}

// Fills the nine parameters of one row, in the column order of InsertSql; the two must change
// together. Row 0 uses parameters 1 to 9, and row 63, the last of a block, uses 568 to 576.
void BindBar(sqlite::Statement& insert, int row, long long series, const ImportBar& bar) {
    const int base = row * 9;
    insert.Bind(base + 1, series);
    insert.Bind(base + 2, bar.time);
    insert.Bind(base + 3, bar.open);
    insert.Bind(base + 4, bar.high);
    insert.Bind(base + 5, bar.low);
    insert.Bind(base + 6, bar.close);
    insert.Bind(base + 7, bar.volume);
    // NaN stands for a bar without open interest. It is stored as NULL, which reading turns into
    // 0.
    if (std::isnan(bar.openInterest)) insert.BindNull(base + 8);
    else insert.Bind(base + 8, bar.openInterest);
    insert.Bind(base + 9, bar.adjFactor);
}

// Prepared once per import rather than once per series. Both statements belong to the given
// connection and must not outlive it.
struct BarInserts {
    explicit BarInserts(sqlite::Database& db) : many(db, InsertSql(kRowsPerInsert).c_str()), one(db, InsertSql(1).c_str()) {}
    sqlite::Statement many;  // kRowsPerInsert bars at a time
    sqlite::Statement one;   // the rest
};

// Inserts one series' bars; sample bars and bars over sample bars replace the series whole.
void WriteOne(sqlite::Database& db, const BarSeries& series, bool sample, const std::string& source, const std::string& updated,
              BarInserts& inserts) {
    auto existing = FindSeries(db, series.symbol, series.frequency);
    // Sample and real bars never mix in one series. Real bars over real bars skip this delete:
    // stored bars stay, and only those the new ones collide with are replaced, so a series can
    // grow over several imports.
    if (existing && (sample || existing->sample)) {
        sqlite::Statement clear(db, "DELETE FROM bars WHERE series = ?1");
        clear.Bind(1, existing->id);
        clear.Run();
    }
    // The row keeps its id, by which its bars refer to it. Source and time describe the latest
    // import only, even when older bars remain.
    if (existing) {
        sqlite::Statement update(db, "UPDATE series SET sample = ?2, source = ?3, updated = ?4 WHERE id = ?1");
        update.Bind(1, existing->id);
        update.Bind(2, sample ? 1LL : 0LL);
        update.Bind(3, source);
        update.Bind(4, updated);
        update.Run();
    } else {
        sqlite::Statement add(db, "INSERT INTO series (symbol, frequency, sample, source, updated) VALUES (?1, ?2, ?3, ?4, ?5)");
        add.Bind(1, series.symbol);
        add.Bind(2, static_cast<long long>(series.frequency));
        add.Bind(3, sample ? 1LL : 0LL);
        add.Bind(4, source);
        add.Bind(5, updated);
        add.Run();
        // The id must be taken before the first bar is inserted, since later inserts can change
        // the connection's last row id.
        existing = SeriesInfo{db.LastInsertRowId(), sample};
    }
    const std::vector<ImportBar>& bars = series.bars;
    std::size_t next = 0;
    // With 150 bars this loop runs twice and stores 128; the loop below adds the other 22 one by
    // one. Each row has all its nine parameters bound anew, so no value of the previous block can
    // slip through.
    for (; next + kRowsPerInsert <= bars.size(); next += kRowsPerInsert) {
        for (int row = 0; row < kRowsPerInsert; ++row) BindBar(inserts.many, row, existing->id, bars[next + row]);
        inserts.many.Step();
        inserts.many.Rewind();
    }
    for (; next < bars.size(); ++next) {
        BindBar(inserts.one, 0, existing->id, bars[next]);
        inserts.one.Step();
        inserts.one.Rewind();
    }
}

}  // namespace

// The sample flag and the source apply to every series of the call. On false, error names the
// database file and the reason.
bool WriteBarSeries(const std::filesystem::path& dataFolder, const std::vector<BarSeries>& series, bool sample,
                    const std::string& source, std::string& error) {
    try {
        std::error_code ec;
        std::filesystem::create_directories(dataFolder, ec);
        sqlite::Database db(BarDatabasePath(dataFolder), sqlite::Mode::Create, kBarDatabasePolicy);
        OpenBarDatabaseForWriting(db);
        // A large import stays in memory until it commits instead of spilling pages half-way.
        db.Exec("PRAGMA cache_size = -262144");
        // Immediate takes the write lock at the start, so no other writer can change a series
        // between its lookup and its update.
        sqlite::Transaction transaction(db, sqlite::Transaction::Kind::Immediate);
        {
            // The inner block ends the life of both statements before the commit. One time stamp
            // is taken for all series, so one import carries a single time.
            BarInserts inserts(db);
            const std::string updated = NowText();
            for (const BarSeries& one : series) WriteOne(db, one, sample, source, updated, inserts);
        }
        transaction.Commit();
        return true;
    } catch (const sqlite::Error& e) {
        error = BarDatabasePath(dataFolder).string() + ": " + e.what() + "; nothing was written";
    } catch (const std::bad_alloc&) {
        error = BarDatabasePath(dataFolder).string() + ": out of memory; nothing was written";
    }
    return false;
}

// Problems are collected rather than stopping at the first, so a user sees the faults of all files
// in one run.
bool ImportBarFiles(const std::filesystem::path& dataFolder, const std::vector<std::filesystem::path>& files,
                    const BarImportOptions& options, BarImportReport& report, std::string& error) {
    std::vector<BarSeries> series;
    for (const std::filesystem::path& file : files) ReadBarCsv(file, options, series, report);
    std::error_code ec;
    // Without a symbol database there is nothing to check against, and every symbol is accepted.
    if (options.checkSymbols && std::filesystem::exists(dataFolder / "symbols.db", ec)) {
        for (const BarSeries& one : series) {
            if (!IsKnownSymbol(dataFolder, one.symbol))
                report.AddError("unknown symbol " + one.symbol + ": " + (dataFolder / "symbols.db").string() +
                                " does not list it (give --any-symbol to import it anyway)");
        }
    }
    // Two files with bars of one series would replace each other's bars unseen.
    for (std::size_t i = 0; i < series.size(); ++i) {
        for (std::size_t k = i + 1; k < series.size(); ++k) {
            if (series[i].symbol == series[k].symbol && series[i].frequency == series[k].frequency)
                report.AddError("two files hold " + std::string(FrequencyName(series[i].frequency)) + " bars of " +
                                series[i].symbol + "; give them in one file");
        }
    }
    if (report.errorCount) return false;
    std::string source;
    for (const std::filesystem::path& file : files) source += (source.empty() ? "" : ", ") + file.filename().string();
    // Two files give a source such as "a.csv, b.csv"; once the joined names pass 200 characters,
    // only the number of files is kept.
    if (source.size() > 200) source = std::to_string(files.size()) + " CSV files";
    if (!WriteBarSeries(dataFolder, series, false, source, error)) return false;
    for (const BarSeries& one : series) {
        // First and last time are taken from the ends of the vector, which counts on the bars
        // being in time order. An empty series reports 0 for both.
        report.series.push_back(SeriesSummary{one.symbol, one.frequency, one.bars.size(),
                                              one.bars.empty() ? 0 : one.bars.front().time,
                                              one.bars.empty() ? 0 : one.bars.back().time});
    }
    return true;
}

}  // namespace quotes
