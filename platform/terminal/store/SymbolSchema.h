// The symbol database's schema: both market sets in one file, every row
// keyed by its set, order kept in explicit position columns (see
// docs/symbol-library.md).
#pragma once

#include "TerminalInternal.h"

namespace terminal {

// PRAGMA application_id of a symbol database ("SPSY") and the schema version
// in PRAGMA user_version; a file with other values is not read.
constexpr long long kSymbolDatabaseApplicationId = 0x53505359;
constexpr long long kSymbolDatabaseSchemaVersion = 2;

// The tables, created by the import in an empty file.
extern const char* const kSymbolSchemaSql;

}  // namespace terminal
