// Checking a symbol database with SQLite's own tools, read-only except for
// what keeps every reader out: an unfinished write left behind is rolled
// back, journals of an earlier file are set aside, and temporary files of a
// stopped import are removed.
#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "Utf8.h"
#include "sqlite/Statement.h"
#include "store/DatabaseFolder.h"
#include "store/MemberPositions.h"
#include "store/StorePolicy.h"
#include "store/SymbolSchema.h"
#include "terminal/SymbolStore.h"

namespace terminal {

namespace {

// What the keys of member rows made sure of, checked on the positions that
// replaced them: every member is a symbol of the group's set (the symbols'
// positions run from 0 without a gap, so a position below their number is
// one) and no group lists a symbol twice.
void CheckMemberPositions(sqlite::Database& db, std::vector<std::string>& problems) {
    std::vector<long long> symbolCounts(kMarketSetCount, 0);
    sqlite::Statement positions(db, "SELECT count(*), min(position), max(position) FROM symbols WHERE market_set = ?1");
    for (int set = 0; set < kMarketSetCount; ++set) {
        positions.Reset();
        positions.Bind(1, MarketSetName(set));
        if (!positions.Step()) continue;
        symbolCounts[set] = positions.Int(0);
        if (symbolCounts[set] > 0 && (positions.Int(1) != 0 || positions.Int(2) != symbolCounts[set] - 1)) {
            problems.push_back("table symbols: the positions of set " + std::string(MarketSetName(set)) +
                               " do not run from 0 to " + std::to_string(symbolCounts[set] - 1));
        }
    }
    sqlite::Statement members(db, "SELECT market_set, group_id, typeof(symbols), symbols FROM group_members");
    // Marks the positions of the group being checked; cleared after each group.
    std::vector<bool> listed(static_cast<std::size_t>(*std::max_element(symbolCounts.begin(), symbolCounts.end())), false);
    while (members.Step()) {
        const std::string_view setName = members.Text(0);
        const std::string group = "table group_members: group '" + Printable(members.Text(1)) + "' of set " + Printable(setName);
        const std::string_view packed = members.Blob(3);
        if (members.Text(2) != "blob" || packed.size() % kMemberPositionBytes != 0) {
            problems.push_back(group + ": its members are not 4-byte positions");
            continue;
        }
        int set = 0;
        while (set < kMarketSetCount && MarketSetName(set) != setName) ++set;
        const long long symbols = set < kMarketSetCount ? symbolCounts[set] : 0;
        for (std::size_t k = 0; k < MemberPositionCount(packed); ++k) {
            const std::uint32_t position = MemberPositionAt(packed, k);
            if (position >= symbols) {
                problems.push_back(group + ": member " + std::to_string(k) + " refers to a missing row of symbols (position " +
                                   std::to_string(position) + ")");
            } else if (listed[position]) {
                problems.push_back(group + ": member " + std::to_string(k) + " lists the symbol at position " +
                                   std::to_string(position) + " again");
            } else {
                listed[position] = true;
            }
        }
        for (std::size_t k = 0; k < MemberPositionCount(packed); ++k) {
            const std::uint32_t position = MemberPositionAt(packed, k);
            if (position < symbols) listed[position] = false;
        }
    }
}

bool CheckFile(const std::filesystem::path& database, std::vector<std::string>& problems, std::string& error,
               std::vector<std::string>& notes) {
    if (!SymbolDatabaseFileIsThere(database, error)) return false;
    try {
        RemoveAbandonedTemporaries(std::filesystem::absolute(database), notes);
        // A journal or log older than the file belongs to an earlier file.
        SetAsideForeignSidecars(database, notes);
    } catch (const sqlite::Error& e) {
        error = database.string() + ": " + e.what();  // the check cannot go on without it
        return false;
    }
    try {
        // A journal left by a writer that stopped half-way keeps every
        // read-only connection out; a writing connection rolls it back.
        std::error_code ec;
        std::filesystem::path journal = database;
        journal += "-journal";
        const bool hotJournal = std::filesystem::file_size(journal, ec) > 0 && !ec;
        if (hotJournal) {
            const std::filesystem::path folder = std::filesystem::absolute(database).parent_path();
            if (access(folder.c_str(), W_OK) != 0) {
                error = database.string() +
                        ": a program stopped while it was writing the database and left its journal behind, and "
                        "the unfinished change cannot be rolled back because the data folder " +
                        folder.string() + " is not writable; run the check as someone allowed to write there";
                return false;
            }
            sqlite::Database writer(database, sqlite::Mode::ReadWrite, kStorePolicy);
            writer.PragmaInteger("schema_version");  // the first read rolls the journal back
            writer.Close();
            if (!std::filesystem::exists(journal, ec)) {
                notes.push_back("journal: rolled back an unfinished write that another program left behind");
            }
        }
        sqlite::Database db(database, sqlite::Mode::ReadOnly, kStorePolicy);
        if (db.PragmaInteger("application_id") != kSymbolDatabaseApplicationId) {
            problems.push_back("not a symbol database (its application id is not that of a symbol database)");
            return true;
        }
        const long long version = db.PragmaInteger("user_version");
        if (version < kOldestReadSchemaVersion || version > kSymbolDatabaseSchemaVersion) {
            problems.push_back("schema version " + std::to_string(version) + " is not supported");
            return true;
        }
        sqlite::Statement integrity(db, "PRAGMA integrity_check");
        while (integrity.Step()) {
            if (integrity.Text(0) != "ok") problems.push_back("integrity: " + Printable(integrity.Text(0)));
        }
        sqlite::Statement foreignKeys(db, "PRAGMA foreign_key_check");
        while (foreignKeys.Step()) {
            problems.push_back("table " + Printable(foreignKeys.Text(0)) + ": a row refers to a missing row of " +
                               Printable(foreignKeys.Text(2)));
        }
        if (version == kMemberRowsSchemaVersion) {
            notes.push_back("layout: schema version " + std::to_string(version) +
                            ", read more slowly than the current one; 'sheetport data export' and 'sheetport data "
                            "import' bring it up to date");
        } else {
            CheckMemberPositions(db, problems);
        }
        return true;
    } catch (const sqlite::Error& e) {
        if (e.Locked()) {
            error = database.string() + ": " + e.what();
            return false;
        }
        problems.push_back(Printable(e.what()));
        return true;
    }
}

}  // namespace

bool CheckSymbolDatabase(const std::filesystem::path& database, std::vector<std::string>& problems, std::string& error,
                         std::vector<std::string>* notes) {
    problems.clear();
    std::vector<std::string> said;
    const bool ok = CheckFile(database, problems, error, said);
    if (notes) notes->insert(notes->end(), said.begin(), said.end());
    return ok;
}

}  // namespace terminal
