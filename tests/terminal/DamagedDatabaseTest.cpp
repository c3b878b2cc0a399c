// A symbol database changed or damaged outside the import, locked by another
// program, or left with a crashed writer's journal: the library refuses it
// with a reason, and a library that is open keeps its data.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "terminal/BundleFixture.h"
#include "terminal/KtSymbolListMgr.h"
#include "terminal/SymbolStore.h"

namespace {

using testing_support::BundleTest;
using testing_support::Execute;
using testing_support::ReadFileBytes;
using testing_support::Served;
using testing_support::TestBundle;
using testing_support::WriteFileBytes;

class DamagedDatabaseTest : public BundleTest {
protected:
    // An assertion that fails in SetUp keeps the test body from running, so every test here can
    // count on a freshly imported database.
    void SetUp() override { ASSERT_TRUE(Import(TestBundle::Small())) << m_errors.Report(); }

    // Init on a new library: its result and what it said on standard error.
    std::pair<int, std::string> OpenNew() {
        // The library lives only for this call and is closed again on return, so each use opens
        // the file anew and leaves nothing open behind it.
        CKtSymbolListMgr mgr;
        testing::internal::CaptureStderr();
        const int result = mgr.Init(DataFolder().c_str(), 0, 1, 0, nullptr, 0, 0);
        return {result, testing::internal::GetCapturedStderr()};
    }
};

TEST_F(DamagedDatabaseTest, ContentChangedOutsideTheImportIsRefusedAndAnOpenLibraryKeepsItsData) {
    struct Case {
        const char* sql;
        const char* reason;
    };
    // Members are stored as 4-byte positions, so substr(symbols, 5), which counts from 1, drops
    // the first of TSE24's three members and leaves eight valid bytes. The next case puts position
    // 0 in front; it needs the CAST because || yields text, not a blob. Such rows can look well
    // formed, so the digest has to catch them. Other cases change the digest row itself.
    const Case cases[] = {
        {"UPDATE symbols SET name = '改' WHERE code = '2330.TW'", "set TW does not match its digest"},
        {"UPDATE group_members SET symbols = substr(symbols, 5) WHERE group_id = 'TSE24'", "set TW does not match its digest"},
        {"UPDATE group_members SET symbols = CAST(X'00000000' || symbols AS BLOB) WHERE group_id = 'TSE99'",
         "set TW does not match its digest"},
        {"DELETE FROM group_members WHERE group_id = 'TSE01'", "set TW does not match its digest"},
        {"INSERT INTO user_lists VALUES ('TW', 9, 'L9', '新', '')", "set TW does not match its digest"},
        {"UPDATE set_digests SET digest = digest + 1", "set TW does not match its digest"},
        {"UPDATE set_digests SET symbol_count = 9", "set TW does not match its digest"},
        {"UPDATE set_digests SET symbol_count = 9000000000000000000", "set TW does not match its digest"},
        {"DELETE FROM set_digests", "the digest of set TW is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        // Importing again undoes the damage of the case before, so each statement is tested alone.
        ASSERT_TRUE(Import(TestBundle::Small()));
        // This library opens the database while it is still intact. Its later update meets the
        // damaged file, must return 0, and must go on serving what it had read.
        CKtSymbolListMgr open;
        ASSERT_EQ(open.Init(DataFolder().c_str(), 0, 1, 0, nullptr, 0, 0), 1);
        const std::string before = Served(open);
        Execute(Database(), c.sql);

        const auto [result, said] = OpenNew();
        EXPECT_EQ(result, 0);
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
        // The failed update may print its reason; capturing it keeps the test output readable.
        testing::internal::CaptureStderr();
        EXPECT_EQ(open.UpdateKtSymbolList(), 0);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(Served(open), before);
    }
}

// What the keys of member rows refused before members became positions, the
// check still finds, each with the group it is in.
TEST_F(DamagedDatabaseTest, TheCheckFindsEveryBadMemberReference) {
    struct Case {
        const char* sql;
        const char* problem;
    };
    // Positions are little-endian: X'63000000' is 0x63, or 99, and X'0100000008000000' holds 1 and
    // 8, where CN has only positions 0 to 3. The blob for TSE24 reads 0, 2, 0, so member 2 repeats
    // member 0. Three bytes, or a text value, cannot be a row of 4-byte positions. Moving position
    // 7 to 70 leaves a gap in the numbering.
    const Case cases[] = {
        {"INSERT INTO group_members VALUES ('TW', 'NOPE', X'00000000')",
         "table group_members: a row refers to a missing row of market_groups"},
        {"UPDATE group_members SET symbols = X'63000000' WHERE group_id = 'TSE01'",
         "group 'TSE01' of set TW: member 0 refers to a missing row of symbols (position 99)"},
        {"UPDATE group_members SET symbols = X'0100000008000000' WHERE group_id = 'SSE01'",
         "group 'SSE01' of set CN: member 1 refers to a missing row of symbols (position 8)"},
        {"UPDATE group_members SET symbols = X'000000000200000000000000' WHERE group_id = 'TSE24'",
         "group 'TSE24' of set TW: member 2 lists the symbol at position 0 again"},
        {"PRAGMA ignore_check_constraints = ON; UPDATE group_members SET symbols = X'000000' WHERE group_id = 'TSE01'",
         "group 'TSE01' of set TW: its members are not 4-byte positions"},
        {"PRAGMA ignore_check_constraints = ON; UPDATE group_members SET symbols = '2330.TW' WHERE group_id = 'TSE01'",
         "group 'TSE01' of set TW: its members are not 4-byte positions"},
        {"UPDATE symbols SET position = 70 WHERE market_set = 'TW' AND position = 7",
         "table symbols: the positions of set TW do not run from 0 to 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        ASSERT_TRUE(Import(TestBundle::Small()));
        Execute(Database(), c.sql);
        std::vector<std::string> problems;
        std::string error;
        // The result tells only whether the check could run. Bad content does not make it false
        // but is listed in problems.
        ASSERT_TRUE(terminal::CheckSymbolDatabase(Database(), problems, error)) << error;
        // One change can cause more than one problem, so the expected text may stand anywhere in
        // the list and others may stand beside it.
        const auto found = std::find_if(problems.begin(), problems.end(),
                                        [&](const std::string& problem) { return problem.find(c.problem) != std::string::npos; });
        EXPECT_NE(found, problems.end()) << testing::PrintToString(problems);
    }
}

// Random single-byte damage anywhere in the file, and as often again in its
// content (its bytes that are not zero: most of a small file's large pages
// is free space): the library either refuses the file or serves exactly what
// was imported.
TEST_F(DamagedDatabaseTest, RandomByteDamageIsRefusedOrChangesNothingServed) {
    CKtSymbolListMgr original;
    ASSERT_EQ(original.Init(DataFolder().c_str(), 0, 1, 0, nullptr, 0, 0), 1);
    const std::string expected = Served(original);
    const std::string bytes = ReadFileBytes(Database());
    std::vector<std::size_t> content;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != 0) content.push_back(i);
    }
    // The fixed seed makes a run repeatable with the same standard library, so a failing byte
    // offset can be reproduced.
    std::mt19937 random(20261224);
    int refused = 0;
    for (int round = 0; round < 80; ++round) {
        // Each round starts from the intact bytes, so exactly one byte differs from the imported
        // file.
        std::string damaged = bytes;
        // Odd rounds pick among the non-zero bytes and even rounds among all of them, 40 rounds
        // each.
        const std::size_t at = round % 2 ? content[std::uniform_int_distribution<std::size_t>(0, content.size() - 1)(random)]
                                         : std::uniform_int_distribution<std::size_t>(0, damaged.size() - 1)(random);
        // The mask is never 0, so the byte always changes: 0x41 with mask 0x01 becomes 0x40.
        damaged[at] = static_cast<char>(damaged[at] ^ std::uniform_int_distribution<int>(1, 255)(random));
        WriteFileBytes(Database(), damaged);
        CKtSymbolListMgr mgr;
        testing::internal::CaptureStderr();
        const int result = mgr.Init(DataFolder().c_str(), 0, 1, 0, nullptr, 0, 0);
        const std::string said = testing::internal::GetCapturedStderr();
        // Damage in unused space may go unnoticed, which is fine as long as the served data is the
        // same. A refusal must come with a reason on standard error.
        if (result) {
            EXPECT_EQ(Served(mgr), expected) << "byte " << at;
        } else {
            EXPECT_FALSE(said.empty());
            ++refused;
        }
    }
    // Without this the test would also pass if every round happened to leave the file acceptable,
    // and no refusal would have been tried.
    EXPECT_GT(refused, 0);
}

TEST_F(DamagedDatabaseTest, AWritersLockIsWaitedForABoundedTime) {
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open_v2(Database().c_str(), &writer, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // An exclusive transaction keeps other connections from reading the database as well as from
    // writing to it.
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    const auto start = std::chrono::steady_clock::now();
    const auto [result, said] = OpenNew();
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(result, 0);
    EXPECT_NE(said.find("the database is locked by another program (waited 2 s)"), std::string::npos) << said;
    // The bounds are loose around the 2 seconds in the message: the lower one shows that the
    // library did wait, the upper one leaves room for a slow machine but still catches an endless
    // wait.
    EXPECT_GE(waited, std::chrono::milliseconds(1500));
    EXPECT_LT(waited, std::chrono::seconds(10));

    // A lock given up while the library waits does not fail it.
    std::thread release([&] {
        // 300 ms falls well within the 2-second wait, so OpenNew below should meet the lock first
        // and then see it go.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    EXPECT_EQ(OpenNew().first, 1);
    // The thread uses the writer's connection, so it must have finished before that is closed.
    release.join();
    sqlite3_close(writer);
}

TEST_F(DamagedDatabaseTest, ACrashedWritersJournalIsExplainedAndTheCheckRollsItBack) {
    // A writer that dies in the middle of a transaction leaves a hot journal.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(Database().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // Enough pages that some reach the file before the end (a small cache spills them).
        sqlite3_exec(db,
                     "PRAGMA cache_size = 1; BEGIN; UPDATE symbols SET name = name || '改';"
                     "CREATE TABLE filler (x); INSERT INTO filler VALUES (zeroblob(200000));",
                     nullptr, nullptr, nullptr);
        // _exit ends the child without closing the connection or running exit handlers. The
        // transaction is neither committed nor rolled back, and its journal stays on disk.
        _exit(0);
    }
    int status = 0;
    // The child must be gone before the database is opened again, since its file locks end with
    // it.
    waitpid(child, &status, 0);
    std::filesystem::path journal = Database();
    journal += "-journal";
    // The rest of the test means nothing without a journal, so it stops here if the child left
    // none.
    ASSERT_TRUE(std::filesystem::exists(journal));

    // Opening the library does not repair the file: it refuses, and the journal is still there for
    // the check to deal with.
    const auto [result, said] = OpenNew();
    EXPECT_EQ(result, 0);
    EXPECT_NE(said.find("left its journal (symbols.db-journal) behind; run 'sheetport data check'"), std::string::npos) << said;

    std::vector<std::string> problems;
    std::vector<std::string> notes;
    std::string error;
    // The check rolls the unfinished write back and reports that as a note, not a problem, because
    // the content is whole again afterwards. With the journal gone the library opens normally.
    ASSERT_TRUE(terminal::CheckSymbolDatabase(Database(), problems, error, &notes)) << error;
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(notes, std::vector<std::string>{"journal: rolled back an unfinished write that another program left behind"});
    EXPECT_FALSE(std::filesystem::exists(journal));
    EXPECT_EQ(OpenNew().first, 1);
}

}  // namespace
