// Reading, checking, importing and exporting data bundles.
#include <sys/stat.h>

#include "terminal/BundleFixture.h"
#include "terminal/DataBundle.h"
#include "terminal/SymbolStore.h"

namespace {

using testing_support::BundleTest;
using testing_support::ReadFileBytes;
using testing_support::TestBundle;
using testing_support::WriteFileBytes;

// Joins the given number of copies of text; a count of zero or less gives an empty string. The
// cases below use it to land just past a byte limit. A Chinese character here takes three bytes in
// UTF-8, so 17 copies of one make 51 bytes, one more than a symbol name may have.
std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Sends the small bundle through the whole path: the import checks the files and fills the
// database, then ReadSymbolData loads the rows back. What is compared is therefore the stored
// data, not the text of the files.
TEST_F(BundleTest, SmallBundleReadsIntoRowsInDisplayOrder) {
    ASSERT_TRUE(Import(TestBundle::Small())) << m_errors.Report();
    terminal::SymbolData data;
    std::string error;
    ASSERT_TRUE(terminal::ReadSymbolData(Database(), data, error)) << error;

    const terminal::MarketSetData& tw = data.sets[terminal::kMarketSetTW];
    // The sizes are asserted rather than expected because the lines after them index into the
    // vectors, and a short vector has to end the test before that.
    ASSERT_EQ(tw.exchanges.size(), 3u);
    EXPECT_EQ(tw.exchanges[0], (terminal::ExchangeRow{1, "TW", "臺灣證券交易所", true}));
    EXPECT_EQ(tw.exchanges[2], (terminal::ExchangeRow{3, "TF", "臺灣期貨交易所", false}));
    ASSERT_EQ(tw.symbols.size(), 8u);
    EXPECT_EQ(tw.symbols[0], (terminal::SymbolRow{1, "2330.TW", "台積電"}));
    EXPECT_EQ(tw.symbols[7], (terminal::SymbolRow{3, "TXF.TF", "台指期"}));
    // Markets keep their order, groups the order within their market.
    ASSERT_EQ(tw.markets.size(), 3u);
    EXPECT_EQ(tw.markets[0].id, "TSE");
    EXPECT_EQ(tw.markets[1].id, "OTC");
    EXPECT_EQ(tw.markets[2].id, "FUT");
    ASSERT_EQ(tw.markets[0].groups.size(), 3u);
    EXPECT_EQ(tw.markets[0].groups[0], (terminal::GroupRow{"TSE24", "半導體業", {"2330.TW", "2303.TW", "2454.TW"}}));
    EXPECT_EQ(tw.markets[0].groups[2], (terminal::GroupRow{"TSE99", "權值股", {"2317.TW", "2330.TW"}}));
    // A market without groups still has its own row and must come back with an empty group vector,
    // not vanish.
    EXPECT_TRUE(tw.markets[2].groups.empty());
    ASSERT_EQ(tw.userLists.size(), 3u);
    // A user list is one string of entries joined by commas. Subtitles end in a colon and codes do
    // not, and their order is part of the data, so the string must come back byte for byte.
    EXPECT_EQ(tw.userLists[0], (terminal::UserListRow{"L1", "科技股", "半導體:,2330.TW,2303.TW,IC設計:,2454.TW"}));
    // A list without entries is valid and comes back as an empty string.
    EXPECT_EQ(tw.userLists[1], (terminal::UserListRow{"L2", "空清單", ""}));

    const terminal::MarketSetData& cn = data.sets[terminal::kMarketSetCN];
    EXPECT_EQ(cn.symbols.size(), 4u);
    EXPECT_EQ(cn.markets.size(), 2u);
    EXPECT_EQ(cn.GroupCount(), 3u);
    EXPECT_EQ(cn.userLists.size(), 1u);
}

// One bad line in one file gives exactly one error naming the file and line.
struct BadRowCase {
    const char* file;
    int row;  // index among the rows to replace; -1 appends
    std::string line;
    // The complete message, compared as a whole, so a change of wording, quoting or line number in
    // the reader needs the same change here.
    std::string expected;
};

TEST_F(BundleTest, EachBadRowIsReportedWithFileLineAndReason) {
    // 36 digits and the three bytes of ".TW" make 39 bytes, the longest code allowed. The case
    // that adds one more "1" has 40 bytes and also no longer ends in ".TW", yet only the length
    // may be reported.
    const std::string code40 = Repeat("1", 36) + ".TW";  // 39 bytes
    // Adding a row to these files shifts the expected line numbers of the appended cases. Some
    // less obvious inputs: suffix "two" clashes with "TWO", so letter case does not tell suffixes
    // apart. A set without a default exchange is reported without a line, since no single row is
    // at fault. The bytes E5 8F are a three-byte character cut short. C2 85 and C2 9F are control
    // characters above ASCII, and E2 80 A8 and E2 80 A9 are the Unicode line and paragraph
    // separators. An overlong code is quoted with its first 100 bytes and "...".
    const std::vector<BadRowCase> cases = {
        {"exchanges.tsv", -1, "HK\t5\tHK\t港交所\t0", "exchanges.tsv:7: set 'HK' is not TW or CN"},
        {"exchanges.tsv", -1, "TW\tx\tTWX\t櫃買\t0", "exchanges.tsv:7: exchange id 'x' is not an integer from -32768 to 32767"},
        {"exchanges.tsv", -1, "TW\t40000\tTWX\t櫃買\t0",
         "exchanges.tsv:7: exchange id '40000' is not an integer from -32768 to 32767"},
        {"exchanges.tsv", 1, "TW\t2\tT-O\t櫃買\t0", "exchanges.tsv:3: suffix 'T-O' may hold only ASCII letters and digits"},
        {"exchanges.tsv", 1, "TW\t2\tABCDEFGHI\t櫃買\t0", "exchanges.tsv:3: suffix 'ABCDEFGHI' is longer than 8 bytes"},
        {"exchanges.tsv", 1, "TW\t2\tTWO\t櫃買\tyes", "exchanges.tsv:3: default 'yes' is not 1 or 0"},
        {"exchanges.tsv", -1, "TW\t2\tTWX\t重複\t0", "exchanges.tsv:7: exchange id 2 is already defined on line 3"},
        {"exchanges.tsv", -1, "TW\t9\ttwo\t重複\t0", "exchanges.tsv:7: suffix 'two' is already used on line 3"},
        {"exchanges.tsv", 1, "TW\t2\tTWO\t櫃買\t1", "exchanges.tsv:3: set TW already has its default exchange on line 2"},
        {"exchanges.tsv", 0, "TW\t1\tTW\t證交所\t0", "exchanges.tsv: set TW has no default exchange (default 1)"},
        {"symbols.tsv", 4, "TW\t1\t" + code40 + "1\t長", "symbols.tsv:6: code '" + code40 + "1' is longer than 39 bytes"},
        {"symbols.tsv", 4, "TW\t1\t" + Repeat("9", 120) + ".TW\t長",
         "symbols.tsv:6: code '" + Repeat("9", 100) + "...' is longer than 39 bytes"},
        {"symbols.tsv", 4, "TW\t1\t23301,1.TW\t台積電", "symbols.tsv:6: code '23301,1.TW' contains a comma"},
        {"symbols.tsv", 4, "TW\t1\t23301:.TW\t台積電", "symbols.tsv:6: code '23301:.TW' contains a colon"},
        {"symbols.tsv", 4, "TW\t1\t23 30.TW\t台積電", "symbols.tsv:6: code '23 30.TW' contains a blank"},
        {"symbols.tsv", 4, "TW\t1\t23301.TWO\t台積電",
         "symbols.tsv:6: code '23301.TWO' does not end in '.TW', the suffix of exchange 1"},
        {"symbols.tsv", 4, "TW\t1\t23301\t台積電", "symbols.tsv:6: code '23301' does not end in '.TW', the suffix of exchange 1"},
        {"symbols.tsv", 4, "TW\t1\t.TW\t台積電", "symbols.tsv:6: code '.TW' has no symbol part before '.TW'"},
        {"symbols.tsv", 4, "TW\t7\t23301.TW\t台積電", "symbols.tsv:6: exchange 7 is not an exchange of set TW in exchanges.tsv"},
        {"symbols.tsv", 4, "CN\t3\t23301.TW\t台積電", "symbols.tsv:6: exchange 3 is not an exchange of set CN in exchanges.tsv"},
        {"symbols.tsv", -1, "TW\t1\t2330.TW\t又一個", "symbols.tsv:14: code '2330.TW' is already defined on line 2"},
        {"symbols.tsv", 4, "TW\t1\t23301.TW\t", "symbols.tsv:6: name is empty"},
        {"symbols.tsv", 4, "TW\t1\t23301.TW\t" + Repeat("台", 17),
         "symbols.tsv:6: name '" + Repeat("台", 17) + "' is longer than 50 bytes"},
        {"symbols.tsv", 4, "TW\t1\t23301.TW",
         "symbols.tsv:6: found 3 fields, expected 4 (set, exchange, code, name) separated by tabs"},
        {"symbols.tsv", 4, "", "symbols.tsv:6: empty line (only the final newline may follow the last row)"},
        {"symbols.tsv", 4, "TW\t1\t23301.TW\t\xE5\x8F", "symbols.tsv:6: line is not valid UTF-8"},
        {"symbols.tsv", 4, "TW\t1\t23301.TW\t台\x01積電", "symbols.tsv:6: line contains a control character"},
        {"symbols.tsv", 4, "TW\t1\t23301.TW\t台\x7F積電", "symbols.tsv:6: line contains a control character"},
        {"symbols.tsv", 4, "TW\t1\t23301.TW\t台\xC2\x85積電", "symbols.tsv:6: line contains a control character"},
        {"symbols.tsv", 4, "TW\t1\t23301.TW\t台\xC2\x9F積電", "symbols.tsv:6: line contains a control character"},
        {"symbols.tsv", 4, "TW\t1\t23301.TW\t台\xE2\x80\xA8積電", "symbols.tsv:6: line contains a control character"},
        {"symbols.tsv", 4, "TW\t1\t23301.TW\t台\xE2\x80\xA9積電", "symbols.tsv:6: line contains a control character"},
        {"markets.tsv", -1, "TW\tXYZ\tXYZ01\t無", "markets.tsv:14: market 'XYZ' is not defined above this line"},
        {"markets.tsv", -1, "TW\tTSE24\tX01\t無", "markets.tsv:14: 'TSE24' is a group, not a market (line 4)"},
        {"markets.tsv", -1, "TW\tG0\t\t我的", "markets.tsv:14: market id 'G0' is reserved for the user's own lists"},
        {"markets.tsv", -1, "TW\tTSE\tT.1\t無",
         "markets.tsv:14: group id 'T.1' may hold only ASCII letters, digits, '_' and '-'"},
        {"markets.tsv", -1, "TW\tTSE\t" + Repeat("A", 17) + "\t長",
         "markets.tsv:14: group id '" + Repeat("A", 17) + "' is longer than 16 bytes"},
        {"markets.tsv", -1, "TW\tOTC\tTSE24\t重複", "markets.tsv:14: id 'TSE24' is already defined on line 4"},
        {"markets.tsv", -1, "TW\tNEW\t\t" + Repeat("台", 18),
         "markets.tsv:14: name '" + Repeat("台", 18) + "' is longer than 52 bytes"},
        {"members.tsv", -1, "TW\tNOPE\t2330.TW", "members.tsv:12: group 'NOPE' is not a group of set TW in markets.tsv"},
        {"members.tsv", -1, "CN\tTSE24\t2330.TW", "members.tsv:12: group 'TSE24' is not a group of set CN in markets.tsv"},
        {"members.tsv", -1, "TW\tTSE\t2330.TW", "members.tsv:12: 'TSE' is a market; members belong to its groups"},
        {"members.tsv", -1, "TW\tTSE24\t9999.TW", "members.tsv:12: code '9999.TW' is not a code of set TW in symbols.tsv"},
        {"members.tsv", -1, "TW\tTSE24\t2303.TW",
         "members.tsv:12: code '2303.TW' is already a member of group 'TSE24' on line 3"},
        {"userlists.tsv", -1, "TW\tL 9\t名\t2330.TW", "userlists.tsv:6: list id 'L 9' contains a blank"},
        {"userlists.tsv", -1, "TW\t" + Repeat("L", 37) + "\t名\t",
         "userlists.tsv:6: list id '" + Repeat("L", 37) + "' is longer than 36 bytes"},
        {"userlists.tsv", -1, "TW\tL9\t" + Repeat("名", 22) + "\t",
         "userlists.tsv:6: name '" + Repeat("名", 22) + "' is longer than 64 bytes"},
        {"userlists.tsv", -1, "TW\tL1\t重複\t", "userlists.tsv:6: list id 'L1' is already defined on line 2"},
        {"userlists.tsv", -1, "TW\tL9\t名\t2330.TW,,2303.TW",
         "userlists.tsv:6: entry 2 is empty (entries are joined by single commas)"},
        {"userlists.tsv", -1, "TW\tL9\t名\t2330.TW,", "userlists.tsv:6: entry 2 is empty (entries are joined by single commas)"},
        {"userlists.tsv", -1, "TW\tL9\t名\t600519.SH",
         "userlists.tsv:6: entry 1 '600519.SH' is not a code of set TW in symbols.tsv (a subtitle ends in ':')"},
        {"userlists.tsv", -1, "TW\tL9\t名\ta:b",
         "userlists.tsv:6: entry 1 'a:b' is not a subtitle: a caption without ':' followed by one ':'"},
        {"userlists.tsv", -1,
         "TW\tL9\t名\t:", "userlists.tsv:6: entry 1 ':' is not a subtitle: a caption without ':' followed by one ':'"},
        {"userlists.tsv", -1, "TW\tL9\t名\t" + Repeat("字", 11) + ":",
         "userlists.tsv:6: entry 1 '" + Repeat("字", 11) + ":': the caption is longer than 30 bytes"},
    };
    for (const BadRowCase& c : cases) {
        SCOPED_TRACE(c.expected);
        // Each case starts from a fresh copy, so the fault of one case cannot add errors to the
        // next.
        TestBundle bundle = TestBundle::Small();
        // The reference matters: with a copy of the rows the edit would be lost and the bundle
        // would import without an error.
        auto& lines = bundle[c.file];
        if (c.row < 0) {
            lines.push_back(c.line);
        } else {
            lines[static_cast<std::size_t>(c.row)] = c.line;
        }
        EXPECT_FALSE(Import(bundle));
        // Comparing the whole vector also fails on a second, follow-on error. As one Import
        // follows another here, m_errors must hold the messages of the latest one alone.
        EXPECT_EQ(m_errors.Messages(), std::vector<std::string>{c.expected});
    }
}

// These faults concern the file as a whole, so they are made on disk after the bundle is written.
// The test then calls ReadDataBundle itself instead of the fixture's Import.
TEST_F(BundleTest, FileLevelFaultsNameTheFile) {
    struct Case {
        const char* file;
        // The text "folder" is a marker, not content: it asks for a directory in place of the
        // file.
        std::string content;  // nullptr-like "" with remove=true removes the file
        bool remove;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"markets.tsv", "", true, "markets.tsv: file is missing from the bundle"},
        {"markets.tsv", "", false,
         "markets.tsv: file is empty; the first line must be the header: set, market, group, name (separated by tabs)"},
        {"markets.tsv", "set\tmarket\tname\n", false,
         "markets.tsv:1: the first line must be the header: set, market, group, name (separated by tabs)"},
        {"markets.tsv", "\xEF\xBB\xBFset\tmarket\tgroup\tname\n", false,
         "markets.tsv:1: file starts with a byte order mark; save it as UTF-8 without one"},
        {"markets.tsv", "folder", false, "markets.tsv: is a folder, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        TestBundle bundle = TestBundle::Small();
        bundle["members.tsv"].clear();  // members refer to groups; keep the report to one error
        bundle.Write(BundleFolder());
        if (c.remove) {
            std::filesystem::remove(BundleFolder() / c.file);
        } else if (c.content == "folder") {
            // The regular file has to go first, because a directory cannot be created under a name
            // that is already taken by a file.
            std::filesystem::remove(BundleFolder() / c.file);
            std::filesystem::create_directory(BundleFolder() / c.file);
        } else {
            WriteFileBytes(BundleFolder() / c.file, c.content);
        }
        // A new collector for each case keeps the messages of earlier cases out of the comparison.
        terminal::BundleErrors errors;
        terminal::ReadDataBundle(BundleFolder(), errors);
        EXPECT_EQ(errors.Messages(), std::vector<std::string>{c.expected});
    }
}

// A faulty group row is reported once: the members of that group are not.
TEST_F(BundleTest, AFaultyGroupRowDoesNotCascadeIntoItsMembers) {
    const std::vector<BadRowCase> cases = {
        {"markets.tsv", 2, "TW\tNOPE\tTSE24\t半導體業", "markets.tsv:4: market 'NOPE' is not defined above this line"},
        {"markets.tsv", 2, "TW\tT SE\tTSE24\t半導體業",
         "markets.tsv:4: market id 'T SE' may hold only ASCII letters, digits, '_' and '-'"},
        {"markets.tsv", 3, "TW\tTSE24\tTSE01\t水泥", "markets.tsv:5: 'TSE24' is a group, not a market (line 4)"},
    };
    for (const BadRowCase& c : cases) {
        SCOPED_TRACE(c.line);
        TestBundle bundle = TestBundle::Small();
        bundle["markets.tsv"][static_cast<std::size_t>(c.row)] = c.line;
        bundle.Write(BundleFolder());
        terminal::BundleErrors errors;
        terminal::ReadDataBundle(BundleFolder(), errors);
        EXPECT_EQ(errors.Messages(), std::vector<std::string>{c.expected});
    }
}

// A bundle must give a set that the symbol library can open.
TEST_F(BundleTest, ABundleWithoutSymbolsForASetIsRefused) {
    struct Case {
        // No row starts with "none", so that case empties both sets; "TW" empties just CN.
        std::string keep;  // rows starting with this stay in symbols.tsv
        std::vector<std::string> expected;
    };
    // The summary line about the whole bundle is expected only when both sets are empty, and it
    // comes after the messages for the single sets.
    const std::vector<Case> cases = {
        {"none",
         {"symbols.tsv: set TW has no symbols", "symbols.tsv: set CN has no symbols",
          "symbols.tsv: the bundle holds no symbols (a set needs at least one)"}},
        {"TW", {"symbols.tsv: set CN has no symbols"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keep);
        TestBundle bundle = TestBundle::Small();
        // The rows held by the bundle do not include the header, so even a file that loses all its
        // rows is written with a valid first line.
        std::erase_if(bundle["symbols.tsv"], [&](const std::string& l) { return !l.starts_with(c.keep); });
        // The files that refer to symbols lose the same rows, otherwise their unknown codes would
        // be reported as well. The file exchanges.tsv stays complete, so both sets keep their
        // default exchange and add no error of their own.
        for (const char* file : {"markets.tsv", "members.tsv", "userlists.tsv"}) {
            std::erase_if(bundle[file], [&](const std::string& l) { return !l.starts_with(c.keep); });
        }
        bundle.Write(BundleFolder());
        terminal::BundleErrors errors;
        terminal::ReadDataBundle(BundleFolder(), errors);
        EXPECT_EQ(errors.Messages(), c.expected);
    }
}

// Two deviations are tested in one read: symbols.tsv gets Windows line ends throughout, and
// members.tsv loses its last newline.
TEST_F(BundleTest, CrLfLineEndsAndAMissingFinalNewlineAreAccepted) {
    TestBundle::Small().Write(BundleFolder());
    const auto symbols = BundleFolder() / "symbols.tsv";
    std::string text = ReadFileBytes(symbols);
    std::string crlf;
    // Going byte by byte is fine for UTF-8, since the byte of a newline never occurs inside a
    // longer character.
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    WriteFileBytes(symbols, crlf);
    const auto members = BundleFolder() / "members.tsv";
    text = ReadFileBytes(members);
    // Cuts the last byte, the newline after the final row, so that this row ends with the file.
    WriteFileBytes(members, text.substr(0, text.size() - 1));

    terminal::BundleErrors errors;
    const terminal::SymbolData data = terminal::ReadDataBundle(BundleFolder(), errors);
    EXPECT_TRUE(errors.Empty()) << errors.Report();
    // The name is the last field of its line, so a carriage return that was not stripped would
    // show up here.
    EXPECT_EQ(data.sets[0].symbols[0].name, "台積電");
    EXPECT_EQ(data.sets[1].markets[1].groups[0].memberCodes, std::vector<std::string>{"000001.SZ"});
}

// Puts one fault into each of three files and expects all three in one report, in the order
// exchanges, symbols, user lists. One import thus tells the user everything there is to correct,
// while the existing database stays as it was.
TEST_F(BundleTest, AllErrorsAreCollectedAndTheOldDatabaseIsLeftAlone) {
    ASSERT_TRUE(Import(TestBundle::Small()));
    const std::string before = ReadFileBytes(Database());
    // The inode and the modification time are kept along with the bytes, because equal bytes alone
    // would not reveal that the file had been written again with the same content.
    struct stat statBefore {};
    ASSERT_EQ(stat(Database().c_str(), &statBefore), 0);

    TestBundle bad = TestBundle::Small();
    bad["exchanges.tsv"].push_back("XX\t1\tTW\t無\t1");
    bad["symbols.tsv"][3] = "TW\t1\t2317.TW\t";
    bad["userlists.tsv"].push_back("TW\tL9\t名\t9999.TW");
    EXPECT_FALSE(Import(bad));
    EXPECT_EQ(m_errors.Messages(), (std::vector<std::string>{
                                       "exchanges.tsv:7: set 'XX' is not TW or CN",
                                       "symbols.tsv:5: name is empty",
                                       "userlists.tsv:6: entry 1 '9999.TW' is not a code of set TW in symbols.tsv "
                                       "(a subtitle ends in ':')",
                                   }));

    struct stat statAfter {};
    ASSERT_EQ(stat(Database().c_str(), &statAfter), 0);
    EXPECT_EQ(ReadFileBytes(Database()), before);
    // A changed inode would mean that another file had been renamed over the database; a changed
    // time would mean that it had been written in place.
    EXPECT_EQ(statAfter.st_ino, statBefore.st_ino);
    EXPECT_EQ(statAfter.st_mtim.tv_sec, statBefore.st_mtim.tv_sec);
    EXPECT_EQ(statAfter.st_mtim.tv_nsec, statBefore.st_mtim.tv_nsec);
}

TEST_F(BundleTest, ReportShowsFiftyErrorsThenCountsTheRest) {
    TestBundle bundle = TestBundle::Small();
    for (int i = 0; i < 60; ++i) bundle["symbols.tsv"].push_back("TW\t1\tBAD" + std::to_string(i) + "\tx");
    EXPECT_FALSE(Import(bundle));
    // Count includes the errors that the report leaves out.
    EXPECT_EQ(m_errors.Count(), 60u);
    const std::string report = m_errors.Report();
    // Fifty error lines and the closing line make 51 newlines.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 51);
    EXPECT_TRUE(report.starts_with("symbols.tsv:14: code 'BAD0' does not end in '.TW'")) << report;
    EXPECT_TRUE(
        report.ends_with("symbols.tsv:63: code 'BAD49' does not end in '.TW', the suffix of exchange 1\n"
                         "... 10 more errors\n"))
        << report;
}

// Without exchanges no symbol's exchange id or suffix can be checked. The reader must then skip
// those checks, and the one about default exchanges too, instead of blaming rows that may be
// right.
TEST_F(BundleTest, AMissingExchangesFileGivesOneErrorNotOnePerSymbol) {
    TestBundle::Small().Write(BundleFolder());
    std::filesystem::remove(BundleFolder() / "exchanges.tsv");
    terminal::BundleErrors errors;
    terminal::ReadDataBundle(BundleFolder(), errors);
    EXPECT_EQ(errors.Messages(), std::vector<std::string>{"exchanges.tsv: file is missing from the bundle"});
}

// Goes around the full circle: bundle, database, exported bundle, second database. Both the data
// in memory and the content of the two databases must agree, so a field lost by either the export
// or the import is noticed.
TEST_F(BundleTest, ImportExportImportKeepsTheDatabaseContent) {
    ASSERT_TRUE(Import(TestBundle::Small()));
    // Dumps are compared instead of the files, as two SQLite files with the same content may
    // differ in their bytes.
    const std::string first = testing_support::DumpDatabase(Database());

    const auto exported = m_temp.Path() / "exported";
    terminal::SymbolData data;
    std::string error;
    ASSERT_TRUE(terminal::ReadSymbolData(Database(), data, error)) << error;
    ASSERT_TRUE(terminal::WriteDataBundle(exported, data, error)) << error;

    terminal::BundleErrors errors;
    const terminal::SymbolData again = terminal::ReadDataBundle(exported, errors);
    ASSERT_TRUE(errors.Empty()) << errors.Report();
    EXPECT_EQ(again, data);
    // The folder "second" is not created here, so the write has to cope with a parent folder that
    // does not exist yet.
    const auto secondDatabase = m_temp.Path() / "second" / "symbols.db";
    ASSERT_TRUE(terminal::WriteSymbolData(secondDatabase, again, error)) << error;
    EXPECT_EQ(testing_support::DumpDatabase(secondDatabase), first);
    // Guards against two dumps that agree only because both are empty: a group id from the bundle
    // must be in there.
    EXPECT_NE(first.find("TSE99"), std::string::npos);

    // The exported markets file lists each market followed by its groups.
    const std::string markets = ReadFileBytes(exported / "markets.tsv");
    // A market's own row has an empty group column, hence the two tabs in a row after TSE. Its
    // groups repeat the market id in the second column.
    EXPECT_TRUE(markets.starts_with("set\tmarket\tgroup\tname\nTW\tTSE\t\t上市\nTW\tTSE\tTSE24\t半導體業\n")) << markets;
}

TEST_F(BundleTest, AFailedWriteLeavesTheOldDatabaseAndNoTemporaryFile) {
    ASSERT_TRUE(Import(TestBundle::Small()));
    const std::string before = ReadFileBytes(Database());

    // Data that slipped past the bundle checks is refused by the schema itself.
    terminal::SymbolData data;
    // The exchange is valid and present, so the overlong code in the next row is the one thing
    // wrong.
    data.sets[0].exchanges.push_back({1, "TW", "證交所", true});
    // 45 digits and ".TW" make 48 bytes, above the limit of 39. The data goes straight to
    // WriteSymbolData, so the checks of ReadDataBundle do not see it.
    data.sets[0].symbols.push_back({1, std::string(45, '1') + ".TW", "太長"});
    std::string error;
    EXPECT_FALSE(terminal::WriteSymbolData(Database(), data, error));
    // This is SQLite's own wording, which shows that the table's constraint stopped the row and
    // not a check made earlier.
    EXPECT_NE(error.find("CHECK constraint failed"), std::string::npos) << error;

    EXPECT_EQ(ReadFileBytes(Database()), before);
    // Listing the whole folder catches a leftover under whatever name, such as a half-built
    // database or its journal.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"symbols.db"});
}

TEST_F(BundleTest, ExportRefusesTextsTheFormatCannotCarry) {
    terminal::SymbolData data;
    data.sets[0].exchanges.push_back({1, "TW", "證交所", true});
    // A tab separates fields, so this name would be read back as two fields and its row as five.
    data.sets[0].symbols.push_back({1, "2330.TW", "台積\t電"});
    std::string error;
    EXPECT_FALSE(terminal::WriteDataBundle(m_temp.Path() / "out", data, error));
    EXPECT_EQ(error, "the text '台積\t電' holds a tab or a line break and cannot be exported");
    // The refusal must come before a file with such a row is in place.
    EXPECT_FALSE(std::filesystem::exists(m_temp.Path() / "out" / "symbols.tsv"));
}

TEST_F(BundleTest, ReadingRefusesFilesThatAreNotSymbolDatabases) {
    // The folder exists but is empty, so the first message is about the missing database, not
    // about its folder.
    std::filesystem::create_directories(DataFolder());
    terminal::SymbolData data;
    std::string error;
    EXPECT_FALSE(terminal::ReadSymbolData(Database(), data, error));
    EXPECT_EQ(error, Database().string() + ": no symbol database here");

    // The block has a plausible size but lacks the header that an SQLite file starts with, so
    // SQLite itself must turn it down.
    WriteFileBytes(Database(), std::string(4096, 'x'));
    EXPECT_FALSE(terminal::ReadSymbolData(Database(), data, error));
    EXPECT_NE(error.find("file is not a database"), std::string::npos) << error;
}

}  // namespace
