/*
 * Reads the codes and names of a data folder's symbol database, answers whether a code is in it,
 * and finds the folder to use by default. ReadSymbolUniverse reads the database anew on each call,
 * while IsKnownSymbol keeps its result for later lookups.
 */
#include "quotes/SymbolUniverse.h"

#include <unistd.h>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

#include "terminal/SymbolStore.h"

namespace quotes {

std::vector<UniverseSymbol> ReadSymbolUniverse(const std::filesystem::path& dataFolder, std::string& error) {
    std::vector<UniverseSymbol> symbols;
    const std::filesystem::path database = terminal::SymbolDatabasePath(dataFolder);
    std::error_code ec;
    if (!std::filesystem::exists(database, ec)) {
        error = database.string() + " does not exist";
        return symbols;
    }
    terminal::SymbolData data;
    if (!terminal::ReadSymbolData(database, data, error)) return symbols;
    for (const terminal::MarketSetData& set : data.sets) {
        for (const terminal::SymbolRow& row : set.symbols) symbols.push_back(UniverseSymbol{row.code, row.name});
    }
    return symbols;
}

// The codes are read at the first question about a folder and kept while the program runs, so
// later database changes are not seen. The lock covers the reading too, so threads asking at once
// do not read twice.
bool IsKnownSymbol(const std::filesystem::path& dataFolder, const std::string& code) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::set<std::string>> known;
    const std::lock_guard lock(mutex);
    auto found = known.find(dataFolder);
    if (found == known.end()) {
        std::string error;
        std::set<std::string> codes;
        for (UniverseSymbol& symbol : ReadSymbolUniverse(dataFolder, error)) codes.insert(std::move(symbol.code));
        found = known.emplace(dataFolder, std::move(codes)).first;
    }
    return found->second.contains(code);
}

std::filesystem::path DefaultDataFolder() {
    if (const char* given = std::getenv("SHEETPORT_DATA"); given && *given) return given;
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "USER/Data";
    // bin/sheetport -> lib/USER/Data in the build tree, LIBDIR/USER/Data when installed.
    const std::filesystem::path prefix = program.parent_path().parent_path();
    // A program at /usr/bin/sheetport has the prefix /usr, so /usr/lib/USER/Data is tried first. A
    // folder counts only if it holds symbols.db.
    for (const char* lib : {"lib", "lib/x86_64-linux-gnu", "lib64"}) {
        const std::filesystem::path folder = prefix / lib / "USER" / "Data";
        if (std::filesystem::exists(folder / "symbols.db", ec)) return folder;
    }
    // Nothing was found, so the returned folder may not exist.
    return prefix / "lib" / "USER" / "Data";
}

}  // namespace quotes
