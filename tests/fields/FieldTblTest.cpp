/*
 * Checks that a field table loaded from an XML resource keeps its rows of name, RealID and Type in
 * order, and what remains after a failed load. Entries become Row tuples, so a whole table
 * compares in one step. The fixture tests load the product's table and compare it with a separate
 * scan of its source text; the others use small resources chosen by id, or an empty table.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "afx/ModuleState.h"
#include "fields/FieldTbl.h"
#include "resources/ProductModule.h"

extern const AfxResourceModule g_FieldsTestResources;

namespace {

using Row = std::tuple<std::string, int, int>;  // Name, RealID, Type

// The name goes through FieldTblEntryName because a Name of 32 bytes has no terminator and cannot
// be read as a C string.
Row RowOf(const FieldTblEntry& entry) { return {std::string(FieldTblEntryName(entry)), entry.RealID, entry.Type}; }

std::vector<Row> RowsOf(const CFieldTbl& table) {
    std::vector<Row> rows;
    for (int i = 0; i < table.GetCount(); ++i) rows.push_back(RowOf(*table.GetEntry(i)));
    return rows;
}

// The Field elements of the source text, read by a plain scan rather than
// the XML layer, to check the compiled-in table against.
std::vector<Row> FieldsInSourceText() {
    std::ifstream file(SHEETPORT_FIELDTABLE_SOURCE, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const std::string source = text.str();
    // Returns the single-quoted value of the next such attribute and leaves pos on its closing
    // quote. Searches only move forward, so attributes must be asked for in the order they are
    // written: from <Field Name='ID' RealID='1' Type='0' the three calls give ID, 1 and 0.
    const auto valueAfter = [&](size_t& pos, const std::string& attribute) {
        const size_t start = source.find(attribute + "='", pos) + attribute.size() + 2;
        pos = source.find('\'', start);
        return source.substr(start, pos - start);
    };
    std::vector<Row> rows;
    for (size_t pos = source.find("<Field "); pos != std::string::npos; pos = source.find("<Field ", pos)) {
        // Name and RealID are read in statements of their own because the order in which function
        // arguments are evaluated is unspecified, and each call moves pos.
        const std::string name = valueAfter(pos, "Name");
        const int realId = std::stoi(valueAfter(pos, "RealID"));
        rows.emplace_back(name, realId, std::stoi(valueAfter(pos, "Type")));
    }
    return rows;
}

class ProductFieldTable : public ::testing::Test {
protected:
    // The state switch lasts until SetUp returns, and Load without arguments needs it to find the
    // resource. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        ASSERT_EQ(m_table.Load(), 1);
    }
    CFieldTbl m_table;
};

}  // namespace

TEST_F(ProductFieldTable, HoldsEveryFieldInResourceOrder) {
    // Fatal on a mismatch, since the slice of five rows and back() below need a filled table.
    ASSERT_EQ(m_table.GetCount(), 315);
    const std::vector<Row> rows = RowsOf(m_table);
    const std::vector<Row> firstFive(rows.begin(), rows.begin() + 5);
    EXPECT_EQ(firstFive,
              (std::vector<Row>{{"ID", 1, 0}, {"Name", 2, 0}, {"TradingDate", 3, 0}, {"PreClose", 6, 1}, {"Open", 7, 1}}));
    EXPECT_EQ(rows.back(), Row("DLendingSellValue", 976, 1));

    const std::vector<Row> source = FieldsInSourceText();
    // An unreadable file scans as zero rows; stopping here names the path instead of printing a
    // difference of 315 rows.
    ASSERT_EQ(source.size(), 315u) << "cannot read " SHEETPORT_FIELDTABLE_SOURCE;
    EXPECT_EQ(rows, source);
}

// Neither RealID nor name is a unique key: 254 occurs twice under one name with different types,
// and 153 under two names. Loading must not merge such rows.
TEST_F(ProductFieldTable, KeepsRepeatedIdsAndNames) {
    std::vector<Row> remainDate, netSales;
    for (const Row& row : RowsOf(m_table)) {
        if (std::get<0>(row) == "WRemainDate") remainDate.push_back(row);
        if (std::get<1>(row) == 153) netSales.push_back(row);
    }
    EXPECT_EQ(remainDate, (std::vector<Row>{{"WRemainDate", 254, 0}, {"WRemainDate", 254, 1}}));
    EXPECT_EQ(netSales, (std::vector<Row>{{"NetSales", 153, 1}, {"MonthlyNetSales", 153, 0}}));
}

// Ids are not in ascending order: the table starts 1, 2, 3, 6, 7, yet 5 is present further on. A
// lookup must not stop at the first larger id.
TEST_F(ProductFieldTable, HasRealID) {
    for (int id : {1, 153, 142, 254, 976, 5, 151}) EXPECT_EQ(m_table.HasRealID(id), 1) << id;
    for (int id : {4, 12, 0, -1, 977, 152000}) EXPECT_EQ(m_table.HasRealID(id), 0) << id;
}

TEST(FieldTable, EmptyTableHasNoIds) {
    CFieldTbl table;
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(table.GetEntry(0), nullptr);
    for (int id : {0, 1, 153, -1}) EXPECT_EQ(table.HasRealID(id), 0) << id;
}

TEST(FieldTable, LoadNeedsTheProductModuleState) {
    CFieldTbl table;
    EXPECT_EQ(table.Load(), 0);  // the process's own state has no resources
    EXPECT_EQ(table.GetCount(), 0);
}

TEST(FieldTable, NamesAreCutToTheField) {
    CFieldTbl table;
    ASSERT_EQ(table.Load(&g_FieldsTestResources, 1), 1);
    ASSERT_EQ(table.GetCount(), 4);

    // Exactly 32 bytes fill the field with no terminator.
    const FieldTblEntry& exact = *table.GetEntry(0);
    EXPECT_EQ(std::memcmp(exact.Name, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 32), 0);
    EXPECT_EQ(RowOf(exact), Row("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 7, 1));
    // A longer name keeps its first 32 bytes.
    EXPECT_EQ(RowOf(*table.GetEntry(1)), Row("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", -3, 0));
    // A character that would straddle the end is left out; the rest stays zero.
    const FieldTblEntry& cut = *table.GetEntry(2);
    EXPECT_EQ(RowOf(cut), Row("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", 153, 0));
    EXPECT_EQ(cut.Name[31], '\0');
    // Entities are resolved; white space around a number is allowed.
    EXPECT_EQ(RowOf(*table.GetEntry(3)), Row("A&B", 153, 1));
    // "A&B" takes 3 bytes, so the other 29 of the 32 must be zero.
    const char zeros[32 - 3] = {};
    EXPECT_EQ(std::memcmp(table.GetEntry(3)->Name + 3, zeros, sizeof zeros), 0);
}

TEST(FieldTable, BrokenResourcesFailKeepingCompleteEntries) {
    struct Case {
        const char* what;
        HINSTANCE hInstance;
        WORD id;
        std::vector<Row> kept;
    } const cases[] = {
        {"no Field element", &g_FieldsTestResources, 2, {}},
        {"missing Type", &g_FieldsTestResources, 3, {{"ID", 1, 0}}},
        {"RealID not a number", &g_FieldsTestResources, 4, {{"ID", 1, 0}}},
        {"not well-formed", &g_FieldsTestResources, 5, {}},
        {"root is not Item", &g_FieldsTestResources, 6, {}},
        {"missing Name", &g_FieldsTestResources, 7, {}},
        {"RealID beyond 32 bits", &g_FieldsTestResources, 8, {{"ID", 1, 0}, {"Name", 2, 0}}},
        {"only under another type", &g_FieldsTestResources, 9, {}},
        {"no such resource", &g_FieldsTestResources, 99, {}},
        {"null module", nullptr, 1, {}},
    };
    for (const Case& c : cases) {
        // A new table for each case, so that kept rows can only come from this load.
        CFieldTbl table;
        EXPECT_EQ(table.Load(c.hInstance, c.id), 0) << c.what;
        EXPECT_EQ(RowsOf(table), c.kept) << c.what;
        // Entries left out after the failure are not counted as present.
        EXPECT_EQ(table.HasRealID(0), 0) << c.what;
        EXPECT_EQ(table.HasRealID(47), 0) << c.what;
    }
}

// A failed reload still drops the old rows: resource 1 supplied id 7, and after resource 4 breaks
// off only its own first row is left.
TEST(FieldTable, ReloadReplacesTheEntries) {
    CFieldTbl table;
    ASSERT_EQ(table.Load(&g_FieldsTestResources, 1), 1);
    EXPECT_EQ(table.HasRealID(7), 1);
    EXPECT_EQ(table.Load(&g_FieldsTestResources, 4), 0);
    EXPECT_EQ(RowsOf(table), (std::vector<Row>{{"ID", 1, 0}}));
    EXPECT_EQ(table.HasRealID(7), 0);
}
