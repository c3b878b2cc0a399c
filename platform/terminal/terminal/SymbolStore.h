// The symbol database file: both market sets in one SQLite database, read
// only through read-only connections, written only as a whole new file that
// replaces the old one atomically.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "terminal/SymbolData.h"

namespace terminal {

// <folder>/symbols.db
std::filesystem::path SymbolDatabasePath(const std::filesystem::path& folder);

// Reads one set (market flag 0 TW, 1 CN) or both sets, in one read
// transaction. False with a message in error when the file is missing, not a
// symbol database, of another schema version or unreadable.
bool ReadMarketSet(const std::filesystem::path& database, int set, MarketSetData& out, std::string& error);
bool ReadSymbolData(const std::filesystem::path& database, SymbolData& out, std::string& error);

// Writes data as a new database at the given path: a temporary file in the
// same folder (created when missing) is written, flushed to disk and renamed
// over the target. On failure the old file is untouched and the temporary
// file removed. The data is expected to have passed the bundle checks; the
// schema's own constraints refuse what slips through.
bool WriteSymbolData(const std::filesystem::path& database, const SymbolData& data, std::string& error);

// SQLite's own checks of the file (PRAGMA integrity_check, foreign_key_check)
// and of its identity and schema version: the problems found, one a line.
// False with a message in error when the file cannot be opened at all.
bool CheckSymbolDatabase(const std::filesystem::path& database, std::vector<std::string>& problems,
                         std::string& error);

}  // namespace terminal
