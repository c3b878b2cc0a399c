// The code order of records against a stable sort with the framework's
// case-insensitive compare: equal codes (letters folded) keep their order,
// shorter codes sort before longer ones they begin, bytes compare unsigned,
// and codes that agree beyond the sort's key bytes are still told apart.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "afx/CString.h"
#include "symbols/CodeOrder.h"
#include "symbols/IDText.h"

namespace {

// Records with the given codes, each named by its first position.
std::vector<SymbolInfo> Records(const std::vector<std::string>& codes) {
    std::vector<SymbolInfo> records(codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        SetSymbolCode(records[i], codes[i]);
        SetSymbolName(records[i], std::to_string(i));
    }
    return records;
}

// (code, name) of each record, in order.
std::vector<std::string> Described(const std::vector<SymbolInfo>& records) {
    std::vector<std::string> described;
    for (const SymbolInfo& record : records)
        described.push_back(std::string(symbols::RecordCode(record)) + "/" + std::string(SymbolName(record)));
    return described;
}

std::vector<std::string> SortedAsTheCompareSorts(std::vector<SymbolInfo> records) {
    std::stable_sort(records.begin(), records.end(), [](const SymbolInfo& a, const SymbolInfo& b) {
        return AfxCompareNoCase(symbols::RecordCode(a), symbols::RecordCode(b)) < 0;
    });
    return Described(records);
}

struct OrderCase {
    const char* name;
    std::vector<std::string> codes;
};

const std::string k16 = "ABCDEFGHIJKLMNOP";  // as long as the sort's key

const OrderCase kCases[] = {
    {"LettersFoldedEqualCodesKeepTheirOrder", {"b", "A", "a", "B", "A", "c", "C"}},
    {"ShorterCodesFirst", {"2330.TWO", "2330.TW", "2330", "233", "2330.TW", "23300"}},
    {"PunctuationAndDigitsByByte", {"_a", "^a", "[a", "Za", "za", "1a", ".a", "A.b", "a,b"}},
    {"BytesAboveAsciiSortLast",
     {"\xe5\x8f\xb0", "z", "\xc3\xa9", "A",
      "\xe5\x8f\xb0"
      "a",
      "\x7f"}},
    {"CodesAgreeingBeyondTheKey",
     {k16 + "b", k16 + "A", k16, k16 + "a", k16 + "B",
      "abcdefghijklmnop"
      "A",
      k16 + "ab", k16 + "a", k16.substr(0, 15)}},
    {"TheLongestCodes", {std::string(39, 'z'), std::string(39, 'Z'), std::string(38, 'z') + "a", std::string(39, 'a')}},
    {"OneRecord", {"x"}},
    {"NoRecords", {}},
};

class CodeOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(CodeOrderTest, IsTheStableSortOfTheFoldedCompare) {
    std::vector<SymbolInfo> records = Records(GetParam().codes);
    const std::vector<std::string> expected = SortedAsTheCompareSorts(records);
    symbols::StableSortByFoldedCode(records.data(), records.data() + records.size());
    EXPECT_EQ(Described(records), expected);
}

INSTANTIATE_TEST_SUITE_P(Codes, CodeOrderTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// Many codes of the library's shapes, with repeats in both cases.
TEST(CodeOrderManyTest, IsTheStableSortOfTheFoldedCompare) {
    std::vector<std::string> codes;
    for (int i = 0; i < 20000; ++i) {
        const int symbol = (i * 7919) % 5000;
        std::string code = std::to_string(100000 + symbol) + (symbol % 2 ? ".TWO" : ".TW");
        if (i % 3 == 0) std::transform(code.begin(), code.end(), code.begin(), [](char c) { return AfxFoldAscii(c); });
        if (i % 101 == 0) code = "TXO" + code + "P5800";
        codes.push_back(code);
    }
    std::vector<SymbolInfo> records = Records(codes);
    const std::vector<std::string> expected = SortedAsTheCompareSorts(records);
    symbols::StableSortByFoldedCode(records.data(), records.data() + records.size());
    EXPECT_EQ(Described(records), expected);
}

}  // namespace
