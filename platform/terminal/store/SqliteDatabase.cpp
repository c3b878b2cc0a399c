#include "store/SqliteDatabase.h"

#include <sqlite3.h>

#include <unistd.h>

#include <new>

#include "store/SqliteStatement.h"

namespace terminal {

namespace {

// The low byte of an extended code is its primary code. SQLITE_IOERR_NOMEM has the primary code of
// an I/O error (3082 & 0xFF is 10, not 7), so it must be compared whole.
bool IsOutOfMemory(int extendedCode) { return (extendedCode & 0xFF) == SQLITE_NOMEM || extendedCode == SQLITE_IOERR_NOMEM; }

// What a failure means for the person who runs the program, where SQLite's
// own message does not say it; empty for the others.
std::string Explain(int extendedCode, const std::filesystem::path& path) {
    const int primary = extendedCode & 0xFF;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        return "the database is locked by another program (waited " + std::to_string(SqliteDatabase::kBusyTimeoutMs / 1000) +
               " s); try again when that program has finished writing";
    }
    // Compared whole, because other read-only failures share the primary code but have no journal
    // waiting to be rolled back.
    if (extendedCode == SQLITE_READONLY_ROLLBACK) {
        // A bare file name has no parent path; its folder is the current one.
        const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
        if (access(folder.c_str(), W_OK) != 0) {
            return "a program stopped while it was writing the database and left its journal (symbols.db-journal) "
                   "behind, and the data folder " +
                   folder.string() +
                   " is not writable, so the unfinished change "
                   "cannot be rolled back here; someone allowed to write in that folder must run 'sheetport data "
                   "check' on it";
        }
        return "a program stopped while it was writing the database and left its journal (symbols.db-journal) "
               "behind; run 'sheetport data check' on this data folder, which rolls the unfinished change back";
    }
    return {};
}

}  // namespace

// Masking also catches the extended forms, such as SQLITE_BUSY_SNAPSHOT: 517 & 0xFF is 5,
// SQLITE_BUSY.
bool SqliteError::Locked() const {
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool SqliteError::Unreadable() const {
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path& path, Mode mode) : m_path(path) {
    // A connection serves one thread at a time, so SQLite's own locking of it is not needed.
    const int flags = (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    // Neither mode passes SQLITE_OPEN_CREATE, so a missing file is an error and not a new, empty
    // database.
    const int rc = sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually gives a handle even when the open fails. The message belongs to it and is
        // copied before the close, which must happen here because the destructor does not run when
        // a constructor throws.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        sqlite3_close(m_db);
        m_db = nullptr;
        if (IsOutOfMemory(rc)) throw std::bad_alloc();
        throw SqliteError(message, rc);
    }
    sqlite3_extended_result_codes(m_db, 1);
    // Wait a bounded time for a writer's lock instead of failing at once.
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
}

// Does nothing after Close, when m_db is null. With statements still open, sqlite3_close_v2 puts
// off the release until the last is finalized.
SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(m_db); }

void SqliteDatabase::Close() {
    if (!m_db) return;
    sqlite3* db = m_db;
    // Cleared first, so that neither a second Close nor the destructor closes the handle again,
    // even after the throw below.
    m_db = nullptr;
    // sqlite3_close refuses while statements are unfinalized and leaves the connection open;
    // sqlite3_close_v2 then takes over its release.
    if (sqlite3_close(db) != SQLITE_OK) {
        sqlite3_close_v2(db);
        throw SqliteError("the database could not be closed");
    }
}

void SqliteDatabase::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : sqlite3_errmsg(m_db);
        sqlite3_free(message);
        const int code = sqlite3_extended_errcode(m_db);
        if (IsOutOfMemory(code)) throw std::bad_alloc();
        const std::string explained = Explain(code, m_path);
        throw SqliteError(explained.empty() ? text : explained, code);
    }
}

long long SqliteDatabase::PragmaInteger(const char* name) {
    SqliteStatement statement(*this, (std::string("PRAGMA ") + name).c_str());
    return statement.Step() ? statement.Int(0) : 0;
}

// Call this right after the failure: another call on the connection may replace the code and
// message read here.
void SqliteDatabase::Fail(std::string_view what) const {
    const int code = sqlite3_extended_errcode(m_db);
    if (IsOutOfMemory(code)) throw std::bad_alloc();
    const std::string explained = Explain(code, m_path);
    const std::string message = explained.empty() ? std::string(sqlite3_errmsg(m_db)) : explained;
    throw SqliteError(what.empty() ? message : std::string(what) + ": " + message, code);
}

}  // namespace terminal
