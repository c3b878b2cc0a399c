/*
 * Creates, recognises and searches the SQLite file that holds the bars. Opening for writing sets
 * up a blank file first and then runs the same check as for any other file. The application id is
 * compared before the schema version, because a version number means nothing in a foreign file.
 */
#include "BarDatabase.h"

#include <string>

#include "sqlite/Transaction.h"

namespace quotes {

namespace {

// One series per symbol and frequency, with its bars keyed by series and time. WITHOUT ROWID
// stores the bars in key order, so a series can be read by time without a separate index.
constexpr const char* kSchemaSql = R"sql(
CREATE TABLE series (
    id        INTEGER PRIMARY KEY,
    symbol    TEXT    NOT NULL,
    frequency INTEGER NOT NULL,
    sample    INTEGER NOT NULL CHECK (sample IN (0, 1)),
    source    TEXT    NOT NULL,
    updated   TEXT    NOT NULL,
    UNIQUE (symbol, frequency)
);
CREATE TABLE bars (
    series        INTEGER NOT NULL REFERENCES series (id),
    t             INTEGER NOT NULL,
    open          REAL    NOT NULL,
    high          REAL    NOT NULL,
    low           REAL    NOT NULL,
    close         REAL    NOT NULL,
    volume        REAL    NOT NULL,
    open_interest REAL,
    adj_factor    REAL    NOT NULL,
    PRIMARY KEY (series, t)
) WITHOUT ROWID;
)sql";

// Returns the first column of the first row, or 0 when there is no row.
long long PragmaValue(sqlite::Database& db, const char* sql) {
    sqlite::Statement query(db, sql);
    return query.Step() ? query.Int(0) : 0;
}

}  // namespace

std::filesystem::path BarDatabasePath(const std::filesystem::path& folder) { return folder / "bars.db"; }

void CheckBarDatabase(sqlite::Database& db) {
    const long long id = PragmaValue(db, "PRAGMA application_id");
    const long long version = PragmaValue(db, "PRAGMA user_version");
    if (id != kBarDatabaseApplicationId) throw sqlite::Error("the file is not a bar database");
    if (version != kBarDatabaseSchemaVersion)
        throw sqlite::Error("the bar database has schema version " + std::to_string(version) + ", this program reads " +
                            std::to_string(kBarDatabaseSchemaVersion));
}

void OpenBarDatabaseForWriting(sqlite::Database& db) {
    db.Exec("PRAGMA foreign_keys = ON");
    // Only a file with no id and no tables is set up; any other is left unchanged for the check
    // below.
    if (PragmaValue(db, "PRAGMA application_id") == 0 && PragmaValue(db, "SELECT count(*) FROM sqlite_master") == 0) {
        sqlite::Transaction transaction(db, sqlite::Transaction::Kind::Immediate);
        db.Exec(kSchemaSql);
        db.Exec(("PRAGMA application_id = " + std::to_string(kBarDatabaseApplicationId)).c_str());
        db.Exec(("PRAGMA user_version = " + std::to_string(kBarDatabaseSchemaVersion)).c_str());
        transaction.Commit();
    }
    CheckBarDatabase(db);
}

std::optional<SeriesInfo> FindSeries(sqlite::Database& db, std::string_view symbol, FrequencyType frequency) {
    sqlite::Statement query(db, "SELECT id, sample FROM series WHERE symbol = ?1 AND frequency = ?2");
    query.Bind(1, symbol);
    query.Bind(2, static_cast<long long>(frequency));
    // The UNIQUE constraint allows at most one match, so one step is enough.
    if (!query.Step()) return std::nullopt;
    return SeriesInfo{query.Int(0), query.Int(1) != 0};
}

}  // namespace quotes
