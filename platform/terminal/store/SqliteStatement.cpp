/*
 * Wraps one prepared statement on a borrowed connection, which must outlive it. Values are bound,
 * Step is called until it returns false, and columns are read between steps. Failures to prepare,
 * bind or step go to the connection's Fail, which throws. Rebinding after a run needs Reset first.
 */
#include "store/SqliteStatement.h"

#include <sqlite3.h>

#include "store/SqliteDatabase.h"

namespace terminal {

SqliteStatement::SqliteStatement(SqliteDatabase& db, const char* sql) : m_db(db) {
    // On failure SQLite leaves the statement pointer null, so nothing leaks although the
    // destructor will not run.
    if (sqlite3_prepare_v2(db.Handle(), sql, -1, &m_statement, nullptr) != SQLITE_OK) db.Fail();
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(m_statement); }

void SqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go away right after
    // the call.
    if (sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
        m_db.Fail("cannot bind");
    }
}

void SqliteStatement::Bind(int index, long long value) {
    if (sqlite3_bind_int64(m_statement, index, value) != SQLITE_OK) m_db.Fail("cannot bind");
}

void SqliteStatement::BindBlob(int index, std::string_view bytes) {
    if (sqlite3_bind_blob(m_statement, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
        m_db.Fail("cannot bind");
    }
}

void SqliteStatement::BindNull(int index) {
    if (sqlite3_bind_null(m_statement, index) != SQLITE_OK) m_db.Fail("cannot bind");
}

bool SqliteStatement::Step() {
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    m_db.Fail();
}

void SqliteStatement::Run() {
    while (Step()) {
    }
    Reset();
}

void SqliteStatement::Reset() {
    sqlite3_reset(m_statement);
    // sqlite3_reset keeps bound values; clearing them makes a parameter that is not bound again
    // NULL.
    sqlite3_clear_bindings(m_statement);
}

long long SqliteStatement::Int(int column) const { return sqlite3_column_int64(m_statement, column); }

std::string_view SqliteStatement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    if (!text) return {};
    // The length is asked for after the text, because fetching the text may convert the column.
    // The view lasts until the next Step or Reset.
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column))};
}

std::string_view SqliteStatement::Blob(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
    if (!bytes) return {};
    return {bytes, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column))};
}

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }

}  // namespace terminal
