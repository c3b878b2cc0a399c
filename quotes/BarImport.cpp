#include "quotes/BarImport.h"

#include <ctime>

#include "BarDatabase.h"
#include "quotes/SymbolUniverse.h"

namespace quotes {

namespace {

std::string NowText() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Inserts one series' bars; sample bars and bars over sample bars replace the series whole.
void WriteOne(SqliteConnection& db, const BarSeries& series, bool sample, const std::string& source,
              const std::string& updated, SqliteQuery& insert) {
    auto existing = FindSeries(db, series.symbol, series.frequency);
    if (existing && (sample || existing->sample)) {
        SqliteQuery clear(db, "DELETE FROM bars WHERE series = ?1");
        clear.Bind(1, existing->id);
        clear.Run();
    }
    if (existing) {
        SqliteQuery update(db, "UPDATE series SET sample = ?2, source = ?3, updated = ?4 WHERE id = ?1");
        update.Bind(1, existing->id);
        update.Bind(2, sample ? 1LL : 0LL);
        update.Bind(3, source);
        update.Bind(4, updated);
        update.Run();
    } else {
        SqliteQuery add(db, "INSERT INTO series (symbol, frequency, sample, source, updated) VALUES (?1, ?2, ?3, ?4, ?5)");
        add.Bind(1, series.symbol);
        add.Bind(2, static_cast<long long>(series.frequency));
        add.Bind(3, sample ? 1LL : 0LL);
        add.Bind(4, source);
        add.Bind(5, updated);
        add.Run();
        existing = SeriesInfo{sqlite3_last_insert_rowid(db.Handle()), sample};
    }
    for (const ImportBar& bar : series.bars) {
        insert.Bind(1, existing->id);
        insert.Bind(2, bar.time);
        insert.Bind(3, bar.open);
        insert.Bind(4, bar.high);
        insert.Bind(5, bar.low);
        insert.Bind(6, bar.close);
        insert.Bind(7, bar.volume);
        if (std::isnan(bar.openInterest)) insert.BindNull(8);
        else insert.Bind(8, bar.openInterest);
        insert.Bind(9, bar.adjFactor);
        insert.Step();
        sqlite3_reset(insert.Handle());
    }
}

}  // namespace

bool WriteBarSeries(const std::filesystem::path& dataFolder, const std::vector<BarSeries>& series, bool sample,
                    const std::string& source, std::string& error) {
    try {
        std::error_code ec;
        std::filesystem::create_directories(dataFolder, ec);
        SqliteConnection db(BarDatabasePath(dataFolder), SqliteConnection::Mode::Create);
        OpenBarDatabaseForWriting(db);
        db.Exec("BEGIN IMMEDIATE");
        try {
            SqliteQuery insert(db,
                               "INSERT OR REPLACE INTO bars (series, t, open, high, low, close, volume, open_interest, "
                               "adj_factor) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
            const std::string updated = NowText();
            for (const BarSeries& one : series) WriteOne(db, one, sample, source, updated, insert);
        } catch (...) {
            sqlite3_exec(db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        db.Exec("COMMIT");
        return true;
    } catch (const SqliteFailure& e) {
        error = std::string(e.what()) + "; nothing was written";
        return false;
    }
}

bool ImportBarFiles(const std::filesystem::path& dataFolder, const std::vector<std::filesystem::path>& files,
                    const BarImportOptions& options, BarImportReport& report, std::string& error) {
    std::vector<BarSeries> series;
    for (const std::filesystem::path& file : files) ReadBarCsv(file, options, series, report);
    std::error_code ec;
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
    if (source.size() > 200) source = std::to_string(files.size()) + " CSV files";
    if (!WriteBarSeries(dataFolder, series, false, source, error)) return false;
    for (const BarSeries& one : series) {
        report.series.push_back(SeriesSummary{one.symbol, one.frequency, one.bars.size(),
                                              one.bars.empty() ? 0 : one.bars.front().time,
                                              one.bars.empty() ? 0 : one.bars.back().time});
    }
    return true;
}

}  // namespace quotes
