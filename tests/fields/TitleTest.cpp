/*
 * Checks how a title set turns its value text into fields, and how copying, clearing and bad
 * requests affect it. Commas separate fields; within a field, semicolons separate the id and up to
 * two parameters, and -1 stands for a part not given. The set keeps the raw text beside the parsed
 * fields, so tests check both, and the copy tests follow the manager pointer as well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fields/Title.h"
#include "terminal/KtTitleMgr.h"

namespace {

using Fields = std::vector<std::vector<int>>;  // {nFieldID, nParam1, nParam2} per field

// Reads through the base class, so it serves every kind of set, and also checks that each index
// below GetCount is accepted.
Fields FieldsOf(const CKtTitle& title) {
    Fields fields;
    for (int i = 0; i < title.GetCount(); ++i) {
        KtTitleField field;
        EXPECT_EQ(title.GetTitleField(i, &field), 1);
        fields.push_back({field.nFieldID, field.nParam1, field.nParam2});
    }
    return fields;
}

// Reads the protected state the set keeps besides its fields.
class CTitleProbe : public CTitle {
public:
    using CTitle::CTitle;
    const CString& Value() const { return m_strValue; }
    void SetName(const char* pszName) { m_strName = pszName; }
};

// Another kind of set of the title library, to copy from.
class COtherTitle : public CKtTitle {
public:
    int GetFieldName(int, char*) override { return 0; }
    // Stores a fixed field whatever the text says. A copy holding {9, 8, 7} must therefore have
    // taken the fields themselves, not parsed the text again.
    int ParseTitleField(const CString& strValue) override {
        m_strValue = strValue;
        m_arrFields.RemoveAll();
        m_arrFields.Add(KtTitleField{9, 8, 7});
        return 1;
    }
};

// Distinct title manager addresses; the sets only store and compare them.
alignas(CKtTitleMgr) unsigned char g_managerA[sizeof(CKtTitleMgr)];
alignas(CKtTitleMgr) unsigned char g_managerB[sizeof(CKtTitleMgr)];
// No manager is ever constructed in this storage, so the pointer must not be dereferenced.
CKtTitleMgr* ManagerA() { return reinterpret_cast<CKtTitleMgr*>(g_managerA); }
CKtTitleMgr* ManagerB() { return reinterpret_cast<CKtTitleMgr*>(g_managerB); }

}  // namespace

// Empty parts are skipped and do not hold a position: "3;;4" gives 4 as the first parameter, and
// ";;5" gives 5 as the id. A field of semicolons alone still counts, with id -1, while an empty
// one between commas does not. Numbers stop at the first character that does not fit, so "12abc"
// is 12 and "x" is 0, and values beyond int are clamped to its limits.
TEST(Title, ValueTextBecomesFields) {
    struct Case {
        const char* text;
        Fields expected;
    } const cases[] = {
        {"1,2,47", {{1, -1, -1}, {2, -1, -1}, {47, -1, -1}}},
        {"1;5;6,2", {{1, 5, 6}, {2, -1, -1}}},
        {"1;2;3;4", {{1, 2, 3}}},
        {"", {}},
        {",,", {}},
        {",,1,,2,", {{1, -1, -1}, {2, -1, -1}}},
        {" 7", {{7, -1, -1}}},
        {"x", {{0, -1, -1}}},
        {";", {{-1, -1, -1}}},
        {";;", {{-1, -1, -1}}},
        {";;5", {{5, -1, -1}}},
        {"3;;4", {{3, 4, -1}}},
        {"12abc;-4x;+8", {{12, -4, 8}}},
        {"\t\n 6 ,7 ", {{6, -1, -1}, {7, -1, -1}}},
        {"- 5,+-3", {{0, -1, -1}, {0, -1, -1}}},
        {"2147483647,-2147483648", {{2147483647, -1, -1}, {-2147483647 - 1, -1, -1}}},
        {"99999999999,-99999999999", {{2147483647, -1, -1}, {-2147483647 - 1, -1, -1}}},
        {"6501,6502,6573", {{6501, -1, -1}, {6502, -1, -1}, {6573, -1, -1}}},
    };
    for (const Case& c : cases) {
        CTitleProbe title(nullptr);
        // Parsing reports 1 even for empty or non-numeric text.
        EXPECT_EQ(title.ParseTitleField(c.text), 1) << '"' << c.text << '"';
        EXPECT_EQ(FieldsOf(title), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(title.Value(), c.text);
    }
}

TEST(Title, ChangeTitleFieldReplacesTheFields) {
    CTitleProbe title(nullptr);
    CKtTitle& base = title;
    base.ChangeTitleField("1;5;6,2");
    base.ChangeTitleField("47");
    EXPECT_EQ(FieldsOf(base), (Fields{{47, -1, -1}}));
    EXPECT_EQ(title.Value(), "47");

    // The set's own value text applied again gives the same fields.
    title.ParseTitleField(title.Value());
    // The argument was a reference to the set's own m_strValue, so parsing must not clear that
    // member before it has read the text.
    EXPECT_EQ(FieldsOf(base), (Fields{{47, -1, -1}}));
    EXPECT_EQ(title.Value(), "47");
}

// After clearing, text and fields disagree until another text is applied.
TEST(Title, ClearFieldsKeepsTheValueText) {
    CTitleProbe title(nullptr);
    title.ChangeTitleField("1,2");
    title.ClearFields();
    EXPECT_EQ(title.GetCount(), 0);
    EXPECT_EQ(title.Value(), "1,2");
}

// With two fields, index 2 is the first one past the end; a null target is refused even for the
// valid index 0.
TEST(Title, GetTitleFieldRefusesBadRequests) {
    CTitle title(nullptr);
    title.ChangeTitleField("1,2");
    KtTitleField field;
    EXPECT_EQ(title.GetTitleField(2, &field), 0);
    EXPECT_EQ(title.GetTitleField(-1, &field), 0);
    EXPECT_EQ(title.GetTitleField(0, nullptr), 0);
    EXPECT_EQ(field.nFieldID, -1);  // left untouched
}

TEST(Title, GetFieldNameWithoutManagerIsZero) {
    CTitle title(nullptr);
    char szName[32] = {};
    EXPECT_EQ(title.GetFieldName(1, szName), 0);
    EXPECT_EQ(szName[0], '\0');
}

// The target starts with more fields than the source and another manager, so anything left over
// from before the copy would show.
TEST(Title, CopyTakesContentAndManager) {
    CTitleProbe source(ManagerB());
    source.ChangeTitleField("1;5;6,2");
    source.SetName("quote");
    CTitleProbe target(ManagerA());
    target.ChangeTitleField("3,4,5");

    CKtTitle& base = target;
    base.Copy(&source);
    EXPECT_EQ(FieldsOf(target), (Fields{{1, 5, 6}, {2, -1, -1}}));
    EXPECT_EQ(target.Value(), "1;5;6,2");
    EXPECT_EQ(target.GetName(), "quote");
    EXPECT_EQ(target.GetTitleMgr(), ManagerB());

    // The copy is independent of its source.
    source.ChangeTitleField("9");
    EXPECT_EQ(FieldsOf(target), (Fields{{1, 5, 6}, {2, -1, -1}}));

    // A set bound to no manager unbinds the copy.
    CTitle unbound(nullptr);
    target.Copy(&unbound);
    EXPECT_EQ(target.GetCount(), 0);
    EXPECT_EQ(target.GetTitleMgr(), nullptr);
}

// The source is not a CTitle and has no manager to hand over, so only fields and text change.
TEST(Title, CopyFromAnotherKindOfSetKeepsTheManager) {
    COtherTitle other;
    other.ChangeTitleField("anything");
    CTitleProbe target(ManagerA());
    target.Copy(&other);
    EXPECT_EQ(FieldsOf(target), (Fields{{9, 8, 7}}));
    EXPECT_EQ(target.Value(), "anything");
    EXPECT_EQ(target.GetTitleMgr(), ManagerA());
}

// A copy that emptied the target before reading the source would lose everything when both are the
// same set.
TEST(Title, CopyFromNothingOrItselfChangesNothing) {
    CTitleProbe title(ManagerA());
    title.ChangeTitleField("1,2");
    title.Copy(nullptr);
    title.Copy(&title);
    EXPECT_EQ(FieldsOf(title), (Fields{{1, -1, -1}, {2, -1, -1}}));
    EXPECT_EQ(title.Value(), "1,2");
    EXPECT_EQ(title.GetTitleMgr(), ManagerA());
}
