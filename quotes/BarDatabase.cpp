#include "BarDatabase.h"

#include <string>

namespace quotes {

namespace {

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

long long PragmaValue(SqliteConnection& db, const char* sql) {
    SqliteQuery query(db, sql);
    return query.Step() ? query.Int(0) : 0;
}

}  // namespace

std::filesystem::path BarDatabasePath(const std::filesystem::path& folder) { return folder / "bars.db"; }

void CheckBarDatabase(SqliteConnection& db) {
    const long long id = PragmaValue(db, "PRAGMA application_id");
    const long long version = PragmaValue(db, "PRAGMA user_version");
    if (id != kBarDatabaseApplicationId) throw SqliteFailure("the file is not a bar database");
    if (version != kBarDatabaseSchemaVersion)
        throw SqliteFailure("the bar database has schema version " + std::to_string(version) + ", this program reads " +
                            std::to_string(kBarDatabaseSchemaVersion));
}

void OpenBarDatabaseForWriting(SqliteConnection& db) {
    db.Exec("PRAGMA foreign_keys = ON");
    if (PragmaValue(db, "PRAGMA application_id") == 0 && PragmaValue(db, "SELECT count(*) FROM sqlite_master") == 0) {
        db.Exec("BEGIN IMMEDIATE");
        db.Exec(kSchemaSql);
        db.Exec(("PRAGMA application_id = " + std::to_string(kBarDatabaseApplicationId)).c_str());
        db.Exec(("PRAGMA user_version = " + std::to_string(kBarDatabaseSchemaVersion)).c_str());
        db.Exec("COMMIT");
    }
    CheckBarDatabase(db);
}

std::optional<SeriesInfo> FindSeries(SqliteConnection& db, std::string_view symbol, FrequencyType frequency) {
    SqliteQuery query(db, "SELECT id, sample FROM series WHERE symbol = ?1 AND frequency = ?2");
    query.Bind(1, symbol);
    query.Bind(2, static_cast<long long>(frequency));
    if (!query.Step()) return std::nullopt;
    return SeriesInfo{query.Int(0), query.Int(1) != 0};
}

}  // namespace quotes
