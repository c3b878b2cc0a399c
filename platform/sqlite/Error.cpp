/*
 * Classifies SQLite result codes by their low byte, the primary code.
 */
#include "sqlite/Error.h"

#include <sqlite3.h>

namespace sqlite {

Error::~Error() = default;

bool Error::Locked() const {
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool Error::Unreadable() const {
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// SQLITE_IOERR_NOMEM has the primary code of an I/O error, so it is compared whole.
bool IsOutOfMemory(int extendedCode) { return (extendedCode & 0xFF) == SQLITE_NOMEM || extendedCode == SQLITE_IOERR_NOMEM; }

}  // namespace sqlite
