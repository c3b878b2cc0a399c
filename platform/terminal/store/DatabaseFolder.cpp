#include "store/DatabaseFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include "sqlite/Error.h"

namespace terminal {

namespace {

// When the file at path came into being (its birth time); none for no file
// or a file system that does not record it. The time of the last change
// would not do: a crashed writer changes the database after its journal.
std::optional<struct statx_timestamp> CreatedAt(const std::filesystem::path& path) {
    struct statx info {};
    if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &info) != 0) return std::nullopt;
    if (!(info.stx_mask & STATX_BTIME)) return std::nullopt;
    return info.stx_btime;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found && !ec;
}

bool Before(const struct statx_timestamp& a, const struct statx_timestamp& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

std::string TemporaryPrefix(const std::filesystem::path& database) { return "." + database.filename().string() + "."; }

// An import holds a lock on the first byte of its temporary file while it
// writes it: an open-file-description lock, which SQLite's own locks (far
// beyond the first byte) never meet, and which works where flock is
// emulated by record locks.
bool LockFirstByte(int fd, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

}  // namespace

bool SymbolDatabaseFileIsThere(const std::filesystem::path& database, std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(database, ec);
    if (status.type() == std::filesystem::file_type::regular) return true;
    if (status.type() == std::filesystem::file_type::not_found) {
        error = database.string() + ": no symbol database here";
    } else if (ec) {
        error = database.string() + ": cannot be opened: " + ec.message();
    } else {
        error = database.string() + ": is not a file";
    }
    return false;
}

std::vector<std::filesystem::path> DatabaseSidecars(const std::filesystem::path& database) {
    std::vector<std::filesystem::path> sidecars;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path sidecar = database;
        sidecar += suffix;
        sidecars.push_back(sidecar);
    }
    return sidecars;
}

void SetAsideSidecar(const std::filesystem::path& sidecar, std::vector<std::string>& notes) {
    std::filesystem::path aside = sidecar;
    aside += ".stale";
    if (std::rename(sidecar.c_str(), aside.c_str()) != 0) {
        throw sqlite::Error(sidecar.filename().string() +
                            " does not belong to this database and cannot be set aside: " + std::strerror(errno));
    }
    notes.push_back(sidecar.filename().string() + ": left by a writer of an earlier database, set aside as " +
                    aside.filename().string());
}

void SetAsideForeignSidecars(const std::filesystem::path& database, std::vector<std::string>& notes) {
    const bool databaseThere = Exists(database);
    const auto databaseCreated = CreatedAt(database);
    for (const std::filesystem::path& sidecar : DatabaseSidecars(database)) {
        if (!Exists(sidecar)) continue;
        // Without a database, a journal belongs to nothing.
        const auto sidecarCreated = CreatedAt(sidecar);
        const bool older = databaseCreated && sidecarCreated && Before(*sidecarCreated, *databaseCreated);
        if (!databaseThere || older) SetAsideSidecar(sidecar, notes);
    }
}

int CreateImportTemporary(const std::filesystem::path& database, std::filesystem::path& path) {
    std::string pattern = (database.parent_path() / (TemporaryPrefix(database) + "XXXXXX")).string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) throw sqlite::Error(std::string("cannot create a temporary file: ") + std::strerror(errno));
    // Held until the file is renamed into place or removed.
    LockFirstByte(fd, F_WRLCK);
    fchmod(fd, 0644);
    path = pattern;
    return fd;
}

void RemoveAbandonedTemporaries(const std::filesystem::path& database, std::vector<std::string>& notes) {
    const std::string prefix = TemporaryPrefix(database);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(database.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || name.size() != prefix.size() + 6) continue;
        const int fd = open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        // A file another import still writes is locked by it.
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && LockFirstByte(fd, F_RDLCK) && unlink(entry.path().c_str()) == 0) {
            notes.push_back("removed " + name + ", the temporary file of an import that was stopped");
        }
        close(fd);
    }
}

}  // namespace terminal
