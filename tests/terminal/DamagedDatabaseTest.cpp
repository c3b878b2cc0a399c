// A symbol database changed or damaged outside the import, locked by another
// program, or left with a crashed writer's journal: the library refuses it
// with a reason, and a library that is open keeps its data.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "terminal/BundleFixture.h"
#include "terminal/KtSymbolListMgr.h"
#include "terminal/SymbolStore.h"

namespace {

using testing_support::BundleTest;
using testing_support::ReadFileBytes;
using testing_support::TestBundle;
using testing_support::WriteFileBytes;

// Everything the open set serves, as one text.
std::string Served(CKtSymbolListMgr& mgr) {
    std::string text;
    SymbolInfo* infos = nullptr;
    int count = 0;
    mgr.GetAllSymbolInfos(&infos, &count);
    for (int i = 0; i < count; ++i) text += std::to_string(infos[i].nExchID) + infos[i].szCode + infos[i].szName + ";";
    delete[] infos;
    for (int m = 0; m < mgr.GetGroupCount(1, nullptr); ++m) {
        GroupInfo market{};
        mgr.GetGroupInfo(1, nullptr, m, &market);
        void* handle = nullptr;
        mgr.GetGroupHandle(1, market.szID, &handle, 0);
        text += std::string("|") + market.szID + market.szName;
        for (int g = 0; g < mgr.GetGroupCount(1, handle); ++g) {
            GroupInfo group{};
            mgr.GetGroupInfo(1, handle, g, &group);
            void* groupHandle = nullptr;
            mgr.GetGroupHandle(1, group.szID, &groupHandle, 0);
            text += std::string(",") + group.szID + group.szName + ":";
            for (int s = 0; s < mgr.GetGroupSymbolCount(groupHandle); ++s) {
                SymbolInfo info{};
                mgr.GetGroupSymbolInfo(groupHandle, s, &info);
                text += std::string(info.szCode) + " ";
            }
        }
    }
    text += "|lists " + std::to_string(mgr.GetKtSymbolListCount(1));
    return text;
}

void Execute(const std::filesystem::path& database, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

class DamagedDatabaseTest : public BundleTest {
protected:
    void SetUp() override { ASSERT_TRUE(Import(TestBundle::Small())) << m_errors.Report(); }

    // Init on a new library: its result and what it said on standard error.
    std::pair<int, std::string> OpenNew() {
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
    const Case cases[] = {
        {"UPDATE symbols SET name = '改' WHERE code = '2330.TW'", "set TW does not match its digest"},
        {"DELETE FROM group_members WHERE code = '2303.TW'", "set TW does not match its digest"},
        {"INSERT INTO user_lists VALUES ('TW', 9, 'L9', '新', '')", "set TW does not match its digest"},
        {"UPDATE set_digests SET digest = digest + 1", "set TW does not match its digest"},
        {"UPDATE set_digests SET symbol_count = 9", "set TW does not match its digest"},
        {"UPDATE set_digests SET symbol_count = 9000000000000000000", "set TW does not match its digest"},
        {"DELETE FROM set_digests", "the digest of set TW is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        ASSERT_TRUE(Import(TestBundle::Small()));
        CKtSymbolListMgr open;
        ASSERT_EQ(open.Init(DataFolder().c_str(), 0, 1, 0, nullptr, 0, 0), 1);
        const std::string before = Served(open);
        Execute(Database(), c.sql);

        const auto [result, said] = OpenNew();
        EXPECT_EQ(result, 0);
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
        testing::internal::CaptureStderr();
        EXPECT_EQ(open.UpdateKtSymbolList(), 0);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(Served(open), before);
    }
}

// Random single-byte damage anywhere in the file: the library either refuses
// the file or serves exactly what was imported.
TEST_F(DamagedDatabaseTest, RandomByteDamageIsRefusedOrChangesNothingServed) {
    CKtSymbolListMgr original;
    ASSERT_EQ(original.Init(DataFolder().c_str(), 0, 1, 0, nullptr, 0, 0), 1);
    const std::string expected = Served(original);
    const std::string bytes = ReadFileBytes(Database());
    std::mt19937 random(20261224);
    int refused = 0;
    for (int round = 0; round < 40; ++round) {
        std::string damaged = bytes;
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, damaged.size() - 1)(random);
        damaged[at] = static_cast<char>(damaged[at] ^ std::uniform_int_distribution<int>(1, 255)(random));
        WriteFileBytes(Database(), damaged);
        CKtSymbolListMgr mgr;
        testing::internal::CaptureStderr();
        const int result = mgr.Init(DataFolder().c_str(), 0, 1, 0, nullptr, 0, 0);
        const std::string said = testing::internal::GetCapturedStderr();
        if (result) {
            EXPECT_EQ(Served(mgr), expected) << "byte " << at;
        } else {
            EXPECT_FALSE(said.empty());
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
}

TEST_F(DamagedDatabaseTest, AWritersLockIsWaitedForABoundedTime) {
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open_v2(Database().c_str(), &writer, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    const auto start = std::chrono::steady_clock::now();
    const auto [result, said] = OpenNew();
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(result, 0);
    EXPECT_NE(said.find("the database is locked by another program (waited 2 s)"), std::string::npos) << said;
    EXPECT_GE(waited, std::chrono::milliseconds(1500));
    EXPECT_LT(waited, std::chrono::seconds(10));

    // A lock given up while the library waits does not fail it.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    EXPECT_EQ(OpenNew().first, 1);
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
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::filesystem::path journal = Database();
    journal += "-journal";
    ASSERT_TRUE(std::filesystem::exists(journal));

    const auto [result, said] = OpenNew();
    EXPECT_EQ(result, 0);
    EXPECT_NE(said.find("left its journal (symbols.db-journal) behind; run 'sheetport data check'"), std::string::npos) << said;

    std::vector<std::string> problems;
    std::vector<std::string> notes;
    std::string error;
    ASSERT_TRUE(terminal::CheckSymbolDatabase(Database(), problems, error, &notes)) << error;
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(notes, std::vector<std::string>{"journal: rolled back an unfinished write that another program left behind"});
    EXPECT_FALSE(std::filesystem::exists(journal));
    EXPECT_EQ(OpenNew().first, 1);
}

}  // namespace
