// The catalog's lookups by code: the batch lookup answers exactly as one
// lookup per code does, over more codes than it fetches ahead.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "terminal/SymbolCatalog.h"

namespace {

TEST(SymbolCatalogTest, BatchLookupAnswersAsSingleLookups) {
    terminal::SymbolCatalog catalog;
    for (int i = 0; i < 60; ++i) catalog.AppendSymbol(1, std::to_string(1000 + i) + ".TW", "name");
    catalog.AppendSymbol(1, "1005.TW", "second of its code");  // the first of a code wins
    catalog.IndexSymbols();
    std::vector<std::string> texts;
    for (int i = 0; i < 70; ++i) texts.push_back(std::to_string(1000 + (i * 7) % 75) + ".TW");  // some unknown
    texts.insert(texts.end(), {"", "1005.TW", "1005.tw", "1005", "1005.TW,1006.TW"});
    const std::vector<std::string_view> codes(texts.begin(), texts.end());
    const std::vector<long> found = catalog.FindCodeIndexes(codes);
    ASSERT_EQ(found.size(), codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(found[i], catalog.FindCodeIndex(codes[i])) << codes[i];
    EXPECT_EQ(catalog.FindCodeIndex("1005.TW"), 5);
    EXPECT_EQ(catalog.FindCodeIndex("1074.TW"), -1);
}

TEST(SymbolCatalogTest, BatchLookupInAnEmptyCatalogFindsNothing) {
    const terminal::SymbolCatalog catalog;
    EXPECT_EQ(catalog.FindCodeIndexes({"1000.TW", ""}), (std::vector<long>{-1, -1}));
    EXPECT_TRUE(catalog.FindCodeIndexes({}).empty());
}

}  // namespace
