// A data folder or bundle folder that a crashed or killed program, a full
// disk or a planted file left in a bad state: imports, exports and checks
// lose nothing, never mix old and new files, and say what went wrong.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "terminal/BundleFixture.h"
#include "terminal/DataBundle.h"
#include "terminal/SymbolStore.h"

namespace {

namespace fs = std::filesystem;
using testing_support::BundleTest;
using testing_support::DumpDatabase;
using testing_support::ReadFileBytes;
using testing_support::TestBundle;
using testing_support::WriteFileBytes;

// The small bundle with other names, so that old and new data differ.
TestBundle Renamed() {
    TestBundle bundle = TestBundle::Small();
    // The code stays 2330.TW, so the groups and user lists that name it remain valid; only the
    // display name differs.
    bundle["symbols.tsv"][0] = "TW\t1\t2330.TW\t台積電新";
    // The trailing 1 keeps this exchange the default of set TW. Without a default the bundle would
    // be refused.
    bundle["exchanges.tsv"][0] = "TW\t1\tTW\t新交易所\t1";
    return bundle;
}

// Runs body in a child process, which stops there as a crashed program does.
void InChild(const std::function<void()>& body) {
    // The child works on a copy of the parent's memory, so whatever body changes in variables is
    // lost; only files, pipes and the like carry a result back.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        // _exit skips destructors, exit handlers and the flushing of streams. The child therefore
        // neither tidies up SQLite's files nor runs the rest of the test program a second time.
        _exit(0);
    }
    int status = 0;
    // Waiting makes sure that the child is gone, and its file locks with it, before the caller
    // looks at the files. The status is not examined, so a body that failed shows only in the
    // caller's own checks.
    waitpid(child, &status, 0);
}

// A writer of the database that stops in the middle of a transaction: its
// journal stays behind, hot.
void CrashWhileWriting(const fs::path& database) {
    InChild([&] {
        // The connection is opened inside the child, because an SQLite connection must not be
        // carried across a fork.
        sqlite3* db = nullptr;
        sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // With a cache of one page, the 200000-byte blob forces changed pages out to the database
        // file before any commit. The journal then holds the old pages that are needed to undo
        // them, and as no COMMIT follows, the next reader has to roll back.
        sqlite3_exec(db,
                     "PRAGMA cache_size = 1; BEGIN; UPDATE symbols SET name = name || '改';"
                     "CREATE TABLE filler (x); INSERT INTO filler VALUES (zeroblob(200000));",
                     nullptr, nullptr, nullptr);
    });
}

// A program that switched the database to a write-ahead log and stopped
// before closing it: the log and its index stay behind.
void CrashWithALog(const fs::path& database) {
    InChild([&] {
        sqlite3* db = nullptr;
        sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // Each statement commits by itself here, but with automatic checkpoints off the changes
        // stay in the log and do not reach the database file. A proper close of the last
        // connection would copy them over and delete the log, so the connection is left open on
        // purpose.
        sqlite3_exec(db,
                     "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                     "UPDATE symbols SET name = name || '改'; CREATE TABLE filler (x);"
                     "INSERT INTO filler VALUES (zeroblob(200000));",
                     nullptr, nullptr, nullptr);
    });
}

fs::path Beside(const fs::path& database, const char* suffix) {
    // The += operator appends to the file name itself, giving "symbols.db-journal"; the / operator
    // would name an entry inside a folder called symbols.db.
    fs::path path = database;
    path += suffix;
    return path;
}

// Every test starts with the small bundle already imported, so there is an old database to damage,
// replace or protect. The usual course is to spoil the data folder, call the library, and let
// ExpectServes compare what can be read afterwards with the data expected.
class DataFolderSafetyTest : public BundleTest {
protected:
    void SetUp() override { ASSERT_TRUE(Import(TestBundle::Small())) << m_errors.Report(); }

    // The data of a bundle, read and checked.
    terminal::SymbolData DataOf(const TestBundle& bundle) {
        // The same folder is used for each call and its files are overwritten. It stays in the
        // temporary folder, which is why a later listing contains "source".
        const fs::path folder = m_temp.Path() / "source";
        bundle.Write(folder);
        terminal::BundleErrors errors;
        terminal::SymbolData data = terminal::ReadDataBundle(folder, errors);
        // A function that returns a value cannot use the ASSERT macros, so an error is recorded
        // here and the test goes on with the data as read.
        EXPECT_TRUE(errors.Empty()) << errors.Report();
        return data;
    }

    // The database as the library reads it, with the check's verdict.
    void ExpectServes(const terminal::SymbolData& expected) {
        // The check runs before the read and may itself set files aside or remove them, so call
        // this only after looking at whatever the test left in the folder.
        std::vector<std::string> problems;
        std::string error;
        ASSERT_TRUE(terminal::CheckSymbolDatabase(Database(), problems, error)) << error;
        // The message is evaluated only when the expectation fails, so front() is not called on an
        // empty vector.
        EXPECT_TRUE(problems.empty()) << problems.front();
        terminal::SymbolData read;
        ASSERT_TRUE(terminal::ReadSymbolData(Database(), read, error)) << error;
        EXPECT_EQ(read, expected);
    }

    // Replaces the database file with a newly built one by a plain rename,
    // as an import that deals with nothing beside the file would.
    void ReplaceByRename(const terminal::SymbolData& data) {
        // The new file is built in another folder below the same temporary folder: nothing beside
        // the real database is touched, and the rename stays within one file system.
        const fs::path other = m_temp.Path() / "other" / "symbols.db";
        std::string error;
        ASSERT_TRUE(terminal::WriteSymbolData(other, data, error)) << error;
        // Only symbols.db changes. A journal or log of the old database keeps its name and now
        // lies beside a file it does not belong to.
        fs::rename(other, Database());
    }
};

// SQLite finds a journal or log by its name alone. If one of the old database outlived the import,
// the next open could apply old pages to the new file.
TEST_F(DataFolderSafetyTest, ACrashedWriterOfTheOldDatabaseNeverReachesTheNewImport) {
    const std::function<void(const fs::path&)> crashes[] = {CrashWhileWriting, CrashWithALog};
    for (const auto& crash : crashes) {
        // The second round needs the small data again, as the first one ended with the renamed
        // data in place.
        ASSERT_TRUE(Import(TestBundle::Small()));
        crash(Database());
        // Makes sure that the crash left something behind; otherwise the rest would pass without
        // testing anything. The first crash leaves a journal, the second a log.
        ASSERT_TRUE(fs::exists(Beside(Database(), "-journal")) || fs::exists(Beside(Database(), "-wal")));

        const terminal::SymbolData fresh = DataOf(Renamed());
        std::string error;
        ASSERT_TRUE(terminal::WriteSymbolData(Database(), fresh, error)) << error;
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            EXPECT_FALSE(fs::exists(Beside(Database(), suffix))) << suffix;
        }
        ExpectServes(fresh);
    }
}

TEST_F(DataFolderSafetyTest, AJournalWithoutItsDatabaseIsSetAsideByTheImport) {
    // The order counts: the crash needs the database to write to, and removing it afterwards
    // leaves the journal alone.
    CrashWhileWriting(Database());
    fs::remove(Database());
    const terminal::SymbolData fresh = DataOf(Renamed());
    std::vector<std::string> notes;
    std::string error;
    ASSERT_TRUE(terminal::WriteSymbolData(Database(), fresh, error, &notes)) << error;
    // The file is renamed to a .stale name rather than deleted, so its content can still be
    // examined, and the note tells the user where it went.
    EXPECT_EQ(notes, std::vector<std::string>{
                         "symbols.db-journal: left by a writer of an earlier database, set aside as symbols.db-journal.stale"});
    EXPECT_TRUE(fs::exists(Beside(Database(), "-journal.stale")));
    ExpectServes(fresh);
}

TEST_F(DataFolderSafetyTest, TheCheckSetsAsideAJournalOrLogOlderThanTheFile) {
    const std::function<void(const fs::path&)> crashes[] = {CrashWhileWriting, CrashWithALog};
    for (const auto& crash : crashes) {
        ASSERT_TRUE(Import(TestBundle::Small()));
        crash(Database());
        const terminal::SymbolData fresh = DataOf(Renamed());
        ReplaceByRename(fresh);

        std::vector<std::string> problems;
        std::vector<std::string> notes;
        std::string error;
        ASSERT_TRUE(terminal::CheckSymbolDatabase(Database(), problems, error, &notes)) << error;
        EXPECT_TRUE(problems.empty()) << problems.front();
        // Asserted, because the next line reads the first note.
        ASSERT_FALSE(notes.empty());
        // The text stops at "symbols.db-" because the rest depends on the crash: a journal in one
        // round, a log or its index in the other.
        EXPECT_NE(notes.front().find("left by a writer of an earlier database, set aside as symbols.db-"), std::string::npos)
            << notes.front();
        ExpectServes(fresh);
        // Clears the files set aside before the next round. Each round makes only some of them,
        // and fs::remove simply returns false for a path that does not exist.
        for (const fs::path& stale :
             {Beside(Database(), "-journal.stale"), Beside(Database(), "-wal.stale"), Beside(Database(), "-shm.stale")}) {
            fs::remove(stale);
        }
    }
}

TEST_F(DataFolderSafetyTest, TemporaryFilesOfAStoppedImportAreRemovedButNotThoseBeingWritten) {
    // The first two names carry six characters after the last dot, as an import's temporary files
    // do. The third has five and stands for a user's own file that merely looks similar.
    const fs::path abandoned = DataFolder() / ".symbols.db.Ab12Cd";
    const fs::path busy = DataFolder() / ".symbols.db.Zz98Yy";
    const fs::path unrelated = DataFolder() / ".symbols.db.notes";
    for (const fs::path& path : {abandoned, busy, unrelated}) WriteFileBytes(path, std::string(4096, 'x'));
    // An import writing its file holds a lock on its first byte.
    const int held = open(busy.c_str(), O_RDWR);
    ASSERT_GE(held, 0);
    // Starting from zeros leaves l_start at 0, so the lock covers the first byte, and l_pid at 0,
    // which this kind of lock requires.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_len = 1;
    // The lock belongs to the open file, not to the process. The import below runs in this same
    // process, and an ordinary record lock would not conflict with it, so the busy file would look
    // abandoned.
    ASSERT_EQ(fcntl(held, F_OFD_SETLK, &lock), 0);

    std::vector<std::string> notes;
    std::string error;
    ASSERT_TRUE(terminal::WriteSymbolData(Database(), DataOf(TestBundle::Small()), error, &notes)) << error;
    EXPECT_FALSE(fs::exists(abandoned));
    EXPECT_TRUE(fs::exists(busy));
    EXPECT_TRUE(fs::exists(unrelated));
    EXPECT_EQ(notes, std::vector<std::string>{"removed .symbols.db.Ab12Cd, the temporary file of an import that was stopped"});

    // The check removes them too, once no import holds them.
    close(held);
    std::vector<std::string> problems;
    notes.clear();
    ASSERT_TRUE(terminal::CheckSymbolDatabase(Database(), problems, error, &notes)) << error;
    EXPECT_FALSE(fs::exists(busy));
    EXPECT_EQ(notes, std::vector<std::string>{"removed .symbols.db.Zz98Yy, the temporary file of an import that was stopped"});
}

TEST_F(DataFolderSafetyTest, ADatabaseKeptLockedIsNeitherReplacedNorReportedAsFailingTheCheck) {
    const std::string before = DumpDatabase(Database());
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open_v2(Database().c_str(), &holder, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // In exclusive mode SQLite keeps its locks after a transaction ends. BEGIN EXCLUSIVE takes the
    // strongest lock at once, and COMMIT leaves it held without an open transaction.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr),
              SQLITE_OK);

    std::string error;
    // The import waits before it gives up, so this test takes about two seconds at this point.
    EXPECT_FALSE(terminal::WriteSymbolData(Database(), DataOf(Renamed()), error));
    EXPECT_NE(error.find("another program holds the database locked (waited 2 s); nothing was replaced"), std::string::npos)
        << error;
    std::vector<std::string> problems;
    error.clear();
    EXPECT_FALSE(terminal::CheckSymbolDatabase(Database(), problems, error));
    // The list of problems is for faults found in the data. A database that could not be examined
    // is reported through error instead, so that a locked file is not mistaken for a damaged one.
    EXPECT_TRUE(problems.empty());
    EXPECT_NE(error.find("the database is locked by another program"), std::string::npos) << error;
    // The holder has to let go first, or the dump could not read the database.
    sqlite3_close(holder);
    EXPECT_EQ(DumpDatabase(Database()), before);
}

TEST_F(DataFolderSafetyTest, APathThatCannotBeFollowedIsNotReportedAsMissing) {
    struct Case {
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    // Only a path with nothing there may be called missing. A link that points to its own name
    // makes the system give up following it, and a folder can be opened but is no file; both need
    // a reason of their own.
    const Case cases[] = {
        {[](const fs::path&) {}, "no symbol database here"},
        {[](const fs::path& p) { fs::create_symlink(p.filename(), p); }, "cannot be opened: Too many levels of symbolic links"},
        {[](const fs::path& p) { fs::create_directory(p); }, "is not a file"},
    };
    for (const Case& c : cases) {
        const fs::path database = m_temp.Path() / "odd" / "symbols.db";
        // Clears the odd entry of the previous round. A link is removed as such and not followed.
        fs::remove_all(database.parent_path());
        fs::create_directories(database.parent_path());
        c.make(database);
        terminal::SymbolData data;
        std::vector<std::string> problems;
        std::string readError;
        std::string checkError;
        EXPECT_FALSE(terminal::ReadSymbolData(database, data, readError));
        EXPECT_FALSE(terminal::CheckSymbolDatabase(database, problems, checkError));
        EXPECT_EQ(readError, database.string() + ": " + c.reason);
        // Reading and checking must word the failure the same way.
        EXPECT_EQ(checkError, readError);
    }
}

// A folder nobody may write in while the object lives: without write
// permission, or for root (whom permissions do not stop) marked immutable
// where the file system can.
class UnwritableFolder {
public:
    // Taking away the owner's write permission is enough, since the folder belongs to the user
    // running the test and the system judges the owner by those bits alone.
    explicit UnwritableFolder(const fs::path& folder) : m_folder(folder) {
        if (geteuid() != 0) {
            fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
            m_done = true;
        } else {
            m_done = SetImmutable(true);
        }
    }
    // Undoes the protection even when a test leaves its block early, by a skip or a failed
    // assertion. Otherwise the temporary folder could not be emptied afterwards.
    ~UnwritableFolder() {
        if (!m_done) return;
        if (geteuid() != 0) fs::permissions(m_folder, fs::perms::owner_write, fs::perm_options::add);
        else SetImmutable(false);
    }
    // A copy would lift the protection when it is destroyed, while the first object still counts
    // on it.
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;
    // False means that the folder can still be written to, so the caller must skip its test.
    bool Done() const { return m_done; }

private:
    bool SetImmutable(bool on) {
        const int fd = open(m_folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        int flags = 0;
        // The present flags are read first so that only this one bit changes. If reading fails,
        // the && below skips the write; flags would still be 0 then and could wipe the folder's
        // other attributes.
        bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        close(fd);
        return ok;
    }

    fs::path m_folder;
    // Tells the destructor whether there is anything to undo.
    bool m_done = false;
};

TEST_F(DataFolderSafetyTest, AHotJournalInAFolderThatCannotBeWrittenSaysSo) {
    CrashWhileWriting(Database());
    terminal::SymbolData data;
    std::vector<std::string> problems;
    std::string readError;
    std::string checkError;
    {
        // Rolling back a hot journal means writing to the database and then deleting the journal,
        // and the deletion needs write permission for the folder. Neither the read nor the check
        // can therefore go on. The inner block ends the protection before the messages are
        // compared.
        UnwritableFolder unwritable(DataFolder());
        if (!unwritable.Done()) GTEST_SKIP() << "this file system cannot keep root from writing";
        EXPECT_FALSE(terminal::ReadSymbolData(Database(), data, readError));
        EXPECT_FALSE(terminal::CheckSymbolDatabase(Database(), problems, checkError));
    }
    EXPECT_NE(readError.find("is not writable, so the unfinished change cannot be rolled back here"), std::string::npos)
        << readError;
    EXPECT_NE(checkError.find("cannot be rolled back because the data folder"), std::string::npos) << checkError;
}

TEST_F(DataFolderSafetyTest, AForeignJournalThatCannotBeSetAsideStopsTheCheck) {
    CrashWhileWriting(Database());
    // Both steps need a writable folder, so the foreign journal is in place before the folder is
    // protected.
    const terminal::SymbolData fresh = DataOf(Renamed());
    ReplaceByRename(fresh);
    std::vector<std::string> problems;
    std::string error;
    bool checked = true;
    {
        UnwritableFolder unwritable(DataFolder());
        if (!unwritable.Done()) GTEST_SKIP() << "this file system cannot keep root from writing";
        checked = terminal::CheckSymbolDatabase(Database(), problems, error);
    }
    // Reading on would let SQLite roll the old journal into the new file, so the check has to stop
    // instead of going past it.
    EXPECT_FALSE(checked);
    EXPECT_NE(error.find("symbols.db-journal does not belong to this database and cannot be set aside: "), std::string::npos)
        << error;
    // The journal must still have its own name, neither renamed nor deleted.
    EXPECT_TRUE(fs::exists(Beside(Database(), "-journal")));
    ExpectServes(fresh);  // once the folder can be written again
}

TEST_F(DataFolderSafetyTest, ADamagedSchemaIsReportedWithoutItsRawBytes) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(Database().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // With writable_schema on, the stored text of a table definition can be replaced by anything.
    // The new text is no valid statement and carries an escape sequence for terminal colours, the
    // line separator U+2028 (decimal 8232) and the byte FF, which is never valid in UTF-8.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = 'CREATE TABLE x' || "
                           "char(27) || '[31m' || char(8232) || CAST(X'FF' AS TEXT) || ' (' WHERE name = 'symbols'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The damage is noticed when a new connection parses the schema, so this one is closed first.
    sqlite3_close(db);
    terminal::SymbolData data;
    std::string error;
    EXPECT_FALSE(terminal::ReadSymbolData(Database(), data, error));
    std::vector<std::string> problems;
    std::string checkError;
    // The result is not tested, because the damage may be told either through checkError or as a
    // problem. The loop below takes whichever was filled.
    terminal::CheckSymbolDatabase(Database(), problems, checkError);
    for (const std::string& text : {error, problems.empty() ? checkError : problems.front()}) {
        SCOPED_TRACE(text);
        // SQLite's own reason must remain readable while the bytes that could upset a terminal or
        // a log are gone from the text.
        EXPECT_NE(text.find("malformed database schema"), std::string::npos);
        EXPECT_EQ(text.find('\x1b'), std::string::npos);
        EXPECT_EQ(text.find("\xE2\x80\xA8"), std::string::npos);
        EXPECT_EQ(text.find('\xFF'), std::string::npos);
    }
}

class BundleFolderSafetyTest : public DataFolderSafetyTest {
protected:
    // The five files of the bundle folder (missing ones as "-").
    std::string Files(const fs::path& folder) {
        // Builds one string from names and contents, so a single comparison shows whether a file
        // was changed, added or lost.
        std::string text;
        for (std::string_view name : terminal::kBundleFiles) {
            const fs::path path = folder / name;
            text += std::string(name) + "=" + (fs::exists(path) ? ReadFileBytes(path) : "-") + "\n";
        }
        return text;
    }
};

TEST_F(BundleFolderSafetyTest, AnExportThatCannotFinishLeavesTheOldBundleWhole) {
    const fs::path out = m_temp.Path() / "out";
    std::string error;
    ASSERT_TRUE(terminal::WriteDataBundle(out, DataOf(TestBundle::Small()), error)) << error;
    // A file that is not part of the bundle, to show that replacing the bundle keeps what else the
    // folder holds.
    WriteFileBytes(out / "README", "kept");
    const std::string before = Files(out);

    // New data whose first file fits under the size limit and whose second does not.
    TestBundle bigger = Renamed();
    // Each of these rows has 20 bytes, so 60 of them take 1200 bytes, which is more than the 1024
    // allowed below. The few rows of exchanges.tsv stay under the limit, and the export fails only
    // after its first file is written.
    for (int i = 0; i < 60; ++i) bigger["symbols.tsv"].push_back("TW\t1\t" + std::to_string(9000 + i) + ".TW\t新股");
    const terminal::SymbolData data = DataOf(bigger);
    // The child's copy of the error text ends with the child, so the text has to come back through
    // a pipe.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    InChild([&] {
        // Exceeding the size limit would normally kill the process with this signal. When it is
        // ignored, the write fails with an error instead, which the export can report.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        // The limit holds for the child alone and cannot be raised again there. This is one more
        // reason to run the export in a process of its own.
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string childError;
        terminal::WriteDataBundle(out, data, childError);
        [[maybe_unused]] const ssize_t n = write(pipeFds[1], childError.data(), childError.size());
    });
    // As long as the parent held a writing end, a read from an empty pipe would wait forever. With
    // it closed, the read ends at once if the child sent nothing.
    close(pipeFds[1]);
    char buffer[512] = {};
    // Reads at most 511 bytes into the zeroed buffer, so a zero byte remains at the end for the
    // conversion to a string.
    [[maybe_unused]] const ssize_t n = read(pipeFds[0], buffer, sizeof buffer - 1);
    close(pipeFds[0]);
    EXPECT_NE(std::string(buffer).find("symbols.tsv: cannot be written: File too large"), std::string::npos) << buffer;

    EXPECT_EQ(Files(out), before);
    EXPECT_EQ(ReadFileBytes(out / "README"), "kept");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(m_temp.Path())) left.push_back(entry.path().filename().string());
    // A directory listing has no fixed order.
    std::sort(left.begin(), left.end());
    // There may be no half-written folder beside "out". The other three names come from the
    // fixture's import and from DataOf.
    EXPECT_EQ(left, (std::vector<std::string>{"bundle", "data", "out", "source"}));

    // Without the limit the same export replaces all five files and keeps the others.
    ASSERT_TRUE(terminal::WriteDataBundle(out, data, error)) << error;
    // 9059 is the last code added, so the long file has arrived up to its end.
    EXPECT_NE(ReadFileBytes(out / "symbols.tsv").find("9059.TW"), std::string::npos);
    EXPECT_NE(ReadFileBytes(out / "exchanges.tsv").find("新交易所"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(out / "README"), "kept");
}

TEST_F(BundleFolderSafetyTest, ABundleFolderInAFolderThatCannotBeWrittenIsStillReplacedWhole) {
    const fs::path outer = m_temp.Path() / "outer";
    const fs::path out = outer / "out";
    std::string error;
    // The first export creates both folders, which must happen before the outer one is protected.
    ASSERT_TRUE(terminal::WriteDataBundle(out, DataOf(TestBundle::Small()), error)) << error;
    const std::string before = Files(out);
    const terminal::SymbolData renamed = DataOf(Renamed());
    bool written = false;
    {
        // Only the outer folder is closed; "out" itself stays writable. A new folder cannot be
        // prepared beside the old one and swapped in, so the export has to manage inside "out".
        UnwritableFolder unwritable(outer);
        if (!unwritable.Done()) GTEST_SKIP() << "this file system cannot keep root from writing";
        written = terminal::WriteDataBundle(out, renamed, error);
    }
    ASSERT_TRUE(written) << error;
    EXPECT_NE(Files(out), before);
    EXPECT_NE(ReadFileBytes(out / "exchanges.tsv").find("新交易所"), std::string::npos);
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(out)) entries.push_back(entry.path().filename().string());
    // The count shows that no working file or folder was left in there.
    EXPECT_EQ(entries.size(), terminal::kBundleFiles.size());
}

TEST_F(BundleFolderSafetyTest, AnExportNeverWritesThroughAPlantedLink) {
    const fs::path out = m_temp.Path() / "out";
    const fs::path victim = m_temp.Path() / "victim";
    WriteFileBytes(victim, "precious");
    fs::create_directories(out);
    for (std::string_view name : terminal::kBundleFiles) {
        // An export that opened a predictable name like "members.tsv.tmp" for writing would follow
        // the link and overwrite the victim.
        fs::create_symlink(victim, out / (std::string(name) + ".tmp"));
    }
    // Here the final name itself is a link. The export must put a new file in its place and not
    // write to where it points.
    fs::create_symlink(victim, out / "members.tsv");

    std::string error;
    ASSERT_TRUE(terminal::WriteDataBundle(out, DataOf(TestBundle::Small()), error)) << error;
    EXPECT_EQ(ReadFileBytes(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(out / "members.tsv"));
    // The header is 15 bytes long: the words take 3, 5 and 4, and two tabs and the newline make up
    // the rest.
    EXPECT_EQ(ReadFileBytes(out / "members.tsv").substr(0, 15), "set\tgroup\tcode\n");
}

}  // namespace
