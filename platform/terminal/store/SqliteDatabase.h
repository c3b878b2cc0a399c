// One SQLite connection, closed with the object. Failures throw SqliteError
// carrying SQLite's own message, or what it means where that says too little
// (a lock held too long, a journal left by a crashed writer); running out of
// memory throws std::bad_alloc. The symbol store turns errors into results.
#pragma once

#include "TerminalInternal.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;

namespace terminal {

struct SqliteError : std::runtime_error {
    explicit SqliteError(const std::string& message, int extendedCode = 0) : std::runtime_error(message), code(extendedCode) {}
    // SQLite's extended result code, 0 for a failure that is not SQLite's.
    int code;
    // Another program holds a lock on the database (waited for in vain).
    bool Locked() const;
    // The file is not a database or is damaged beyond reading.
    bool Unreadable() const;
};

class SqliteDatabase {
public:
    enum class Mode { ReadOnly, ReadWrite };
    // How long a connection waits for another program's lock.
    static constexpr int kBusyTimeoutMs = 2000;

    // Opens an existing file; never creates one.
    SqliteDatabase(const std::filesystem::path& path, Mode mode);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs SQL text that is part of this program (never outside text).
    void Exec(const char* sql);
    // The value of an integer PRAGMA such as user_version.
    long long PragmaInteger(const char* name);
    // Closes the connection now, reporting a failure to close.
    void Close();

    sqlite3* Handle() const { return m_db; }
    // Throws SQLite's message for the last failure, after "what: " when given.
    [[noreturn]] void Fail(std::string_view what = {}) const;

private:
    std::filesystem::path m_path;  // for the reasons of failures
    sqlite3* m_db = nullptr;
};

}  // namespace terminal
