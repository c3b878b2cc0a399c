// A small owner of an SQLite connection and of prepared statements for the
// bar database. Values always go in as bound parameters; failures throw
// SqliteFailure with SQLite's message.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quotes {

struct SqliteFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SqliteConnection {
public:
    enum class Mode { ReadOnly, Create };
    SqliteConnection(const std::filesystem::path& path, Mode mode);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs SQL text of this program (never outside text).
    void Exec(const char* sql);
    sqlite3* Handle() const { return m_db; }
    [[noreturn]] void Fail(std::string_view what) const;

private:
    sqlite3* m_db = nullptr;
    std::string m_path;  // for messages
};

class SqliteQuery {
public:
    SqliteQuery(SqliteConnection& db, const char* sql);
    ~SqliteQuery();
    SqliteQuery(const SqliteQuery&) = delete;
    SqliteQuery& operator=(const SqliteQuery&) = delete;

    void Bind(int index, std::string_view text);
    void Bind(int index, long long value);
    void Bind(int index, double value);
    void BindNull(int index);
    bool Step();  // true while there is a row
    void Run();   // runs a statement without rows and resets it
    void Reset();

    long long Int(int column) const { return sqlite3_column_int64(m_statement, column); }
    double Real(int column) const { return sqlite3_column_double(m_statement, column); }
    bool IsNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }
    std::string_view Text(int column) const;
    sqlite3_stmt* Handle() const { return m_statement; }

private:
    SqliteConnection& m_db;
    sqlite3_stmt* m_statement = nullptr;
};

}  // namespace quotes
