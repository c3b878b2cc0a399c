// A prepared SQLite statement: parameters are bound, never spliced into the
// SQL text; finalized with the object.
#pragma once

#include "TerminalInternal.h"

#include <string_view>

struct sqlite3_stmt;

namespace terminal {

class SqliteDatabase;

class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters are numbered from 1.
    void Bind(int index, std::string_view text);
    void Bind(int index, long long value);
    void BindNull(int index);
    void BindBlob(int index, std::string_view bytes);

    // Advances to the next row: true while there is one, false when done.
    bool Step();
    // Runs a statement that returns no rows, then makes it ready to run again.
    void Run();
    void Reset();

    // Columns of the current row, numbered from 0.
    long long Int(int column) const;
    std::string_view Text(int column) const;
    // The bytes of a blob column (of a text column, its UTF-8).
    std::string_view Blob(int column) const;
    bool IsNull(int column) const;

private:
    SqliteDatabase& m_db;
    sqlite3_stmt* m_statement = nullptr;
};

}  // namespace terminal
