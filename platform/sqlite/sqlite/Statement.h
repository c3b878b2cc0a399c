// A prepared SQLite statement: parameters are bound, never spliced into the
// SQL text; finalized with the object. Failures throw as the connection's do.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <string_view>

namespace sqlite {

class Database;

class Statement {
public:
    Statement(Database& db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters are numbered from 1.
    void Bind(int index, std::string_view text);
    void Bind(int index, long long value);
    void Bind(int index, double value);
    void BindNull(int index);
    void BindBlob(int index, std::string_view bytes);

    // Advances to the next row: true while there is one, false when done.
    bool Step();
    // Runs the statement to its end, then makes it ready to run again.
    void Run();
    // Makes the statement ready to run again, its parameters cleared.
    void Reset();
    // Makes it ready to run again with its parameters kept, for a caller that
    // binds every one anew (a batch insert, where clearing them costs time).
    void Rewind();

    // Columns of the current row, numbered from 0; read in line, as a scan
    // of many rows reads them.
    long long Int(int column) const { return sqlite3_column_int64(m_statement, column); }
    double Real(int column) const { return sqlite3_column_double(m_statement, column); }
    bool IsNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }
    std::string_view Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        if (!text) return {};
        return {text, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column))};
    }
    // The bytes of a blob column (of a text column, its UTF-8).
    std::string_view Blob(int column) const {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
        if (!bytes) return {};
        return {bytes, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column))};
    }

private:
    Database& m_db;
    sqlite3_stmt* m_statement = nullptr;
};

}  // namespace sqlite
