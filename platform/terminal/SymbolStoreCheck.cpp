// Checking a symbol database with SQLite's own tools, read-only.
#include <system_error>

#include "SqliteDatabase.h"
#include "SqliteStatement.h"
#include "SymbolSchema.h"
#include "terminal/SymbolStore.h"

namespace terminal {

// False means there is no file to check. Otherwise the result is true and the findings are in
// problems, including an SqliteError raised on the way; an empty list means that the checks found
// nothing.
bool CheckSymbolDatabase(const std::filesystem::path& database, std::vector<std::string>& problems,
                         std::string& error, std::vector<std::string>* notes) {
    problems.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(database, ec)) {
        error = database.string() + ": no symbol database here";
        return false;
    }
    try {
        // A journal left by a writer that stopped half-way keeps every
        // read-only connection out; a writing connection rolls it back.
        std::filesystem::path journal = database;
        journal += "-journal";
        // For a missing journal file_size sets ec and returns a huge value, so ec must be tested
        // after the size. An empty journal holds nothing to roll back.
        const bool hotJournal = std::filesystem::file_size(journal, ec) > 0 && !ec;
        if (hotJournal) {
            SqliteDatabase writer(database, SqliteDatabase::Mode::ReadWrite);
            writer.PragmaInteger("schema_version");  // the first read rolls the journal back
            writer.Close();
            // SQLite may finish a rollback by deleting the journal, so the note is added only when
            // it is gone.
            if (notes && !std::filesystem::exists(journal, ec)) {
                notes->push_back("journal: rolled back an unfinished write that another program left behind");
            }
        }
        SqliteDatabase db(database, SqliteDatabase::Mode::ReadOnly);
        if (db.PragmaInteger("application_id") != kSymbolDatabaseApplicationId) {
            problems.push_back("not a symbol database (its application id is not that of a symbol database)");
            // The remaining checks assume this file's identity and schema, so a mismatch ends the
            // run.
            return true;
        }
        if (const long long version = db.PragmaInteger("user_version"); version != kSymbolDatabaseSchemaVersion) {
            problems.push_back("schema version " + std::to_string(version) + " is not supported");
            return true;
        }
        // A sound database yields the single row "ok"; otherwise each row describes a problem.
        SqliteStatement integrity(db, "PRAGMA integrity_check");
        while (integrity.Step()) {
            if (integrity.Text(0) != "ok") problems.push_back("integrity: " + std::string(integrity.Text(0)));
        }
        // integrity_check does not look for foreign key violations. Here column 0 is the table
        // with the offending row and column 2 the table it refers to.
        SqliteStatement foreignKeys(db, "PRAGMA foreign_key_check");
        while (foreignKeys.Step()) {
            problems.push_back("table " + std::string(foreignKeys.Text(0)) + ": a row refers to a missing row of " +
                               std::string(foreignKeys.Text(2)));
        }
        return true;
    } catch (const SqliteError& e) {
        problems.push_back(e.what());
        return true;
    }
}

}  // namespace terminal
