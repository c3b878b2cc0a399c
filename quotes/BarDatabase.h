// The bar database of a data folder, DATA/bars.db: a file of its own beside
// the symbol database, so that importing a symbol bundle (which replaces
// symbols.db as a whole) never touches the bars. Written only by
// 'sheetport data import-bars' and 'sheetport data sample-bars'.
#pragma once

#include <filesystem>
#include <optional>

#include "Sqlite.h"
#include "quotes/BarTypes.h"

namespace quotes {

// PRAGMA application_id ("SPBR") and user_version of a bar database.
inline constexpr long long kBarDatabaseApplicationId = 0x53504252;
inline constexpr long long kBarDatabaseSchemaVersion = 1;

std::filesystem::path BarDatabasePath(const std::filesystem::path& folder);

// Opens bars.db for writing, creating it with its tables when missing.
// Throws SqliteFailure when it is not a bar database of this version.
void OpenBarDatabaseForWriting(SqliteConnection& db);
// Checks identity and version of a connection opened read-only.
void CheckBarDatabase(SqliteConnection& db);

struct SeriesInfo {
    long long id = 0;
    bool sample = false;
};
std::optional<SeriesInfo> FindSeries(SqliteConnection& db, std::string_view symbol, FrequencyType frequency);

}  // namespace quotes
