// The symbols of a data folder's symbol database (both market sets), with
// their names: what the stand-in feed moves and what counts as a known
// symbol for subscribers and the history source.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quotes {

struct UniverseSymbol {
    std::string code;  // e.g. "2330.TW"
    std::string name;  // e.g. "台積電"
};

// Every symbol of DATA/symbols.db, TW set first, in database order; empty
// when the file is missing (error says so) or unreadable (error says why).
std::vector<UniverseSymbol> ReadSymbolUniverse(const std::filesystem::path& dataFolder, std::string& error);

// True when DATA/symbols.db lists code (read once per folder and process).
bool IsKnownSymbol(const std::filesystem::path& dataFolder, const std::string& code);

// The data folder used when none is given: $SHEETPORT_DATA, else the build's
// or installation's default data folder (LIBDIR/USER/Data beside the program).
std::filesystem::path DefaultDataFolder();

}  // namespace quotes
