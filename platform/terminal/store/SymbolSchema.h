// The symbol database's schema: both market sets in one file, every row
// keyed by its set, order kept in explicit position columns (see
// docs/symbol-library.md).
#pragma once

#include "TerminalInternal.h"

namespace terminal {

// PRAGMA application_id of a symbol database ("SPSY") and the schema version
// in PRAGMA user_version; a file with other values is not read. Version 3
// keeps each group's members in one row as symbol positions; files of
// version 2 (one row per member, by code) are still read and checked; any
// import writes the current version.
constexpr long long kSymbolDatabaseApplicationId = 0x53505359;
constexpr long long kSymbolDatabaseSchemaVersion = 3;
constexpr long long kOldestReadSchemaVersion = 2;
// Version 2's members: one row per member, by code.
constexpr long long kMemberRowsSchemaVersion = 2;

// The page size new files are written with: a start-up reads every page of
// the tables it reads, and larger pages mean fewer of them to find and check.
constexpr long long kSymbolDatabasePageSize = 65536;

// The tables, created by the import in an empty file.
extern const char* const kSymbolSchemaSql;

}  // namespace terminal
