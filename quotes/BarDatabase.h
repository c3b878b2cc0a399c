// The bar database of a data folder, DATA/bars.db: a file of its own beside
// the symbol database, so that importing a symbol bundle (which replaces
// symbols.db as a whole) never touches the bars. Written only by
// 'sheetport data import-bars' and 'sheetport data sample-bars'.
#pragma once

#include <filesystem>
#include <optional>

#include "quotes/BarTypes.h"
#include "sqlite/Database.h"
#include "sqlite/Statement.h"

namespace quotes {

// PRAGMA application_id ("SPBR") and user_version of a bar database.
inline constexpr long long kBarDatabaseApplicationId = 0x53504252;
inline constexpr long long kBarDatabaseSchemaVersion = 1;
// Readers wait this long for an import that holds the file locked.
inline constexpr sqlite::Policy kBarDatabasePolicy{5000, nullptr};

std::filesystem::path BarDatabasePath(const std::filesystem::path& folder);

// Opens bars.db for writing, creating it with its tables when missing.
// Throws sqlite::Error when it is not a bar database of this version.
void OpenBarDatabaseForWriting(sqlite::Database& db);
// Checks identity and version of a connection opened read-only.
void CheckBarDatabase(sqlite::Database& db);

struct SeriesInfo {
    long long id = 0;
    bool sample = false;
};
std::optional<SeriesInfo> FindSeries(sqlite::Database& db, std::string_view symbol, FrequencyType frequency);

}  // namespace quotes
