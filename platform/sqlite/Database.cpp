/*
 * Owns one SQLite connection and turns its failures into exceptions. Statements prepare against
 * its handle and report back through Fail, which, like Exec, checks for exhausted memory first and
 * then asks Explain for a wording. An empty answer leaves SQLite's own message in place. That
 * message describes the connection's latest call, so it has to be read before another call is
 * made.
 */
#include "sqlite/Database.h"

#include <sqlite3.h>

#include <new>

#include "sqlite/Statement.h"

namespace sqlite {

Database::Database(const std::filesystem::path& path, Mode mode, const Policy& policy) : m_path(path), m_policy(policy) {
    int flags = SQLITE_OPEN_NOMUTEX;
    if (mode == Mode::ReadOnly) flags |= SQLITE_OPEN_READONLY;
    if (mode == Mode::ReadWrite) flags |= SQLITE_OPEN_READWRITE;
    if (mode == Mode::Create) flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle that holds the message, so the text is
        // copied before the handle is closed. The destructor does not run after a throwing
        // constructor.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        sqlite3_close(m_db);
        m_db = nullptr;
        if (IsOutOfMemory(rc)) throw std::bad_alloc();
        throw Error(message, rc);
    }
    sqlite3_extended_result_codes(m_db, 1);
    // Wait a bounded time for a writer's lock instead of failing at once.
    sqlite3_busy_timeout(m_db, m_policy.busyTimeoutMs);
}

Database::~Database() { sqlite3_close_v2(m_db); }

void Database::Close() {
    if (!m_db) return;
    sqlite3* db = m_db;
    m_db = nullptr;
    // Plain close refuses while statements are unfinalized; the v2 close then lets the handle live
    // until the last of them is finalized. m_db is already null, so the destructor has nothing
    // left to close.
    if (sqlite3_close(db) != SQLITE_OK) {
        sqlite3_close_v2(db);
        throw Error("the database could not be closed");
    }
}

void Database::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : sqlite3_errmsg(m_db);
        sqlite3_free(message);
        const int code = sqlite3_extended_errcode(m_db);
        if (IsOutOfMemory(code)) throw std::bad_alloc();
        const std::string explained = Explain(code);
        throw Error(explained.empty() ? text : explained, code);
    }
}

long long Database::PragmaInteger(const char* name) {
    Statement statement(*this, (std::string("PRAGMA ") + name).c_str());
    return statement.Step() ? statement.Int(0) : 0;
}

long long Database::LastInsertRowId() const { return sqlite3_last_insert_rowid(m_db); }

void Database::Fail(std::string_view what) const {
    const int code = sqlite3_extended_errcode(m_db);
    if (IsOutOfMemory(code)) throw std::bad_alloc();
    const std::string explained = Explain(code);
    const std::string message = explained.empty() ? std::string(sqlite3_errmsg(m_db)) : explained;
    throw Error(what.empty() ? message : std::string(what) + ": " + message, code);
}

std::string Database::Explain(int extendedCode) const {
    if (m_policy.explain) {
        std::string explained = m_policy.explain(extendedCode, m_path);
        if (!explained.empty()) return explained;
    }
    // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT, 517, gives 5, which is SQLITE_BUSY.
    const int primary = extendedCode & 0xFF;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        // Whole seconds, rounded down: 2500 ms reads as 2 s.
        return "the database is locked by another program (waited " + std::to_string(m_policy.busyTimeoutMs / 1000) +
               " s); try again when that program has finished writing";
    }
    return {};
}

}  // namespace sqlite
