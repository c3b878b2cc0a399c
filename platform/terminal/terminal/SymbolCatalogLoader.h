// Turning stored rows into the symbol library's in-memory catalog: the one
// way the library (and the data check) reads a market set.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "terminal/SymbolCatalog.h"
#include "terminal/SymbolData.h"

namespace terminal {

// The catalog of one set. Group members whose code is not a symbol of the
// set are left out. A market's own members are those of its groups, in
// group order, each code once.
std::shared_ptr<const SymbolCatalog> BuildSymbolCatalog(const MarketSetData& rows);

// Reads set (0 TW, 1 CN) from <folder>/symbols.db and builds its catalog.
// Null with a message in error when the database cannot be read, the set has
// no symbols, or the set has not exactly one default exchange.
std::shared_ptr<const SymbolCatalog> LoadSymbolCatalog(const std::filesystem::path& folder, int set, std::string& error);

}  // namespace terminal
