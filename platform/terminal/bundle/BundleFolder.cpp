#include "bundle/BundleFolder.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace terminal {

namespace {

namespace fs = std::filesystem;

struct WriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const fs::path& path, const std::string& what) {
    throw WriteError(path.string() + ": " + what + ": " + std::strerror(errno));
}

void FlushFolder(const fs::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Creates path (which must not exist, and is never followed as a link) with
// the text, flushed to disk.
void WriteNewFile(const fs::path& path, const std::string& text) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) Fail(path, "cannot be created");
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int saved = n < 0 ? errno : ENOSPC;
            close(fd);
            errno = saved;
            Fail(path, "cannot be written");
        }
        done += static_cast<std::size_t>(n);
    }
    if (fsync(fd) != 0) {
        const int saved = errno;
        close(fd);
        errno = saved;
        Fail(path, "cannot be written");
    }
    if (close(fd) != 0) Fail(path, "cannot be written");
}

// The new folder ".NAME.XXXXXX" in where, until it has taken the old one's
// place; after the swap it is the old folder, and it is removed either way.
// Created() is false (errno saying why) when it could not be made.
class StagingFolder {
public:
    StagingFolder(const fs::path& where, const fs::path& name) {
        std::string pattern = (where / ("." + name.string() + ".XXXXXX")).string();
        if (!mkdtemp(pattern.data())) return;
        m_path = pattern;
        chmod(m_path.c_str(), 0755);
    }
    bool Created() const { return !m_path.empty(); }
    ~StagingFolder() {
        std::error_code ec;
        if (Created()) fs::remove_all(m_path, ec);
    }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

bool IsBundleFile(const fs::path& name) {
    return std::find(kBundleFiles.begin(), kBundleFiles.end(), name.string()) != kBundleFiles.end();
}

// Moves the entries of from that are not bundle files into to; on failure
// the entries already moved go back.
void MoveOtherEntries(const fs::path& from, const fs::path& to) {
    std::vector<fs::path> moved;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(from, ec)) {
        const fs::path name = entry.path().filename();
        if (IsBundleFile(name)) continue;
        if (std::rename((from / name).c_str(), (to / name).c_str()) != 0) {
            const int saved = errno;
            for (const fs::path& back : moved) std::rename((to / back).c_str(), (from / back).c_str());
            errno = saved;
            Fail(from / name, "cannot be kept in the new folder");
        }
        moved.push_back(name);
    }
    if (ec) throw WriteError(from.string() + ": cannot be read: " + ec.message());
}

// Puts the staging folder in the target's place and the old folder in the
// staging folder's.
void Swap(const fs::path& staging, const fs::path& target) {
    if (renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) return;
    if (errno != EINVAL && errno != ENOSYS) Fail(target, "cannot be replaced");
    // A file system without the exchange: the old folder is moved aside
    // first, so the folder is briefly missing but never mixed.
    fs::path aside = staging;
    aside += ".old";
    if (std::rename(target.c_str(), aside.c_str()) != 0) Fail(target, "cannot be replaced");
    if (std::rename(staging.c_str(), target.c_str()) != 0) {
        const int saved = errno;
        std::rename(aside.c_str(), target.c_str());
        errno = saved;
        Fail(target, "cannot be replaced");
    }
    if (std::rename(aside.c_str(), staging.c_str()) != 0) {
        std::error_code ec;
        fs::remove_all(aside, ec);
    }
}

void WriteBundleFiles(const fs::path& folder, const BundleTexts& texts) {
    for (std::size_t i = 0; i < kBundleFiles.size(); ++i) WriteNewFile(folder / kBundleFiles[i], texts[i]);
    FlushFolder(folder);
}

// Where the folder around the bundle folder cannot be written: the new files
// are written completely into a hidden folder inside it first, so that a
// failed write (a full disk) leaves every old file; then each is renamed
// over its old file, which no longer needs room on the disk.
void ReplaceFilesInside(const fs::path& target, const BundleTexts& texts) {
    StagingFolder staging(target, "bundle");
    if (!staging.Created()) Fail(target, "cannot create a folder");
    WriteBundleFiles(staging.Path(), texts);
    for (std::string_view name : kBundleFiles) {
        if (std::rename((staging.Path() / name).c_str(), (target / name).c_str()) != 0) {
            Fail(target / name, "cannot be replaced");
        }
    }
    FlushFolder(target);
}

void Replace(const fs::path& folder, const BundleTexts& texts) {
    std::error_code ec;
    fs::path target = fs::absolute(folder, ec);
    if (ec) throw WriteError(folder.string() + ": " + ec.message());
    const fs::file_status link = fs::symlink_status(target, ec);
    if (fs::is_symlink(link)) {
        // A folder reached through a link is replaced where it really is.
        target = fs::canonical(target, ec);
        if (ec) throw WriteError(folder.string() + ": cannot be followed: " + ec.message());
    }
    target = target.lexically_normal();
    if (!target.has_filename()) target = target.parent_path();
    const fs::file_status status = fs::status(target, ec);
    const bool exists = status.type() != fs::file_type::not_found;
    if (ec && exists) throw WriteError(folder.string() + ": " + ec.message());
    if (exists && !fs::is_directory(status)) throw WriteError(folder.string() + ": is not a folder");
    fs::create_directories(target.parent_path(), ec);
    if (ec) throw WriteError(target.parent_path().string() + ": cannot create the folder: " + ec.message());

    StagingFolder staging(target.parent_path(), target.filename());
    if (!staging.Created()) {
        if (exists && (errno == EACCES || errno == EPERM || errno == EROFS)) {
            ReplaceFilesInside(target, texts);
            return;
        }
        Fail(target.parent_path(), "cannot create a folder");
    }
    WriteBundleFiles(staging.Path(), texts);
    if (!exists) {
        if (std::rename(staging.Path().c_str(), target.c_str()) != 0) Fail(target, "cannot be created");
    } else {
        MoveOtherEntries(target, staging.Path());
        try {
            Swap(staging.Path(), target);
        } catch (const WriteError&) {
            MoveOtherEntries(staging.Path(), target);
            throw;
        }
    }
    FlushFolder(target.parent_path());
}

}  // namespace

bool ReplaceBundleFolder(const fs::path& folder, const BundleTexts& texts, std::string& error) {
    try {
        Replace(folder, texts);
        return true;
    } catch (const WriteError& e) {
        error = e.what();
    } catch (const std::bad_alloc&) {
        error = folder.string() + ": out of memory";
    }
    return false;
}

}  // namespace terminal
