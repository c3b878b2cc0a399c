// Test bundles: a temporary folder, a small two-set bundle written as rows
// that each test may change, and a fixture that imports it into a data
// folder the way "sheetport data import" does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "terminal/BundleErrors.h"
#include "terminal/KtSymbolListMgr.h"
#include "terminal/SymbolData.h"

namespace testing_support {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

// The rows of the five bundle files, as the tab-separated lines below the
// header. Small() is the bundle most tests start from:
//   TW  exchanges 1 TW (default), 2 TWO, 3 TF
//       symbols 2330.TW 台積電, 2303.TW 聯電, 2454.TW 聯發科, 2317.TW 鴻海,
//       23301.TW 台積電甲購01, 1101.TW 台泥, 6488.TWO 環球晶, TXF.TF 台指期
//       markets TSE 上市 (TSE24 半導體業, TSE01 水泥, TSE99 權值股),
//       OTC 上櫃 (OTC24 半導體業), FUT 期貨 (no groups)
//       lists L1 科技股 (subtitles and codes), L2 空清單 (empty), L3 期貨
//   CN  exchanges 1 SH (default), 2 SZ
//       symbols 600519.SH 贵州茅台, 601398.SH 工商银行, 000001.SH 上证指数,
//       000001.SZ 平安银行
//       markets SSE 上证 (SSE01 白酒, SSE02 银行), SZSE 深证 (SZSE01 银行)
//       lists C1 自选股
struct TestBundle {
    std::map<std::string, std::vector<std::string>> rows;  // file name -> lines

    static TestBundle Small();
    static const std::map<std::string, std::string>& Headers();

    std::vector<std::string>& operator[](const std::string& file) { return rows.at(file); }
    // Writes the five files (header line first) into folder, created when missing.
    void Write(const fs::path& folder) const;
};

std::string ReadFileBytes(const fs::path& path);
void WriteFileBytes(const fs::path& path, const std::string& bytes);

// Every row of every table of a symbol database, in a fixed order: two
// databases with equal dumps hold the same content.
std::string DumpDatabase(const fs::path& database);

// Runs sql on the database (created when missing); a failure fails the test.
void Execute(const fs::path& database, const std::string& sql);

// Everything an open library serves of its set (symbols, markets, groups
// and their members, the number of user lists), as one text.
std::string Served(CKtSymbolListMgr& mgr);

class BundleTest : public ::testing::Test {
protected:
    fs::path BundleFolder() const { return m_temp.Path() / "bundle"; }
    fs::path DataFolder() const { return m_temp.Path() / "data"; }
    fs::path Database() const { return DataFolder() / "symbols.db"; }

    // Writes the bundle, reads it back and imports it into DataFolder();
    // true when it had no error (the errors are left in m_errors).
    bool Import(const TestBundle& bundle);

    TempFolder m_temp;
    terminal::BundleErrors m_errors;
};

}  // namespace testing_support
