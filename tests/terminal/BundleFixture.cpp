/*
 * Builds a small data bundle on disk, imports it into a symbol database and turns the results into
 * text that tests can compare. A test takes the rows of Small(), changes them if it wants, and
 * hands them to Import, which writes the files, reads them back and stores the data only when
 * reading gave no errors. DumpDatabase reads tables straight through SQLite, while Served asks an
 * open library, so one shows what is stored and the other what callers receive. Files live below a
 * TempFolder, which removes them when the fixture ends.
 */
#include "terminal/BundleFixture.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "terminal/DataBundle.h"
#include "terminal/GroupInfo.h"
#include "terminal/KtSymbolListMgr.h"
#include "terminal/SymbolStore.h"

namespace testing_support {

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "sheetport-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and pattern
    // holds the real folder name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

TempFolder::~TempFolder() {
    // The overload with an error code does not report a failed removal by throwing, which inside a
    // destructor would end the test program.
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

const std::map<std::string, std::string>& TestBundle::Headers() {
    static const std::map<std::string, std::string> headers = {
        {"exchanges.tsv", "set\tid\tsuffix\tname\tdefault"}, {"symbols.tsv", "set\texchange\tcode\tname"},
        {"markets.tsv", "set\tmarket\tgroup\tname"},         {"members.tsv", "set\tgroup\tcode"},
        {"userlists.tsv", "set\tlist\tname\tentries"},
    };
    return headers;
}

TestBundle TestBundle::Small() {
    TestBundle b;
    b.rows["exchanges.tsv"] = {
        "TW\t1\tTW\t臺灣證券交易所\t1", "TW\t2\tTWO\t證券櫃檯買賣中心\t0", "TW\t3\tTF\t臺灣期貨交易所\t0",
        "CN\t1\tSH\t上海证券交易所\t1", "CN\t2\tSZ\t深圳证券交易所\t0",
    };
    // The damage tests depend on these counts: TW has eight symbols, at positions 0 to 7, and CN
    // has four. The codes 000001.SH and 000001.SZ differ only in their suffix, and 2330.TW and
    // 23301.TW share a prefix.
    b.rows["symbols.tsv"] = {
        "TW\t1\t2330.TW\t台積電",        "TW\t1\t2303.TW\t聯電",       "TW\t1\t2454.TW\t聯發科",     "TW\t1\t2317.TW\t鴻海",
        "TW\t1\t23301.TW\t台積電甲購01", "TW\t1\t1101.TW\t台泥",       "TW\t2\t6488.TWO\t環球晶",    "TW\t3\tTXF.TF\t台指期",
        "CN\t1\t600519.SH\t贵州茅台",    "CN\t1\t601398.SH\t工商银行", "CN\t1\t000001.SH\t上证指数", "CN\t2\t000001.SZ\t平安银行",
    };
    // Markets and groups interleaved: display order is per market.
    b.rows["markets.tsv"] = {
        "TW\tTSE\t\t上市",          "TW\tOTC\t\t上櫃",        "TW\tTSE\tTSE24\t半導體業", "TW\tTSE\tTSE01\t水泥",
        "TW\tOTC\tOTC24\t半導體業", "TW\tTSE\tTSE99\t權值股", "TW\tFUT\t\t期貨",          "CN\tSSE\t\t上证",
        "CN\tSSE\tSSE01\t白酒",     "CN\tSSE\tSSE02\t银行",   "CN\tSZSE\t\t深证",         "CN\tSZSE\tSZSE01\t银行",
    };
    // A symbol may belong to several groups: 2330.TW is in both TSE24 and TSE99.
    b.rows["members.tsv"] = {
        "TW\tTSE24\t2330.TW", "TW\tTSE24\t2303.TW",  "TW\tTSE24\t2454.TW",   "TW\tTSE01\t1101.TW",   "TW\tTSE99\t2317.TW",
        "TW\tTSE99\t2330.TW", "TW\tOTC24\t6488.TWO", "CN\tSSE01\t600519.SH", "CN\tSSE02\t601398.SH", "CN\tSZSE01\t000001.SZ",
    };
    // The line of L2 ends with a tab, so its entries field is present but empty. Entries that end
    // with a colon are subtitles.
    b.rows["userlists.tsv"] = {
        "TW\tL1\t科技股\t半導體:,2330.TW,2303.TW,IC設計:,2454.TW",
        "TW\tL2\t空清單\t",
        "TW\tL3\t期貨\tTXF.TF",
        "CN\tC1\t自选股\t600519.SH,000001.SZ",
    };
    return b;
}

void TestBundle::Write(const fs::path& folder) const {
    fs::create_directories(folder);
    for (const auto& [file, lines] : rows) {
        // The lookup throws for a name that Headers() does not list, so a new bundle file needs
        // its header there first.
        std::string text = Headers().at(file) + "\n";
        for (const std::string& line : lines) text += line + "\n";
        WriteFileBytes(folder / file, text);
    }
}

std::string ReadFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // Copies the whole file in one go, zero bytes included. A missing or empty file gives an empty
    // string, not an error.
    out << in.rdbuf();
    return out.str();
}

void WriteFileBytes(const fs::path& path, const std::string& bytes) {
    // Truncating matters when a test imports more than once: no rows of the earlier bundle stay
    // behind a shorter new one.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string DumpDatabase(const fs::path& database) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed as
        // well; closing a null handle does nothing.
        sqlite3_close(db);
        return "cannot open " + database.string();
    }
    std::string dump;
    const char* tables[] = {"exchanges", "symbols", "market_groups", "group_members", "user_lists"};
    for (const char* table : tables) {
        dump += std::string("[") + table + "]\n";
        // Sorting by the first three columns keeps the order in which rows were inserted out of
        // the dump.
        const std::string sql = std::string("SELECT * FROM ") + table + " ORDER BY 1, 2, 3";
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
        // If the statement cannot be prepared, for example because the table is missing, the
        // pointer stays null. The dump then shows just the table's heading, and finalizing null is
        // harmless.
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                // Blobs are written as hex, high half of each byte first, so the bytes 63 00 00 00
                // become "63000000". Read as text they would be cut at the first zero byte.
                if (sqlite3_column_type(statement, i) == SQLITE_BLOB) {
                    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(statement, i));
                    for (int k = 0; k < sqlite3_column_bytes(statement, i); ++k) {
                        dump += "0123456789ABCDEF"[bytes[k] >> 4];
                        dump += "0123456789ABCDEF"[bytes[k] & 0xF];
                    }
                    dump += '|';
                    continue;
                }
                const auto* text = sqlite3_column_text(statement, i);
                // SQLite returns a null pointer for an SQL NULL, which must not be appended to a
                // string.
                dump += text ? reinterpret_cast<const char*>(text) : "NULL";
                dump += '|';
            }
            dump += '\n';
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return dump;
}

void Execute(const fs::path& database, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    // SQLite allocates the message on failure and the caller must release it with sqlite3_free.
    // After success it is null, which sqlite3_free accepts.
    sqlite3_free(message);
    sqlite3_close(db);
}

std::string Served(CKtSymbolListMgr& mgr) {
    std::string text;
    SymbolInfo* infos = nullptr;
    int count = 0;
    mgr.GetAllSymbolInfos(&infos, &count);
    for (int i = 0; i < count; ++i) text += std::to_string(infos[i].nExchID) + infos[i].szCode + infos[i].szName + ";";
    // The library allocates the array and leaves it to the caller to delete.
    delete[] infos;
    // The same calls walk down the tree: a null handle lists the markets, a market's handle lists
    // its groups, and a group's handle gives its symbols.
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

bool BundleTest::Import(const TestBundle& bundle) {
    bundle.Write(BundleFolder());
    // Errors of an earlier import in the same test must not make this one fail.
    m_errors = terminal::BundleErrors();
    const terminal::SymbolData data = terminal::ReadDataBundle(BundleFolder(), m_errors);
    // A bundle with errors stops here, before the database is touched, so the result of an earlier
    // import stays in place.
    if (!m_errors.Empty()) return false;
    std::string error;
    const bool written = terminal::WriteSymbolData(Database(), data, error);
    EXPECT_TRUE(written) << error;
    return written;
}

}  // namespace testing_support
