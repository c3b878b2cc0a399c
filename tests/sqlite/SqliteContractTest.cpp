// The SQLite access layer's contract: each call that fails throws
// sqlite::Error with SQLite's result code and the message a person reads;
// open modes, the busy policy and its explanations, statements that are
// ready to run again, and transactions that roll back unless committed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "sqlite/Database.h"
#include "sqlite/Statement.h"
#include "sqlite/Transaction.h"

namespace {

namespace fs = std::filesystem;

// A wait of 0 makes a locked database fail at once instead of slowing the test, and with no
// explaining function a constraint error keeps SQLite's own message.
constexpr sqlite::Policy kNoWait{0, nullptr};

// Needs the extended code, because the primary SQLITE_CONSTRAINT does not tell a NOT NULL failure
// from a UNIQUE one. Only the file name goes into the text, so the random folder name cannot reach
// the expected message. Other codes get an empty string.
std::string ExplainConstraint(int extendedCode, const fs::path& database) {
    return extendedCode == SQLITE_CONSTRAINT_NOTNULL ? database.filename().string() + " needs a value" : std::string();
}

// Gives each test a folder of its own with an empty table t in t.db and a file that is no
// database. Tests open their own connections, so none is shared through the fixture.
class SqliteContractTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sqlite-contract-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's writable buffer, and pattern
        // holds the real folder name only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        sqlite::Database db(Table(), sqlite::Mode::Create, kNoWait);
        db.Exec("CREATE TABLE t (a TEXT NOT NULL, b INTEGER)");
        // The file must hold some text: SQLite takes a file of zero length for a new, empty
        // database and would report no error.
        std::ofstream(m_folder / "garbage.db") << "this is not a database, only some text that fills a page";
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path Table() const { return m_folder / "t.db"; }
    // Counts through a fresh connection, so it sees only what was committed to the file. The -1
    // cannot be mistaken for a count, should the query give no row.
    long long Rows() {
        sqlite::Database db(Table(), sqlite::Mode::ReadOnly, kNoWait);
        sqlite::Statement count(db, "SELECT count(*) FROM t");
        return count.Step() ? count.Int(0) : -1;
    }

    fs::path m_folder;
};

// The cases share one folder and run in order. Each is meant to fail before it changes t.db, so a
// case added here must not leave rows or locks for the next.
TEST_F(SqliteContractTest, FailedCallsThrowTheirCodeAndMessage) {
    const struct {
        const char* call;
        std::function<void(const fs::path& folder)> run;
        int code;  // primary result code
        const char* message;
    } cases[] = {
        {"read-only open of a missing file",
         [](const fs::path& f) { sqlite::Database(f / "none.db", sqlite::Mode::ReadOnly, kNoWait); }, SQLITE_CANTOPEN,
         "unable to open database file"},
        {"read-write open never creates",
         [](const fs::path& f) { sqlite::Database(f / "none.db", sqlite::Mode::ReadWrite, kNoWait); }, SQLITE_CANTOPEN,
         "unable to open database file"},
        {"a file that is no database",
         [](const fs::path& f) {
             sqlite::Database(f / "garbage.db", sqlite::Mode::ReadOnly, kNoWait).PragmaInteger("user_version");
         },
         SQLITE_NOTADB, "file is not a database"},
        {"SQL that does not prepare",
         [](const fs::path& f) {
             sqlite::Database db(f / "t.db", sqlite::Mode::ReadOnly, kNoWait);
             sqlite::Statement(db, "SELEC 1");
         },
         SQLITE_ERROR, "near \"SELEC\": syntax error"},
        {"Exec of a missing table",
         [](const fs::path& f) { sqlite::Database(f / "t.db", sqlite::Mode::ReadWrite, kNoWait).Exec("DELETE FROM none"); },
         SQLITE_ERROR, "no such table: none"},
        {"a parameter out of range",
         [](const fs::path& f) {
             sqlite::Database db(f / "t.db", sqlite::Mode::ReadOnly, kNoWait);
             // The statement has the single parameter ?1, so index 2 is one past the end and the
             // bind itself fails, before any step.
             sqlite::Statement(db, "SELECT ?1").Bind(2, 5LL);
         },
         SQLITE_RANGE, "cannot bind: column index out of range"},
        {"a step that breaks a constraint",
         [](const fs::path& f) {
             sqlite::Database db(f / "t.db", sqlite::Mode::ReadWrite, kNoWait);
             sqlite::Statement insert(db, "INSERT INTO t (a, b) VALUES (?1, ?2)");
             // Parameter 1 stays unbound, which SQLite treats as NULL, and that breaks the NOT
             // NULL of column a.
             insert.Bind(2, 1.5);
             insert.Run();
         },
         SQLITE_CONSTRAINT, "NOT NULL constraint failed: t.a"},
        {"the policy explains what SQLite does not",
         [](const fs::path& f) {
             sqlite::Database db(f / "t.db", sqlite::Mode::ReadWrite, sqlite::Policy{0, &ExplainConstraint});
             db.Exec("INSERT INTO t (b) VALUES (1)");
         },
         SQLITE_CONSTRAINT, "t.db needs a value"},
        {"a write through a read-only connection",
         [](const fs::path& f) {
             sqlite::Database(f / "t.db", sqlite::Mode::ReadOnly, kNoWait).Exec("INSERT INTO t VALUES ('x', 1)");
         },
         SQLITE_READONLY, "attempt to write a readonly database"},
        {"a lock held by another connection",
         [](const fs::path& f) {
             sqlite::Database holder(f / "t.db", sqlite::Mode::ReadWrite, kNoWait);
             sqlite::Transaction lock(holder, sqlite::Transaction::Kind::Exclusive);
             sqlite::Database(f / "t.db", sqlite::Mode::ReadOnly, kNoWait).PragmaInteger("user_version");
         },
         SQLITE_BUSY, "the database is locked by another program (waited 0 s); try again when that program has finished writing"},
    };
    for (const auto& c : cases) {
        try {
            c.run(m_folder);
            ADD_FAILURE() << c.call << ": no error";
        } catch (const sqlite::Error& e) {
            // The error may carry an extended code, whose low byte is the primary one:
            // SQLITE_CONSTRAINT_NOTNULL is 1299, and 1299 & 0xFF is 19, SQLITE_CONSTRAINT.
            EXPECT_EQ(e.code & 0xFF, c.code) << c.call << ": " << e.what();
            EXPECT_EQ(std::string(e.what()), c.message) << c.call;
            EXPECT_EQ(e.Locked(), c.code == SQLITE_BUSY) << c.call;
            EXPECT_EQ(e.Unreadable(), c.code == SQLITE_NOTADB) << c.call;
        }
    }
    // Checked after the loop, since both failed opens of none.db must have left no file behind.
    EXPECT_FALSE(fs::exists(m_folder / "none.db"));
}

// Every connection serves one thread at a time, so none carries SQLite's
// mutex (the start-up reads of the symbol library rely on it).
TEST_F(SqliteContractTest, EveryModeOpensWithoutMutex) {
    for (const sqlite::Mode mode : {sqlite::Mode::ReadOnly, sqlite::Mode::ReadWrite, sqlite::Mode::Create}) {
        sqlite::Database db(Table(), mode, kNoWait);
        EXPECT_EQ(sqlite3_db_mutex(db.Handle()), nullptr) << static_cast<int>(mode);
        // sqlite3_db_readonly gives 1, 0, or -1 for an unknown database name; compared with a
        // bool, -1 fails in every mode.
        EXPECT_EQ(sqlite3_db_readonly(db.Handle(), "main"), mode == sqlite::Mode::ReadOnly) << static_cast<int>(mode);
    }
}

TEST_F(SqliteContractTest, CreateMakesTheFileAndReadWriteOpensIt) {
    { sqlite::Database(m_folder / "new.db", sqlite::Mode::Create, kNoWait).Exec("CREATE TABLE n (x)"); }
    sqlite::Database db(m_folder / "new.db", sqlite::Mode::ReadWrite, kNoWait);
    db.Exec("INSERT INTO n VALUES (1)");
    EXPECT_EQ(db.LastInsertRowId(), 1);
    db.Close();
}

TEST_F(SqliteContractTest, StatementsRunAgainWithClearedOrKeptParameters) {
    sqlite::Database db(Table(), sqlite::Mode::ReadWrite, kNoWait);
    sqlite::Statement insert(db, "INSERT INTO t (a, b) VALUES (?1, ?2)");
    insert.Bind(1, std::string_view("kept"));
    insert.Bind(2, 7LL);
    // Step followed by Rewind makes the statement ready again with its parameters kept, while Run
    // also clears them. The first two rows are therefore equal, and the third has a NULL b.
    insert.Step();
    insert.Rewind();
    insert.Run();  // the same parameters again
    insert.Bind(1, std::string_view("cleared"));
    insert.Run();  // b was cleared by the Run before
    insert.Bind(1, std::string_view("null"));
    insert.BindNull(2);
    insert.Run();
    insert.Bind(1, std::string_view("blob"));
    // The length is given because the blob starts with a zero byte, at which a plain C string
    // would end.
    insert.BindBlob(2, std::string_view("\0\1", 2));
    insert.Run();

    sqlite::Statement rows(db, "SELECT a, b, typeof(b) FROM t ORDER BY rowid");
    const char* expected[][2] = {
        {"kept", "integer"}, {"kept", "integer"}, {"cleared", "null"}, {"null", "null"}, {"blob", "blob"}};
    for (const auto& row : expected) {
        ASSERT_TRUE(rows.Step());
        EXPECT_EQ(rows.Text(0), row[0]);
        EXPECT_EQ(rows.Text(2), row[1]);
        EXPECT_EQ(rows.IsNull(1), std::string_view(row[1]) == "null");
    }
    // The loop leaves the statement on the fifth row, so the blob has to be read before the next
    // Step, which finds no more rows.
    EXPECT_EQ(rows.Blob(1), std::string_view("\0\1", 2));
    EXPECT_FALSE(rows.Step());
}

TEST_F(SqliteContractTest, TransactionsRollBackUnlessCommitted) {
    {
        sqlite::Database db(Table(), sqlite::Mode::ReadWrite, kNoWait);
        // Declared after db and so destroyed first: the rollback runs while the connection is
        // still open.
        sqlite::Transaction abandoned(db, sqlite::Transaction::Kind::Immediate);
        db.Exec("INSERT INTO t VALUES ('gone', 1)");
    }
    EXPECT_EQ(Rows(), 0);
    {
        sqlite::Database db(Table(), sqlite::Mode::ReadWrite, kNoWait);
        sqlite::Transaction kept(db, sqlite::Transaction::Kind::Deferred);
        db.Exec("INSERT INTO t VALUES ('kept', 1)");
        // The transaction object is still destroyed after this, and the count of 1 below shows
        // that its destructor does not undo a commit.
        kept.Commit();
    }
    EXPECT_EQ(Rows(), 1);
}

}  // namespace
