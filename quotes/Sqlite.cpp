/*
 * Wraps SQLite's C calls so that handles are released by destructors and failed calls become
 * exceptions. A SqliteQuery keeps a reference to its connection and goes through Bind, Step and
 * Reset, or Run for a statement without rows.
 */
#include "Sqlite.h"

namespace quotes {

SqliteConnection::SqliteConnection(const std::filesystem::path& path, Mode mode) : m_path(path.string()) {
    const int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(m_path.c_str(), &m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // The message is copied before the close frees it. The handle must be closed here, as a
        // throwing constructor gets no destructor call.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw SqliteFailure("cannot open " + m_path + ": " + message);
    }
    sqlite3_busy_timeout(m_db, 5000);
}

// Queries must be destroyed first: sqlite3_close refuses to close while statements are open.
SqliteConnection::~SqliteConnection() { sqlite3_close(m_db); }

void SqliteConnection::Exec(const char* sql) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
}

void SqliteConnection::Fail(std::string_view what) const {
    throw SqliteFailure(m_path + ": " + std::string(what) + ": " + sqlite3_errmsg(m_db));
}

SqliteQuery::SqliteQuery(SqliteConnection& db, const char* sql) : m_db(db) {
    if (sqlite3_prepare_v2(db.Handle(), sql, -1, &m_statement, nullptr) != SQLITE_OK) db.Fail(sql);
}

SqliteQuery::~SqliteQuery() { sqlite3_finalize(m_statement); }

// Parameters count from 1, columns from 0. SQLITE_TRANSIENT makes SQLite copy the text, so the
// caller's may go away.
void SqliteQuery::Bind(int index, std::string_view text) {
    if (sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        m_db.Fail("bind");
}
void SqliteQuery::Bind(int index, long long value) {
    if (sqlite3_bind_int64(m_statement, index, value) != SQLITE_OK) m_db.Fail("bind");
}
void SqliteQuery::Bind(int index, double value) {
    if (sqlite3_bind_double(m_statement, index, value) != SQLITE_OK) m_db.Fail("bind");
}
void SqliteQuery::BindNull(int index) {
    if (sqlite3_bind_null(m_statement, index) != SQLITE_OK) m_db.Fail("bind");
}

bool SqliteQuery::Step() {
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    m_db.Fail("step");
}

void SqliteQuery::Run() {
    Step();
    Reset();
}

// sqlite3_reset keeps the bound values, so they are cleared separately; unbound parameters then
// read as NULL.
void SqliteQuery::Reset() {
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

// The view points into SQLite's memory and ends with the next Step or Reset. NULL gives an empty
// view.
std::string_view SqliteQuery::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return text ? std::string_view(text, sqlite3_column_bytes(m_statement, column)) : std::string_view();
}

}  // namespace quotes
