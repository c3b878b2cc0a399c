// The command line of 'sheetport serve' and of the bar commands: help, usage
// errors, asking a server that is not there, and an import end to end.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "HostProgram.h"
#include "RunSheetport.h"

namespace {

// Tests the serve commands and the commands for price bars through the same in-process call,
// comparing status and output. Usage errors give 2, while a server that does not answer or a file
// that cannot be imported gives 1. TempFolder gives the tests that touch the disk a fresh folder
// of their own and deletes it when they end. The import test depends on its order, because the
// listing of bars reads what the import before it stored.
class TempFolder {
public:
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable array and
    // not a pointer to a literal. If it fails the constructor throws, and the destructor does not
    // run for an object that was never built.
    TempFolder() {
        char pattern[] = "/tmp/spqhXXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
        m_path = pattern;
    }
    // Uses the form of remove_all that reports through an error code, because an exception leaving
    // a destructor would end the test program.
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

TEST(QuoteCommandsTest, HelpGoesToStandardOutput) {
    // Both spellings, --help and -h, are tried at the different command levels, with the operands
    // a real run would need left out.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{{"serve", "--help"},
                                                                                           {"serve", "status", "-h"},
                                                                                           {"data", "import-bars", "--help"},
                                                                                           {"data", "sample-bars", "-h"},
                                                                                           {"data", "bars", "--help"}}) {
        const RunResult run = Sheetport(arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.out.starts_with("Usage: sheetport ")) << run.out;
        EXPECT_EQ(run.err, "");
    }
    EXPECT_NE(Sheetport({"--help"}).out.find("  serve "), std::string::npos);
    EXPECT_NE(Sheetport({"data", "--help"}).out.find("  import-bars DATA_FOLDER CSV_FILE..."), std::string::npos);
}

TEST(QuoteCommandsTest, UsageErrorsExitWithTwo) {
    // The data cases point to the help of their own command, but 'serve status' points to 'serve
    // --help', as the other serve cases do. Values are judged by meaning as well as form:
    // 2024-13-01 has the shape of a date but no such month, and -1 is a number but not an accepted
    // count.
    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {{"serve", "--frob"}, "sheetport: unknown option '--frob'\nTry 'sheetport serve --help' for more information.\n"},
        {{"serve", "restart"},
         "sheetport: unknown serve command 'restart' (status or stop)\nTry 'sheetport serve --help' for more information.\n"},
        {{"serve", "--sim-rate", "fast"},
         "sheetport: --sim-rate takes a whole number from 0 to 1000000, not 'fast'\n"
         "Try 'sheetport serve --help' for more information.\n"},
        {{"serve", "--endpoint"},
         "sheetport: the option --endpoint needs a value\nTry 'sheetport serve --help' for more information.\n"},
        {{"serve", "status", "--endpoint", "http://x"},
         "sheetport: the endpoint http://x is neither ipc://PATH nor tcp://HOST:PORT\n"
         "Try 'sheetport serve --help' for more information.\n"},
        {{"data", "import-bars", "folder"},
         "sheetport: import-bars takes DATA_FOLDER and one or more CSV files\n"
         "Try 'sheetport data import-bars --help' for more information.\n"},
        {{"data", "import-bars", "--frequency", "fortnight", "a", "b.csv"},
         "sheetport: unknown frequency 'fortnight' (day, 1min, 5min, week, ...)\n"
         "Try 'sheetport data import-bars --help' for more information.\n"},
        {{"data", "bars", "folder", "2330.TW", "--count", "-1"},
         "sheetport: --count takes a whole number, not '-1'\nTry 'sheetport data bars --help' for more information.\n"},
        {{"data", "bars", "folder", "2330.TW", "--from", "2024-13-01"},
         "sheetport: --from takes a date (yyyymmdd or yyyy-mm-dd), not '2024-13-01'\n"
         "Try 'sheetport data bars --help' for more information.\n"},
        {{"data", "sample-bars"},
         "sheetport: sample-bars takes one argument (DATA_FOLDER)\nTry 'sheetport data sample-bars --help' for more "
         "information.\n"},
    };
    for (const auto& c : cases) {
        const RunResult run = Sheetport(c.arguments);
        EXPECT_EQ(run.status, 2) << c.err;
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
}

TEST(QuoteCommandsTest, AskingAServerThatIsNotThereFails) {
    const TempFolder folder;
    // The socket path lies in a folder just created, so no server can be listening there, whatever
    // else runs on the machine.
    const std::string endpoint = "ipc://" + (folder.Path() / "q").string();
    for (const char* request : {"status", "stop"}) {
        const RunResult run = Sheetport({"serve", request, "--endpoint", endpoint});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "sheetport: no quote server answers on " + endpoint + "\n");
    }
}

TEST(QuoteCommandsTest, ImportBarsReportsWhatItImportedOrWhyNot) {
    const TempFolder folder;
    const std::filesystem::path good = folder.Path() / "2330.TW.csv";
    // The rows are written with the later day first, yet the report below runs from 2024-01-02 to
    // 2024-01-03, so the range must not depend on the order in the file. The unnamed stream closes
    // at the end of this statement, which puts the data on disk before the import reads it.
    std::ofstream(good) << "Date,Open,High,Low,Close,Volume\n2024-01-03,2,2,2,2,1\n2024-01-02,1,1,1,1,1\n";
    RunResult run = Sheetport({"data", "import-bars", folder.Path().string(), good.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    // No --symbol or --frequency is passed: the symbol 2330.TW matches the file name without .csv,
    // and the frequency comes out as day.
    EXPECT_EQ(run.out, "  2330.TW day: 2 bars, 2024-01-02 to 2024-01-03\nimported 2 bars of 1 series into " +
                           (folder.Path() / "bars.db").string() + "\n");
    // The start date is inclusive: of the two bars only the one of 2024-01-03 is listed. Its open
    // interest prints as 0, since the CSV has no such column.
    run = Sheetport({"data", "bars", folder.Path().string(), "2330.TW", "--from", "2024-01-03"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "time,open,high,low,close,volume,open_interest\n2024-01-03,2,2,2,2,1,0\n");
    const std::filesystem::path bad = folder.Path() / "bad.csv";
    std::ofstream(bad) << "Date,Open,High,Low,Close\n2024-01-02,1,1,1,x\n";
    run = Sheetport({"data", "import-bars", "--symbol", "2330.TW", folder.Path().string(), bad.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, bad.string() +
                           ":2: the close 'x' is not a number\nsheetport: 1 error; nothing was imported, the bars of " +
                           folder.Path().string() + " are as they were\n");
}

}  // namespace
