/*
 * Checks the catalogue of field groups and field names that CKtTitleMgr loads in Init and answers
 * from afterwards. Most tests set a resource language, call Init and read the groups, their fields
 * and the names back through Read and NameOf, then compare them between languages, with the field
 * table or with the product's captions. The tests of the text format put a FakeCatalogue in place
 * before Init, which swaps the resource handle of the terminal module. Language and handle are
 * shared state that outlives a test, so the fixture and the FakeCatalogue destructor put them
 * back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "afx/ModuleState.h"
#include "afx/Resources.h"
#include "resources/ProductModule.h"
#include "strings/FieldTableIds.h"
#include "terminal/KtTitleMgr.h"
#include "terminal/TerminalModule.h"

namespace {

constexpr LANGID kLanguages[] = {LANG_TRADITIONAL_CHINESE, LANG_SIMPLIFIED_CHINESE};

// The catalogue as the quote field page reads it.
struct Snapshot {
    // Runs parallel to groupNames: the same index in both means the same group.
    std::vector<UINT> groupIds;
    std::vector<std::string> groupNames;
    std::map<UINT, std::vector<UINT>> fields;  // group id -> field ids in order
};

// Copies the array into a vector, which the expectations can compare with == and print on failure.
std::vector<UINT> ToVector(const CUIntArray& array) {
    std::vector<UINT> out;
    for (INT_PTR i = 0; i < array.GetSize(); ++i) out.push_back(array[i]);
    return out;
}

// Reads the ids and names of the groups first, then asks for the fields of each group by its id.
// The loop stops at the shorter array, so a mismatch in size is reported as a failure without
// reading past an end.
Snapshot Read(CKtTitleMgr& mgr) {
    Snapshot snapshot;
    CUIntArray ids;
    CStringArray names;
    mgr.GetFieldGroupNames(&ids, &names);
    EXPECT_EQ(ids.GetSize(), names.GetSize());
    for (INT_PTR i = 0; i < ids.GetSize() && i < names.GetSize(); ++i) {
        snapshot.groupIds.push_back(ids[i]);
        snapshot.groupNames.emplace_back(static_cast<const char*>(names[i]));
        // Has to be a new array for each group, because GetFieldGroupContent appends to what it is
        // given.
        CUIntArray fields;
        EXPECT_TRUE(mgr.GetFieldGroupContent(static_cast<int>(ids[i]), &fields));
        snapshot.fields[ids[i]] = ToVector(fields);
    }
    return snapshot;
}

std::string NameOf(CKtTitleMgr& mgr, int field) {
    char buffer[32] = {};
    return mgr.GetFieldName(field, buffer) ? std::string(buffer) : std::string("<none>");
}

// Runs a test in a resource language and restores the process's choice.
class TitleMgrTest : public ::testing::Test {
protected:
    void TearDown() override { AfxSetResourceLanguage(m_savedLanguage); }
    // Initialised when the fixture is built, before the test body can change the language.
    // GoogleTest builds a new fixture for each test.
    LANGID m_savedLanguage = AfxGetResourceLanguage();
};

// Points the terminal library's resource loads at a catalogue text of the
// test's own, as a satellite resource module would, for the object's lifetime.
class FakeCatalogue {
public:
    // With present false the module counts 0 entries, so a lookup finds no catalogue although the
    // text is there.
    explicit FakeCatalogue(std::string text, bool present = true) : m_text(std::move(text)) {
        // The entry points into m_text and the module points at the entry, so the text must be in
        // its final place before this and must not change afterwards.
        m_entry = {
            "TEXTFILE",   0, "FIELDCATALOG", 0, LANG_TRADITIONAL_CHINESE, reinterpret_cast<const unsigned char*>(m_text.data()),
            m_text.size()};
        m_module = {"fake-catalogue", &m_entry, present ? 1u : 0u, nullptr, 0};
        // Switches to the state of the terminal module until the end of the constructor. Without
        // it the handle saved and replaced below would be that of whichever module state is
        // current in the test.
        AFX_MANAGE_STATE(TerminalModuleState());
        m_hSaved = AfxGetResourceHandle();
        AfxSetResourceHandle(&m_module);
    }
    // Puts back the handle found at construction. Two of these objects must therefore be destroyed
    // in the reverse order of their creation, or the later one would restore a handle to a module
    // that is gone.
    ~FakeCatalogue() {
        AFX_MANAGE_STATE(TerminalModuleState());
        AfxSetResourceHandle(m_hSaved);
    }
    // A copy would hold pointers into the text and entry of the object it was copied from.
    FakeCatalogue(const FakeCatalogue&) = delete;
    FakeCatalogue& operator=(const FakeCatalogue&) = delete;

private:
    std::string m_text;
    AfxResourceEntry m_entry{};
    AfxResourceModule m_module{};
    HINSTANCE m_hSaved = nullptr;
};

}  // namespace

TEST_F(TitleMgrTest, InitLoadsTheCatalogueOfTheResourceLanguage) {
    const struct {
        LANGID lang;
        const char* firstGroup;
        const char* field1;
        const char* field48;
    } cases[] = {{LANG_TRADITIONAL_CHINESE, "基本資料", "商品代碼", "成交價"},
                 {LANG_SIMPLIFIED_CHINESE, "基本资料", "商品代码", "成交价"}};
    std::vector<Snapshot> snapshots;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        // Set before Init, which chooses the catalogue text by the language in force at that
        // moment.
        AfxSetResourceLanguage(c.lang);
        CKtTitleMgr mgr;
        ASSERT_EQ(mgr.Init(), 1);
        snapshots.push_back(Read(mgr));
        ASSERT_GE(snapshots.back().groupNames.size(), 10u);
        EXPECT_EQ(snapshots.back().groupNames.front(), c.firstGroup);
        EXPECT_EQ(NameOf(mgr, 1), c.field1);
        EXPECT_EQ(NameOf(mgr, 48), c.field48);
    }
    // Only the words differ between the languages: groups and fields are the same, in the same order.
    EXPECT_EQ(snapshots[0].groupIds, snapshots[1].groupIds);
    EXPECT_EQ(snapshots[0].fields, snapshots[1].fields);
    EXPECT_NE(snapshots[0].groupNames, snapshots[1].groupNames);
}

TEST_F(TitleMgrTest, EveryFieldOfTheFieldTableIsInExactlyOneGroup) {
    const std::set<unsigned> tableIds = testdata::FieldTableRealIds();
    ASSERT_FALSE(tableIds.empty()) << "field table source not found";
    for (LANGID lang : kLanguages) {
        SCOPED_TRACE(lang);
        AfxSetResourceLanguage(lang);
        CKtTitleMgr mgr;
        ASSERT_EQ(mgr.Init(), 1);
        std::map<UINT, int> groupsOf;
        for (const auto& [group, fields] : Read(mgr).fields) {
            // A field not seen before starts at 0, so the final number is how many groups list the
            // field.
            for (UINT field : fields) ++groupsOf[field];
        }
        // Indexing gives 0 for a field that no group lists, which then fails the comparison with
        // 1.
        for (unsigned id : tableIds) EXPECT_EQ(groupsOf[id], 1) << "field " << id;
        // Catalogue fields that the table lacks, which the quote field page filters out.
        for (UINT id : {4u, 12u, 44u, 45u, 46u, 53u}) {
            EXPECT_EQ(tableIds.count(id), 0u);
            EXPECT_EQ(groupsOf[id], 1) << "field " << id;
        }
        size_t beyondTable = 0;
        for (const auto& entry : groupsOf) {
            EXPECT_EQ(entry.second, 1) << "field " << entry.first;
            beyondTable += tableIds.count(entry.first) == 0 ? 1 : 0;
        }
        // The six fields checked above are beyond the table, and the catalogue must have at least
        // one more.
        EXPECT_GT(beyondTable, 6u);
    }
}

// The product's string table names the groups 5000 + group id and the fields
// 6000 + field id; worksheet captions and the field page must agree.
TEST_F(TitleMgrTest, NamesAgreeWithTheProductCaptions) {
    // Must come before the handle is read, so that hProduct is the module holding the product's
    // string table. The manager finds its own catalogue without it.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    const HINSTANCE hProduct = AfxGetResourceHandle();
    for (LANGID lang : kLanguages) {
        SCOPED_TRACE(lang);
        AfxSetResourceLanguage(lang);
        CKtTitleMgr mgr;
        ASSERT_EQ(mgr.Init(), 1);
        const Snapshot snapshot = Read(mgr);
        // Declared outside the loop over the groups, so a name must be unique across the whole
        // catalogue in one language, not just within its group.
        std::set<std::string> names;
        for (size_t i = 0; i < snapshot.groupIds.size(); ++i) {
            EXPECT_EQ(AfxFindStringEx(hProduct, 5000 + snapshot.groupIds[i], lang), snapshot.groupNames[i]);
            for (UINT field : snapshot.fields.at(snapshot.groupIds[i])) {
                const std::string name = NameOf(mgr, static_cast<int>(field));
                // For example, field 48 must have the same text as string 6048.
                EXPECT_EQ(AfxFindStringEx(hProduct, 6000 + field, lang), name) << "field " << field;
                EXPECT_TRUE(names.insert(name).second) << "field " << field << " repeats the name " << name;
            }
        }
    }
}

// The buffer is twice the permitted size and filled with 0x7F. A length under 32 puts the
// terminator within the first half, and the second half must still hold the filling.
TEST_F(TitleMgrTest, GetFieldNameWritesAtMost32Bytes) {
    CKtTitleMgr mgr;
    ASSERT_EQ(mgr.Init(), 1);
    for (const auto& [group, fields] : Read(mgr).fields) {
        for (UINT field : fields) {
            char buffer[64];
            std::memset(buffer, 0x7F, sizeof buffer);
            ASSERT_EQ(mgr.GetFieldName(static_cast<int>(field), buffer), 1) << "field " << field;
            EXPECT_LT(std::strlen(buffer), 32u) << "field " << field;
            EXPECT_GT(std::strlen(buffer), 0u) << "field " << field;
            EXPECT_EQ(std::string(buffer + 32, 32), std::string(32, '\x7F')) << "field " << field;
        }
    }
    // A refused field must leave the caller's buffer as it was, not empty it.
    for (int unknown : {0, -1, 6501, 999999}) {
        char buffer[32] = "untouched";
        EXPECT_EQ(mgr.GetFieldName(unknown, buffer), 0) << unknown;
        EXPECT_STREQ(buffer, "untouched");
    }
    EXPECT_EQ(mgr.GetFieldName(1, nullptr), 0);
}

TEST_F(TitleMgrTest, GroupQueriesAppendOrRefuse) {
    CKtTitleMgr mgr;
    ASSERT_EQ(mgr.Init(), 1);
    const Snapshot snapshot = Read(mgr);
    const UINT first = snapshot.groupIds.front();
    CUIntArray fields;
    // An entry already in the array must stay in front of the fields that the call adds.
    fields.Add(777);
    EXPECT_EQ(mgr.GetFieldGroupContent(static_cast<int>(first), &fields), 1);
    std::vector<UINT> expected = {777};
    expected.insert(expected.end(), snapshot.fields.at(first).begin(), snapshot.fields.at(first).end());
    EXPECT_EQ(ToVector(fields), expected);
    // An unknown group adds nothing, which the comparison after the loop confirms for the three
    // calls together.
    for (int unknown : {0, -1, 99999}) {
        EXPECT_EQ(mgr.GetFieldGroupContent(unknown, &fields), 0);
    }
    EXPECT_EQ(ToVector(fields), expected);
    EXPECT_EQ(mgr.GetFieldGroupContent(static_cast<int>(first), nullptr), 0);
    // The group arrays are filled afresh, never appended to.
    CUIntArray ids;
    CStringArray names;
    ids.Add(1);
    names.Add(CString("stale"));
    mgr.GetFieldGroupNames(&ids, &names);
    EXPECT_EQ(ToVector(ids), snapshot.groupIds);
    EXPECT_EQ(names.GetSize(), static_cast<INT_PTR>(snapshot.groupNames.size()));
}

// Without a catalogue the queries still have to be callable: the arrays stay empty and the name
// lookup returns 0.
TEST_F(TitleMgrTest, AnswersNothingBeforeInit) {
    CKtTitleMgr mgr;
    CUIntArray ids;
    CStringArray names;
    mgr.GetFieldGroupNames(&ids, &names);
    EXPECT_EQ(ids.GetSize(), 0);
    EXPECT_EQ(names.GetSize(), 0);
    CUIntArray fields;
    EXPECT_EQ(mgr.GetFieldGroupContent(1, &fields), 0);
    EXPECT_EQ(fields.GetSize(), 0);
    char buffer[32] = "";
    EXPECT_EQ(mgr.GetFieldName(1, buffer), 0);
}

// A GROUP line opens a group, and the lines of id, tab and name after it belong to that group. One
// bad line refuses the whole text. The expected result of Init serves for the lookup of field 1
// too, so an accepted text here must contain field 1.
TEST_F(TitleMgrTest, MalformedCataloguesAreRefused) {
    const struct {
        const char* what;
        std::string text;
        int result;
    } cases[] = {
        {"well formed", "# comment\n\nGROUP\t7\tG\n1\tA\n2\tB\nGROUP\t9\tH\n3\tC\n", 1},
        {"CRLF lines and an empty group", "GROUP\t7\tG\r\n1\tA\r\nGROUP\t8\tE\r\n", 1},
        {"field before any group", "1\tA\nGROUP\t7\tG\n", 0},
        {"field in two groups", "GROUP\t7\tG\n1\tA\nGROUP\t8\tH\n1\tA\n", 0},
        {"group listed twice", "GROUP\t7\tG\n1\tA\nGROUP\t7\tH\n2\tB\n", 0},
        {"field id 0", "GROUP\t7\tG\n0\tA\n", 0},
        {"negative field id", "GROUP\t7\tG\n-1\tA\n", 0},
        {"id with trailing text", "GROUP\t7\tG\n12x\tA\n", 0},
        {"id beyond int", "GROUP\t7\tG\n99999999999\tA\n", 0},
        {"no tab", "GROUP\t7\tG\n1 A\n", 0},
        {"field without a name", "GROUP\t7\tG\n1\t\n", 0},
        {"group without a name", "GROUP\t7\n1\tA\n", 0},
        {"lower-case keyword", "group\t7\tG\n1\tA\n", 0},
        {"only comments", "# nothing\n\n", 0},
        {"empty", "", 0},
    };
    for (const auto& c : cases) {
        FakeCatalogue fake(c.text);
        CKtTitleMgr mgr;
        EXPECT_EQ(mgr.Init(), c.result) << c.what;
        char buffer[32] = "";
        // A new manager must keep nothing of a refused text. In the case of a field in two groups,
        // field 1 is listed correctly once before the bad line, and its name must still not be
        // found.
        EXPECT_EQ(mgr.GetFieldName(1, buffer), c.result) << c.what;
    }
    // The text is well formed, so the refusal comes from the resource not being found.
    FakeCatalogue missing("GROUP\t7\tG\n1\tA\n", false);
    CKtTitleMgr mgr;
    EXPECT_EQ(mgr.Init(), 0);
}

TEST_F(TitleMgrTest, FailedInitKeepsTheLoadedCatalogue) {
    CKtTitleMgr mgr;
    {
        // The text is freed at the end of this block, so the names read further down must come
        // from what the manager keeps itself.
        FakeCatalogue fake("GROUP\t7\tG\n1\tA\n");
        ASSERT_EQ(mgr.Init(), 1);
    }
    // Field 1 stands twice in the same group, which is refused just as it is across two groups.
    FakeCatalogue broken("GROUP\t7\tG\n1\tA\n1\tB\n");
    EXPECT_EQ(mgr.Init(), 0);
    EXPECT_EQ(NameOf(mgr, 1), "A");
    EXPECT_EQ(Read(mgr).groupIds, std::vector<UINT>{7});
}

// Names longer than 31 bytes do not make Init fail; they are shortened to leave room for the
// terminator in 32 bytes. Field 1 fits exactly, and field 2 loses its one extra letter.
TEST_F(TitleMgrTest, LongNamesAreCutAtACharacterBoundary) {
    const std::string ascii31(31, 'a');
    const std::string hans11 = "一二三四五六七八九十百";    // 33 bytes
    const std::string mixed = std::string(30, 'b') + "中";  // the character would end past byte 31
    FakeCatalogue fake("GROUP\t1\tG\n1\t" + ascii31 + "\n2\t" + ascii31 + "z\n3\t" + hans11 + "\n4\t" + mixed + "\n");
    CKtTitleMgr mgr;
    ASSERT_EQ(mgr.Init(), 1);
    EXPECT_EQ(NameOf(mgr, 1), ascii31);
    EXPECT_EQ(NameOf(mgr, 2), ascii31);
    // Ten characters of three bytes take 30 bytes. The eleventh would end at byte 33, so it is
    // dropped whole and one byte stays unused.
    EXPECT_EQ(NameOf(mgr, 3), "一二三四五六七八九十");
    EXPECT_EQ(NameOf(mgr, 4), std::string(30, 'b'));
}
