// The sheetport command line: dispatch, usage errors, and the data commands
// end to end on a temporary bundle and data folder.
#include <sstream>

#include "HostProgram.h"
#include "RunSheetport.h"
#include "terminal/BundleFixture.h"

namespace {

using testing_support::BundleTest;
using testing_support::TestBundle;

// Drives the whole command line in process and compares the exit status and both output streams.
// Status 0 goes with success or help, 1 with a command that was understood but failed, and 2 with
// a command line that cannot be used. The plain tests need no files, while the DataCommandTest
// ones write a small bundle, import it into a data folder and look at the resulting database.
// Messages are mostly compared in full, so a change of wording in the program has to be made here
// too.
TEST(HostProgramTest, UsageErrorsExitWithTwoAndPointToTheHelp) {
    struct Case {
        std::vector<std::string> arguments;
        std::string err;
    };
    // The second line of each message points to the help of the deepest command that was
    // recognised. An unknown 'data load' therefore leads to 'data --help', while a wrong argument
    // count for 'data import' leads to 'data import --help'.
    const std::vector<Case> cases = {
        {{}, "sheetport: no command given\nTry 'sheetport --help' for more information.\n"},
        {{"frobnicate"}, "sheetport: unknown command 'frobnicate'\nTry 'sheetport --help' for more information.\n"},
        {{"--frob"}, "sheetport: unknown option '--frob'\nTry 'sheetport --help' for more information.\n"},
        {{"data"},
         "sheetport: data needs a command (import, export or check)\nTry 'sheetport data --help' for more information.\n"},
        {{"data", "load"}, "sheetport: unknown data command 'load'\nTry 'sheetport data --help' for more information.\n"},
        {{"data", "import", "only-one"},
         "sheetport: data import takes 2 arguments (BUNDLE_DIR DATA_FOLDER), 1 given\n"
         "Try 'sheetport data import --help' for more information.\n"},
        {{"data", "check", "a", "b"},
         "sheetport: data check takes 1 argument (DATA_FOLDER), 2 given\n"
         "Try 'sheetport data check --help' for more information.\n"},
        {{"data", "export", "--force", "a", "b"},
         "sheetport: unknown option '--force'\nTry 'sheetport data export --help' for more information.\n"},
        {{"data", "check", ""}, "sheetport: an argument is empty\nTry 'sheetport data check --help' for more information.\n"},
        {{"run", "--data", "", "x.sheetport"},
         "sheetport: run: --data needs a folder\nTry 'sheetport run --help' for more information.\n"},
        {{"quote", "--data", ""},
         "sheetport: quote: --data needs a folder\nTry 'sheetport quote --help' for more information.\n"},
    };
    for (const Case& c : cases) {
        const RunResult run = Sheetport(c.arguments);
        EXPECT_EQ(run.status, 2) << c.err;
        EXPECT_EQ(run.err, c.err);
        // Nothing may reach standard output on a usage error, so a caller that pipes the output
        // never mistakes the message for data.
        EXPECT_EQ(run.out, "");
    }
}

TEST(HostProgramTest, HelpAndVersionGoToStandardOutput) {
    // The last request has an operand before -h: help is given even so, and the folder x does not
    // have to exist.
    const std::vector<std::vector<std::string>> requests = {
        {"--help"}, {"-h"}, {"data", "--help"}, {"data", "import", "--help"}, {"data", "check", "x", "-h"}};
    for (const auto& arguments : requests) {
        const RunResult run = Sheetport(arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.out.starts_with("Usage: sheetport")) << run.out;
        EXPECT_EQ(run.err, "");
    }
    EXPECT_NE(Sheetport({"--help"}).out.find("  data "), std::string::npos);
    EXPECT_NE(Sheetport({"data", "--help"}).out.find("  export DATA_FOLDER BUNDLE_DIR\n"), std::string::npos);
    const RunResult version = Sheetport({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("sheetport ")) << version.out;
}

using DataCommandTest = BundleTest;

// Follows one bundle through import, check, export and a second import. The check's counts have to
// agree with those the import printed, 8 symbols for TW and 4 for CN.
TEST_F(DataCommandTest, ImportExportAndCheckASmallBundle) {
    TestBundle::Small().Write(BundleFolder());
    const RunResult import = Sheetport({"data", "import", BundleFolder().string(), DataFolder().string()});
    EXPECT_EQ(import.status, 0) << import.err;
    EXPECT_EQ(import.out,
              "imported " + BundleFolder().string() + " into " + Database().string() + ": TW 8 symbols, CN 4 symbols\n");

    const RunResult check = Sheetport({"data", "check", DataFolder().string()});
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.out, Database().string() +
                             "\n"
                             "  integrity: ok\n"
                             "  TW: 3 exchanges, 8 symbols, 3 markets, 4 groups, 3 user lists\n"
                             "  CN: 2 exchanges, 4 symbols, 2 markets, 3 groups, 1 user lists\n");

    const auto exported = m_temp.Path() / "exported";
    const RunResult exportRun = Sheetport({"data", "export", DataFolder().string(), exported.string()});
    EXPECT_EQ(exportRun.status, 0) << exportRun.err;
    const auto again = m_temp.Path() / "again";
    EXPECT_EQ(Sheetport({"data", "import", exported.string(), again.string()}).status, 0);
    // The two databases are compared by their dumps and not byte by byte, so the round trip has to
    // keep the content but not the file layout.
    EXPECT_EQ(testing_support::DumpDatabase(again / "symbols.db"), testing_support::DumpDatabase(Database()));
}

TEST_F(DataCommandTest, ImportAndCheckSayWhatTheyClearedAway) {
    TestBundle::Small().Write(BundleFolder());
    // The data folder has to exist before the import here, because the leftover file is planted in
    // it first.
    std::filesystem::create_directories(DataFolder());
    testing_support::WriteFileBytes(DataFolder() / ".symbols.db.Ab12Cd", "half a database");
    const RunResult import = Sheetport({"data", "import", BundleFolder().string(), DataFolder().string()});
    EXPECT_EQ(import.status, 0) << import.err;
    EXPECT_TRUE(
        import.out.starts_with("removed .symbols.db.Ab12Cd, the temporary file of an import that was stopped\n"
                               "imported "))
        << import.out;

    // A second leftover under another name shows that the check clears such files as well, not
    // just the import. The check reports it as an indented line within its listing, where the
    // import printed it ahead of its own result.
    testing_support::WriteFileBytes(DataFolder() / ".symbols.db.Zz98Yy", "half a database");
    const RunResult check = Sheetport({"data", "check", DataFolder().string()});
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_NE(check.out.find("\n  removed .symbols.db.Zz98Yy, the temporary file of an import that was stopped\n"),
              std::string::npos)
        << check.out;
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / ".symbols.db.Zz98Yy"));
}

TEST_F(DataCommandTest, ABadBundleFailsWithEveryErrorAndWritesNothing) {
    TestBundle bundle = TestBundle::Small();
    bundle["symbols.tsv"].push_back("TW\t1\t9999.TWO\t錯");
    bundle["members.tsv"].push_back("TW\tTSE24\t8888.TW");
    bundle.Write(BundleFolder());
    const RunResult run = Sheetport({"data", "import", BundleFolder().string(), DataFolder().string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "symbols.tsv:14: code '9999.TWO' does not end in '.TW', the suffix of exchange 1\n"
              "members.tsv:12: code '8888.TW' is not a code of set TW in symbols.tsv\n"
              "sheetport: the bundle " +
                  BundleFolder().string() + " has 2 errors; nothing was written\n");
    // Not even the data folder may be created when the bundle is refused.
    EXPECT_FALSE(std::filesystem::exists(DataFolder()));
}

TEST_F(DataCommandTest, ABundleOfHeadersOnlyLeavesTheOldDatabaseAsItWas) {
    // The import must succeed before going on, since the bytes read next are the reference for the
    // comparison at the end.
    ASSERT_TRUE(Import(TestBundle::Small()));
    const std::string before = testing_support::ReadFileBytes(Database());
    TestBundle empty = TestBundle::Small();
    // Clears the rows of each file but not the headers, so the files are still there and well
    // formed, and the one error left is the lack of symbols.
    for (auto& [file, lines] : empty.rows) lines.clear();
    empty.Write(BundleFolder());
    const RunResult run = Sheetport({"data", "import", BundleFolder().string(), DataFolder().string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "symbols.tsv: the bundle holds no symbols (a set needs at least one)\n"
              "sheetport: the bundle " +
                  BundleFolder().string() + " has 1 error; nothing was written\n");
    // Compared byte by byte, so a refused import may not even rewrite the database with equal
    // content.
    EXPECT_EQ(testing_support::ReadFileBytes(Database()), before);
}

// The folder is created first, so the error is about the kind of path given and not about a
// missing one. It counts as a usage error with status 2, unlike a failing data command with status
// 1.
TEST_F(DataCommandTest, RunningAFolderIsAUsageError) {
    std::filesystem::create_directories(BundleFolder());
    const RunResult run = Sheetport({"run", BundleFolder().string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "sheetport: run: " + BundleFolder().string() +
                           " is a folder, not a script file\nTry 'sheetport run --help' for more information.\n");
}

// Takes the same data folder through three states in order: absent, holding a file that is no
// database, and holding a good database with one set.
TEST_F(DataCommandTest, CheckAndExportFailOnAMissingOrBrokenDatabase) {
    const RunResult missing = Sheetport({"data", "check", DataFolder().string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "sheetport: " + Database().string() + ": no symbol database here\n");
    EXPECT_EQ(Sheetport({"data", "export", DataFolder().string(), (m_temp.Path() / "out").string()}).status, 1);

    std::filesystem::create_directories(DataFolder());
    testing_support::WriteFileBytes(Database(), std::string(8192, 'x'));
    const RunResult broken = Sheetport({"data", "check", DataFolder().string()});
    EXPECT_EQ(broken.status, 1);
    // The damage is a finding of the check and goes to standard output, whereas a missing database
    // is an error on standard error. Both give status 1.
    EXPECT_NE(broken.out.find("problem: file is not a database"), std::string::npos) << broken.out;

    // A database holding only one set passes, and says the other cannot be opened.
    TestBundle twOnly = TestBundle::Small();
    // Rows begin with the name of their set, so dropping those that start with CN leaves a bundle
    // for TW alone.
    for (auto& [file, lines] : twOnly.rows) std::erase_if(lines, [](const std::string& l) { return l.starts_with("CN"); });
    // This import has to replace the broken file written above; otherwise the check below would
    // still see it.
    ASSERT_TRUE(Import(twOnly));
    const RunResult partial = Sheetport({"data", "check", DataFolder().string()});
    EXPECT_EQ(partial.status, 0) << partial.err;
    EXPECT_NE(partial.out.find("  CN: no symbols (the symbol library cannot open this set)\n"), std::string::npos);
}

}  // namespace
