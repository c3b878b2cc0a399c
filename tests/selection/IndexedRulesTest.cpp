// The page's indexed duplicate rules give exactly the results of the literal
// scans, on random lists and runs over a small code alphabet (so that codes
// inside other codes, repeats and unknown codes are frequent).
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "selection/LiteralRules.h"
#include "terminal/SymbolCatalog.h"
#include "ui/selection/GroupListDlg.h"
#include "ui/selection/SymbolCodeIndex.h"

namespace {

class IndexedRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto catalog = std::make_shared<terminal::SymbolCatalog>();
        catalog->AddExchange({1, "TW", "Taiwan", true});
        for (const std::string& code : m_known) catalog->AddSymbol(1, code, "名 " + code);
        terminal::SetCurrentSymbolCatalog(std::move(catalog));
    }
    void TearDown() override { terminal::SetCurrentSymbolCatalog(nullptr); }

    std::string RandomRun(std::mt19937& random, int n) {
        std::string run;
        for (int i = 0; i < n; ++i) {
            const unsigned pick = random() % 10;
            if (pick == 0) run += ",";  // an empty piece
            run += pick == 1 ? "X" + std::to_string(random() % 5) : m_known[random() % m_known.size()];
            run += ',';
        }
        return run;
    }

    std::vector<std::string> m_known = {"1.TW", "11.TW", "111.TW", "21.TW", "2.TW", "12.TW", "A.TW", "AA.TW", "B1.TW"};
};

TEST_F(IndexedRulesTest, SplitAndFindMatchTheLiteralScans) {
    std::mt19937 random(1224);
    for (int round = 0; round < 300; ++round) {
        CSymbolList initial;
        CGroupListDlg page(nullptr, &initial);
        const std::string ids = RandomRun(random, static_cast<int>(random() % 12));
        page.m_SymbolList.AppendIDs(CString(std::string_view(ids).substr(0, ids.empty() ? 0 : ids.size() - 1)), FALSE, FALSE);
        const std::string run = RandomRun(random, static_cast<int>(random() % 15));
        CString strNew, strDuplicate;
        page.SplitNewAndDuplicate(CString(run), strNew, strDuplicate);
        std::string newCodes, duplicateCodes;
        literal::SplitNewAndDuplicate(page.m_SymbolList.GetIDText()->View(), run, newCodes, duplicateCodes);
        EXPECT_EQ(strNew.ToStdString(), newCodes) << ids << " + " << run;
        EXPECT_EQ(strDuplicate.ToStdString(), duplicateCodes) << ids << " + " << run;

        SymbolCodeIndex index;
        index.Build(page.m_SymbolList);
        for (const std::string& code : m_known) {
            EXPECT_EQ(index.Find(code), literal::FindEntry(page.m_SymbolList, code)) << code << " in " << ids;
        }
        EXPECT_EQ(index.Find("X1"), -1) << "an unknown code has no record";
    }
}

// Codes of every length a record holds, each with twins that differ from it
// in one byte only (at the start, at an 8-byte boundary, at the end), every
// one listed twice: the index answers each with its first entry and tells
// the twins apart; a code one byte longer or shorter is not found.
TEST_F(IndexedRulesTest, CodesOfEveryLengthAndTheirTwins) {
    std::vector<std::string> codes;
    for (std::size_t length = 1; length <= kMaxSymbolCodeBytes; ++length) {
        std::string code;
        for (std::size_t i = 0; i < length; ++i) code += static_cast<char>('A' + (i * 7 + length) % 26);
        codes.push_back(code);
        for (std::size_t at : {std::size_t{0}, std::size_t{7}, std::size_t{8}, length - 1}) {
            if (at >= length) continue;
            std::string twin = code;
            twin[at] = '9';
            codes.push_back(twin);
        }
    }
    auto catalog = std::make_shared<terminal::SymbolCatalog>();
    catalog->AddExchange({1, "TW", "Taiwan", true});
    for (const std::string& code : codes) catalog->AddSymbol(1, code, "名");
    terminal::SetCurrentSymbolCatalog(std::move(catalog));

    std::string ids;
    for (int copy = 0; copy < 2; ++copy) {
        for (const std::string& code : codes) ids += (ids.empty() ? "" : ",") + code;
    }
    CSymbolList list;
    list.AppendIDs(CString(ids), FALSE, FALSE);
    ASSERT_EQ(list.GetEntryCount(), static_cast<int>(2 * codes.size()));
    SymbolCodeIndex index;
    index.Build(list);
    for (const std::string& code : codes) {
        EXPECT_EQ(index.Find(code), literal::FindEntry(list, code)) << code;
        EXPECT_EQ(index.Find(code + "A"), -1) << code;
        EXPECT_EQ(index.Find(code.substr(0, code.size() - 1)), literal::FindEntry(list, code.substr(0, code.size() - 1))) << code;
    }
}

}  // namespace
