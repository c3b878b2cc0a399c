/*
 * Wraps one prepared statement from preparation to finalizing. Values are bound first, Step then
 * walks the rows, and Reset or Rewind must come before new values are bound for another run.
 * Failures go to the connection's Fail, which throws.
 */
#include "sqlite/Statement.h"

#include "sqlite/Database.h"

namespace sqlite {

Statement::Statement(Database& db, const char* sql) : m_db(db) {
    if (sqlite3_prepare_v2(db.Handle(), sql, -1, &m_statement, nullptr) != SQLITE_OK) db.Fail();
}

Statement::~Statement() { sqlite3_finalize(m_statement); }

void Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's view need not outlive this
    // call.
    if (sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
        m_db.Fail("cannot bind");
    }
}

void Statement::Bind(int index, long long value) {
    if (sqlite3_bind_int64(m_statement, index, value) != SQLITE_OK) m_db.Fail("cannot bind");
}

void Statement::Bind(int index, double value) {
    if (sqlite3_bind_double(m_statement, index, value) != SQLITE_OK) m_db.Fail("cannot bind");
}

void Statement::BindBlob(int index, std::string_view bytes) {
    if (sqlite3_bind_blob(m_statement, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
        m_db.Fail("cannot bind");
    }
}

void Statement::BindNull(int index) {
    if (sqlite3_bind_null(m_statement, index) != SQLITE_OK) m_db.Fail("cannot bind");
}

bool Statement::Step() {
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Fail does not return, so this path needs no result.
    m_db.Fail();
}

void Statement::Run() {
    while (Step()) {
    }
    Reset();
}

void Statement::Reset() {
    sqlite3_reset(m_statement);
    // sqlite3_reset keeps the bindings; clearing them makes a parameter that is not bound again
    // NULL instead of its previous value.
    sqlite3_clear_bindings(m_statement);
}

void Statement::Rewind() { sqlite3_reset(m_statement); }

}  // namespace sqlite
