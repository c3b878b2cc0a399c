// The files SQLite and the import keep beside a database: its rollback
// journal, its write-ahead log and shared-memory index, and the hidden
// temporary files of imports. A journal or log older than the database file
// itself cannot belong to it (it was left by a writer of an earlier file that
// has since been replaced), so it is set aside instead of being played into
// the file; temporary files of an import that was killed are removed.
#pragma once

#include "TerminalInternal.h"

#include <filesystem>
#include <string>
#include <vector>

namespace terminal {

// True when database is a file; else false with the reason in error (no file
// there, not a file, or the reason the path cannot be followed).
bool SymbolDatabaseFileIsThere(const std::filesystem::path& database, std::string& error);

// "-journal", "-wal", "-shm" beside the database.
std::vector<std::filesystem::path> DatabaseSidecars(const std::filesystem::path& database);

// Renames sidecar to "<sidecar>.stale" (replacing an earlier one) and says so
// in notes. Throws sqlite::Error with the reason when it cannot.
void SetAsideSidecar(const std::filesystem::path& sidecar, std::vector<std::string>& notes);

// Sets aside each sidecar that was created before the database file was
// (where the file system records when files were created), and every one
// when there is no database.
void SetAsideForeignSidecars(const std::filesystem::path& database, std::vector<std::string>& notes);

// The temporary file an import writes the new database into: created
// exclusively in the database's folder and locked while it is written, so
// that RemoveAbandonedTemporaries can tell a killed import's file from one
// being written right now.
int CreateImportTemporary(const std::filesystem::path& database, std::filesystem::path& path);
void RemoveAbandonedTemporaries(const std::filesystem::path& database, std::vector<std::string>& notes);

}  // namespace terminal
