/*
 * Gives advice for one SQLite result, a read-only connection stopped by a journal that needs
 * rolling back, and an empty text for other codes. The advice depends on whether this user may
 * write in the folder.
 */
#include "store/StorePolicy.h"

#include <sqlite3.h>

#include <unistd.h>

namespace terminal {

std::string ExplainStoreFailure(int extendedCode, const std::filesystem::path& database) {
    if (extendedCode != SQLITE_READONLY_ROLLBACK) return {};
    // A bare file name has no parent path, so the current folder is tested instead.
    const std::filesystem::path folder = database.has_parent_path() ? database.parent_path() : ".";
    if (access(folder.c_str(), W_OK) != 0) {
        return "a program stopped while it was writing the database and left its journal (symbols.db-journal) "
               "behind, and the data folder " +
               folder.string() +
               " is not writable, so the unfinished change "
               "cannot be rolled back here; someone allowed to write in that folder must run 'sheetport data "
               "check' on it";
    }
    return "a program stopped while it was writing the database and left its journal (symbols.db-journal) "
           "behind; run 'sheetport data check' on this data folder, which rolls the unfinished change back";
}

}  // namespace terminal
