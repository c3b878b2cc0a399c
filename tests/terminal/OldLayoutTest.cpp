// A symbol database in the earlier layout (schema version 2: one row per
// group member, by code), as that version's import wrote it for the small
// test bundle: the library, the reader and the check still take it and serve
// what was imported, a change made outside the import is still refused, and
// an export and import bring it to the current layout with the same content.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

#include "terminal/BundleFixture.h"
#include "terminal/DataBundle.h"
#include "terminal/KtSymbolListMgr.h"
#include "terminal/SymbolStore.h"

namespace {

using testing_support::BundleTest;
using testing_support::Execute;
using testing_support::ReadFileBytes;
using testing_support::Served;
using testing_support::TestBundle;

long long UserVersion(const std::filesystem::path& database) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr);
    const long long version = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return version;
}

class OldLayoutTest : public BundleTest {
protected:
    void SetUp() override {
        // What the current import serves for the same bundle, to compare with.
        ASSERT_TRUE(Import(TestBundle::Small())) << m_errors.Report();
        terminal::BundleErrors errors;
        m_imported = terminal::ReadDataBundle(BundleFolder(), errors);
        CKtSymbolListMgr current;
        ASSERT_EQ(current.Init(DataFolder().c_str(), 0, 1, 0, nullptr, 0, 0), 1);
        m_served = Served(current);

        std::filesystem::remove(Database());
        Execute(Database(),
                ReadFileBytes(std::filesystem::path(SHEETPORT_SOURCE_DIR) / "tests/terminal/databases/schema2-small.sql"));
        ASSERT_EQ(UserVersion(Database()), 2);
    }

    terminal::SymbolData m_imported;
    std::string m_served;
};

TEST_F(OldLayoutTest, IsReadCheckedAndServedAsImported) {
    terminal::SymbolData read;
    std::string error;
    ASSERT_TRUE(terminal::ReadSymbolData(Database(), read, error)) << error;
    EXPECT_EQ(read, m_imported);

    CKtSymbolListMgr mgr;
    ASSERT_EQ(mgr.Init(DataFolder().c_str(), 0, 1, 0, nullptr, 0, 0), 1);
    EXPECT_EQ(Served(mgr), m_served);

    std::vector<std::string> problems;
    std::vector<std::string> notes;
    ASSERT_TRUE(terminal::CheckSymbolDatabase(Database(), problems, error, &notes)) << error;
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
    EXPECT_EQ(notes, std::vector<std::string>{"layout: schema version 2, read more slowly than the current one; "
                                              "'sheetport data export' and 'sheetport data import' bring it up to date"});
}

TEST_F(OldLayoutTest, AChangeOutsideTheImportIsStillRefusedAndABadReferenceFound) {
    Execute(Database(), "DELETE FROM group_members WHERE code = '2303.TW'");
    CKtSymbolListMgr mgr;
    testing::internal::CaptureStderr();
    EXPECT_EQ(mgr.Init(DataFolder().c_str(), 0, 1, 0, nullptr, 0, 0), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("set TW does not match its digest"), std::string::npos) << said;

    Execute(Database(), "INSERT INTO group_members VALUES ('TW', 'TSE01', 9, '9999.TW')");
    std::vector<std::string> problems;
    std::string error;
    ASSERT_TRUE(terminal::CheckSymbolDatabase(Database(), problems, error)) << error;
    EXPECT_NE(std::find(problems.begin(), problems.end(), "table group_members: a row refers to a missing row of symbols"),
              problems.end())
        << testing::PrintToString(problems);
}

TEST_F(OldLayoutTest, WritingWhatWasReadGivesTheCurrentLayoutWithTheSameContent) {
    terminal::SymbolData read;
    std::string error;
    ASSERT_TRUE(terminal::ReadSymbolData(Database(), read, error)) << error;
    ASSERT_TRUE(terminal::WriteSymbolData(Database(), read, error)) << error;
    EXPECT_EQ(UserVersion(Database()), 3);

    terminal::SymbolData again;
    ASSERT_TRUE(terminal::ReadSymbolData(Database(), again, error)) << error;
    EXPECT_EQ(again, m_imported);
    CKtSymbolListMgr mgr;
    ASSERT_EQ(mgr.Init(DataFolder().c_str(), 0, 1, 0, nullptr, 0, 0), 1);
    EXPECT_EQ(Served(mgr), m_served);
}

}  // namespace
