/*
 * Holds one SQLite connection to an existing file and reports failures as SqliteError. Neither
 * mode creates a missing file. Fail words the connection's latest error, so it must be called
 * before anything else uses the connection.
 */
#include "SqliteDatabase.h"

#include <sqlite3.h>

#include "SqliteStatement.h"

namespace terminal {

SqliteDatabase::SqliteDatabase(const std::filesystem::path& path, Mode mode) {
    const int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    const int rc = sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // The message belongs to the handle, so it is copied before the close. A null handle
        // leaves only the generic text for the code.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw SqliteError(message);
    }
    sqlite3_extended_result_codes(m_db, 1);
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(m_db); }

void SqliteDatabase::Close() {
    if (!m_db) return;
    sqlite3* db = m_db;
    m_db = nullptr;
    // Close fails while statements are unfinalized; the v2 close then defers the release until
    // they are gone.
    if (sqlite3_close(db) != SQLITE_OK) {
        sqlite3_close_v2(db);
        throw SqliteError("the database could not be closed");
    }
}

void SqliteDatabase::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : sqlite3_errmsg(m_db);
        // SQLite allocated this message, so SQLite must free it, after the copy above.
        sqlite3_free(message);
        throw SqliteError(text);
    }
}

long long SqliteDatabase::PragmaInteger(const char* name) {
    SqliteStatement statement(*this, (std::string("PRAGMA ") + name).c_str());
    return statement.Step() ? statement.Int(0) : 0;
}

void SqliteDatabase::Fail(std::string_view what) const {
    const std::string message = sqlite3_errmsg(m_db);
    throw SqliteError(what.empty() ? message : std::string(what) + ": " + message);
}

}  // namespace terminal
