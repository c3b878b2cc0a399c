// One SQLite connection, closed with the object. Every connection is opened
// without SQLite's own mutex (it serves one thread at a time), with extended
// result codes, and waits a bounded time for another program's lock.
// Failures throw sqlite::Error with SQLite's message, or the explanation of
// the policy where that says too little (a lock held too long, a journal left
// by a crashed writer); running out of memory throws std::bad_alloc. The
// messages name no file: the caller knows which one it opened and says so.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "sqlite/Error.h"

struct sqlite3;

namespace sqlite {

enum class Mode {
    ReadOnly,   // an existing file, read only
    ReadWrite,  // an existing file; never creates one
    Create,     // read and write, creating the file when it is missing
};

// How the connections to one kind of database behave.
struct Policy {
    // How long a connection waits for another program's lock.
    int busyTimeoutMs;
    // What a failure means for the person who runs the program, where
    // SQLite's message does not say it; empty for the others. May be null.
    std::string (*explain)(int extendedCode, const std::filesystem::path& database);
};

class Database {
public:
    Database(const std::filesystem::path& path, Mode mode, const Policy& policy);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs SQL text that is part of this program (never outside text).
    void Exec(const char* sql);
    // The value of an integer PRAGMA such as user_version.
    long long PragmaInteger(const char* name);
    // The rowid of the last row this connection inserted.
    long long LastInsertRowId() const;
    // Closes the connection now, reporting a failure to close.
    void Close();

    int BusyTimeoutMs() const { return m_policy.busyTimeoutMs; }
    sqlite3* Handle() const { return m_db; }
    // Throws SQLite's message for the last failure, after "what: " when given.
    [[noreturn]] void Fail(std::string_view what = {}) const;

private:
    std::string Explain(int extendedCode) const;

    std::filesystem::path m_path;  // for the policy's explanations
    Policy m_policy;
    sqlite3* m_db = nullptr;
};

}  // namespace sqlite
