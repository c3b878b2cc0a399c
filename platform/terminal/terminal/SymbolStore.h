// The symbol database file: both market sets in one SQLite database, read
// only through read-only connections, written only as a whole new file that
// replaces the old one atomically.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "terminal/SymbolCatalog.h"
#include "terminal/SymbolData.h"

namespace terminal {

// <folder>/symbols.db
std::filesystem::path SymbolDatabasePath(const std::filesystem::path& folder);

// Reads one set (market flag 0 TW, 1 CN) or both sets, in one read
// transaction. False with a message in error when the file is missing, not a
// symbol database, of another schema version, unreadable, or when the set
// read is not exactly what 'sheetport data import' wrote (its digest).
// Files of the current and of the earlier schema version 2 are read.
bool ReadMarketSet(const std::filesystem::path& database, int set, MarketSetData& out, std::string& error);
// The same for one set, its symbols and its markets and groups straight
// into a catalog (the quick way of the symbol library's start-up; members
// that are no symbol of the set are left out), the exchanges and user lists
// into rest.
bool ReadMarketSet(const std::filesystem::path& database, int set, MarketSetData& rest, SymbolCatalog& symbols,
                   std::string& error);
bool ReadSymbolData(const std::filesystem::path& database, SymbolData& out, std::string& error);

// Writes data as a new database at the given path: a temporary file in the
// same folder (created when missing) is written, flushed to disk and renamed
// over the target. On failure the old file is untouched and the temporary
// file removed. The data is expected to have passed the bundle checks; the
// schema's own constraints refuse what slips through. The old database is
// locked while it is replaced (a program that keeps it locked makes the write
// fail); an unfinished write left in it is finished or rolled back first, and
// journal files beside it are set aside rather than left to be played into
// the new file. Temporary files of earlier imports that were stopped are
// removed. What was set aside or removed is said in notes.
bool WriteSymbolData(const std::filesystem::path& database, const SymbolData& data, std::string& error,
                     std::vector<std::string>* notes = nullptr);

// SQLite's own checks of the file (PRAGMA integrity_check, foreign_key_check),
// of its identity and schema version, and of every group's member positions
// (each a symbol of the set, none twice): the problems found, one a line. A
// file of an earlier schema version that is still read is said in notes.
// A journal left behind by a writer that stopped half-way is rolled back
// first (so the file is opened for writing then), and said so in notes.
// False with a message in error when the file cannot be opened at all.
bool CheckSymbolDatabase(const std::filesystem::path& database, std::vector<std::string>& problems, std::string& error,
                         std::vector<std::string>* notes = nullptr);

}  // namespace terminal
