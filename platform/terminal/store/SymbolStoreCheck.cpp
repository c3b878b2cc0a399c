// Checking a symbol database with SQLite's own tools, read-only except for
// what keeps every reader out: an unfinished write left behind is rolled
// back, journals of an earlier file are set aside, and temporary files of a
// stopped import are removed.
#include <unistd.h>

#include <system_error>

#include "Utf8.h"
#include "store/DatabaseFolder.h"
#include "store/SqliteDatabase.h"
#include "store/SqliteStatement.h"
#include "store/SymbolSchema.h"
#include "terminal/SymbolStore.h"

namespace terminal {

namespace {

bool CheckFile(const std::filesystem::path& database, std::vector<std::string>& problems, std::string& error,
               std::vector<std::string>& notes) {
    if (!SymbolDatabaseFileIsThere(database, error)) return false;
    try {
        RemoveAbandonedTemporaries(std::filesystem::absolute(database), notes);
        // A journal or log older than the file belongs to an earlier file.
        SetAsideForeignSidecars(database, notes);
    } catch (const SqliteError& e) {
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
            SqliteDatabase writer(database, SqliteDatabase::Mode::ReadWrite);
            writer.PragmaInteger("schema_version");  // the first read rolls the journal back
            writer.Close();
            if (!std::filesystem::exists(journal, ec)) {
                notes.push_back("journal: rolled back an unfinished write that another program left behind");
            }
        }
        SqliteDatabase db(database, SqliteDatabase::Mode::ReadOnly);
        if (db.PragmaInteger("application_id") != kSymbolDatabaseApplicationId) {
            problems.push_back("not a symbol database (its application id is not that of a symbol database)");
            return true;
        }
        if (const long long version = db.PragmaInteger("user_version"); version != kSymbolDatabaseSchemaVersion) {
            problems.push_back("schema version " + std::to_string(version) + " is not supported");
            return true;
        }
        SqliteStatement integrity(db, "PRAGMA integrity_check");
        while (integrity.Step()) {
            if (integrity.Text(0) != "ok") problems.push_back("integrity: " + Printable(integrity.Text(0)));
        }
        SqliteStatement foreignKeys(db, "PRAGMA foreign_key_check");
        while (foreignKeys.Step()) {
            problems.push_back("table " + Printable(foreignKeys.Text(0)) + ": a row refers to a missing row of " +
                               Printable(foreignKeys.Text(2)));
        }
        return true;
    } catch (const SqliteError& e) {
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
