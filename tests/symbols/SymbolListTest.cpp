// The named list: its id and name, copying and resetting.
#include <algorithm>

#include "SymbolListFixture.h"
#include "terminal/FixedText.h"

namespace {

// Looks at the whole buffer, not just the first terminator, so old text left behind an early zero
// byte is noticed.
bool AllZero(const char* field, std::size_t size) {
    return std::all_of(field, field + size, [](char c) { return c == 0; });
}

}  // namespace

class NamedListTest : public SymbolListTest {
protected:
    // The base SetUp has to run first, because the load in Start needs the installed catalog.
    // Start then clears the call log, so each test begins with a loaded source and no counted
    // calls.
    void SetUp() override {
        SymbolListTest::SetUp();
        CopyFixedText(source.m_szID, "L01");
        CopyFixedText(source.m_szName, "我的清單");
        Start(source, "A,Tech:,B");
    }
    CSymbolList source;
};

TEST_F(NamedListTest, NewListHasEmptyTexts) {
    CSymbolList list;
    EXPECT_TRUE(AllZero(list.m_szID, sizeof(list.m_szID)));
    EXPECT_TRUE(AllZero(list.m_szName, sizeof(list.m_szName)));
    EXPECT_EQ(list.GetListName(), "");
    EXPECT_EQ(source.GetListName(), "我的清單");
}

TEST_F(NamedListTest, CopyOfALoadedListNeedsNoDatabaseCall) {
    CSymbolList copy;
    // The target starts with content of its own, which the copy must replace and not extend.
    Start(copy, "Z");
    EXPECT_EQ(copy.CopyFrom(source), TRUE);
    EXPECT_STREQ(copy.m_szID, "L01");
    EXPECT_EQ(copy.GetListName(), "我的清單");
    EXPECT_EQ(IDText(copy), "A,Tech:,B");
    EXPECT_EQ(IDs(copy), "A,Tech:,B");
    EXPECT_EQ(RecordCodes(copy), "A,:,B");
    EXPECT_EQ(Calls(), 0);

    // The copy owns its records: changing the source leaves it alone.
    source.RemoveAt(0);
    source.SwapAt(0, 1);
    EXPECT_EQ(RecordCodes(copy), "A,:,B");
    EXPECT_NE(copy.FindRecord("A", FALSE), source.FindRecord("A", FALSE));
}

// Copying an unloaded list copies that state and asks for nothing. The first read of the copy then
// loads it, and the later reads use those records.
TEST_F(NamedListTest, CopyOfAnUnloadedListLoadsWhenAsked) {
    source.ClearRecords();
    CSymbolList copy;
    EXPECT_EQ(copy.CopyFrom(source), TRUE);
    EXPECT_EQ(Calls(), 0);
    EXPECT_EQ(copy.GetEntryCount(), 3);
    EXPECT_EQ(RecordCodes(copy), "A,:,B");
    EXPECT_EQ(Calls(), 1);
}

// The target was built without auto-loading. It can only report 3 entries because the copy also
// took TRUE from the source; with its old flag the count would be 0.
TEST_F(NamedListTest, CopyTakesTheAutoLoadFlag) {
    source.ClearRecords();
    CIDList manual(FALSE);
    EXPECT_EQ(manual.CopyFrom(source), TRUE);
    EXPECT_EQ(manual.GetEntryCount(), 3);
    EXPECT_EQ(Calls(), 1);
}

// The call through a CIDList reference copies the ids and records only, so the list name, which
// belongs to CSymbolList, stays empty.
TEST_F(NamedListTest, CopyAsIDListLeavesTheNames) {
    CSymbolList copy;
    CIDList& base = copy;
    EXPECT_EQ(base.CopyFrom(source), TRUE);
    EXPECT_EQ(RecordCodes(copy), "A,:,B");
    EXPECT_EQ(copy.GetListName(), "");
}

// Both versions of CopyFrom are tried, since a copy that emptied its target before reading the
// source would lose everything here.
TEST_F(NamedListTest, CopyFromItselfKeepsEverything) {
    EXPECT_EQ(source.CopyFrom(source), TRUE);
    EXPECT_EQ(static_cast<CIDList&>(source).CopyFrom(source), TRUE);
    EXPECT_EQ(IDText(source), "A,Tech:,B");
    EXPECT_EQ(RecordCodes(source), "A,:,B");
    EXPECT_EQ(source.GetListName(), "我的清單");
    EXPECT_EQ(Calls(), 0);
}

// The id text survives the reset. Only the records go, so the next count loads them again with one
// call.
TEST_F(NamedListTest, ResetListEmptiesTheTextsAndUnloads) {
    source.ResetList();
    EXPECT_TRUE(AllZero(source.m_szID, sizeof(source.m_szID)));
    EXPECT_TRUE(AllZero(source.m_szName, sizeof(source.m_szName)));
    EXPECT_EQ(IDText(source), "A,Tech:,B");
    EXPECT_EQ(source.GetIDAt(0), "");
    EXPECT_EQ(Calls(), 0);
    EXPECT_EQ(source.GetEntryCount(), 3);
    EXPECT_EQ(Calls(), 1);
}

TEST_F(NamedListTest, ListsOwnedThroughTheBaseAreReleasedWhole) {
    // The symbol library and the server delete lists through either type;
    // the sanitizer build checks that nothing leaks either way.
    std::unique_ptr<CIDList> list = std::make_unique<CSymbolList>();
    list->AppendIDs("A,B", FALSE, FALSE);
    EXPECT_EQ(list->GetEntryCount(), 2);
}
