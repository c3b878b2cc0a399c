// Loading and reading the id list: splitting the id text, the records built
// from the database's answer, the finders and the failure paths.
#include <cstring>

#include "SymbolListFixture.h"

namespace {

// The braces zero every member, so the code is ":" followed by its terminator. Tests compare this
// value with memcmp, which catches a leftover name or exchange number that a comparison of codes
// would miss.
SymbolInfo SubtitleRecord() {
    SymbolInfo info{};
    info.szCode[0] = ':';
    return info;
}

}  // namespace

// The list loads on demand, yet with an empty id text none of these readers reaches the database.
// They answer with 0, an empty string, a null pointer, -1 or FALSE instead.
TEST_F(SymbolListTest, NewListIsEmptyWithoutDatabaseCall) {
    CSymbolList list;
    EXPECT_EQ(list.GetEntryCount(), 0);
    EXPECT_EQ(IDText(list), "");
    EXPECT_EQ(list.GetIDAt(0), "");
    EXPECT_EQ(list.FindRecord("A", FALSE), nullptr);
    EXPECT_EQ(list.FindIndex("A"), -1);
    SymbolInfo info{};
    EXPECT_FALSE(list.GetEntry(0, &info));
    EXPECT_EQ(Calls(), 0);
}

// Each case loads a new list through one AppendIDs and then reads it. The second check of Calls()
// shows that the readers use the records of that load and do not ask again.
TEST_F(SymbolListTest, IDTextSplitting) {
    struct SplitCase {
        const char* idText;
        int count;
        const char* ids;   // joined by "|"
        const char* sent;  // the codes the load asked for
        const char* codes;
    };
    // In "Tech:,:X,A" the first id ends with a colon, so it is left out of the request and ":X,A"
    // is sent. The catalog has no ":X", so that entry gets the ":" record too, which gives
    // ":,:,A". An id with a colon inside, as in "a:b", is not sent either, but the one database
    // call is still made.
    const SplitCase cases[] = {
        {"A,B,C", 3, "A|B|C", "A,B,C", "A,B,C"},
        {",A", 2, "|A", ",A", ":,A"},  // a leading comma gives an empty id
        {"A,,B", 3, "A||B", "A,,B", "A,:,B"},
        {"A,", 1, "A", "A", "A"},  // a trailing comma gives none
        {",", 1, "", "", ":"},
        {"Tech:,:X,A", 3, "Tech:|:X|A", ":X,A", ":,:,A"},  // ":X" is a code, not a subtitle
        {"a:b", 1, "a:b", "", ":"},
        {"A,A", 2, "A|A", "A,A", "A,A"},  // a code listed twice gets its record twice
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.idText);
        CSymbolList list;
        list.AppendIDs(c.idText, FALSE, FALSE);
        EXPECT_EQ(Calls(), 1);
        EXPECT_EQ(LastCodes(), c.sent);
        EXPECT_EQ(list.GetEntryCount(), c.count);
        EXPECT_EQ(IDs(list, "|"), c.ids);
        EXPECT_EQ(RecordCodes(list), c.codes);
        EXPECT_EQ(Calls(), 1);
        // The call log is shared by the whole process, so without this the next case would start
        // from 1 and count 2.
        ResetCalls();
    }
}

TEST_F(SymbolListTest, RecordsAreTheDatabaseRecordsOrZeroedSubtitles) {
    CSymbolList list;
    Start(list, "B,Q,Tech");
    // "Tech" is now in the list twice: at index 2 as a plain code that the catalog does not know,
    // and at index 3 as a subtitle, for which the last argument adds the colon.
    list.AppendIDs("Tech", FALSE, TRUE);
    ASSERT_EQ(list.GetEntryCount(), 4);

    SymbolInfo expected{};
    ASSERT_TRUE(EDBGetSymbolInfo("B", &expected));
    SymbolInfo info;
    // The filler makes a byte that GetEntry fails to write show up in the memcmp, where a zeroed
    // buffer would hide it.
    std::memset(&info, 0x5A, sizeof(info));
    ASSERT_TRUE(list.GetEntry(0, &info));
    EXPECT_EQ(std::memcmp(&info, &expected, sizeof(info)), 0);
    EXPECT_STREQ(info.szName, "Name B");

    // An unknown code and a subtitle both get ":" and zero bytes elsewhere.
    const SymbolInfo subtitle = SubtitleRecord();
    for (int i : {1, 2, 3}) {
        SCOPED_TRACE(i);
        std::memset(&info, 0x5A, sizeof(info));
        ASSERT_TRUE(list.GetEntry(i, &info));
        EXPECT_EQ(std::memcmp(&info, &subtitle, sizeof(info)), 0);
    }
    EXPECT_EQ(IDText(list), "B,Q,Tech,Tech:");
}

// Two entries make 0 and 1 the valid indexes, so -1 and 2 are the nearest wrong ones on either
// side. A null target is refused even with a valid index.
TEST_F(SymbolListTest, GetEntryRefusesBadArguments) {
    CSymbolList list;
    Start(list, "A,B");
    SymbolInfo info{};
    EXPECT_FALSE(list.GetEntry(-1, &info));
    EXPECT_FALSE(list.GetEntry(2, &info));
    EXPECT_FALSE(list.GetEntry(0, nullptr));
    EXPECT_TRUE(list.GetEntry(1, &info));
    EXPECT_STREQ(info.szCode, "B");
}

TEST_F(SymbolListTest, SubtitlesAndTheFinders) {
    CSymbolList list;
    Start(list, "A,Q");
    list.AppendIDs("Tech", FALSE, TRUE);
    ASSERT_EQ(IDText(list), "A,Q,Tech:");

    EXPECT_EQ(list.GetIDAt(2), "Tech:");
    EXPECT_EQ(list.GetIDAt(3), "");
    EXPECT_EQ(list.GetIDAt(-1), "");

    SymbolInfo* first = list.FindRecord("A", FALSE);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->szCode, "A");
    // The records lie next to each other in one array in entry order, so first + 2 is the record
    // of entry 2. With TRUE a caption is found with or without its colon; with FALSE only the full
    // id "Tech:" matches.
    EXPECT_EQ(list.FindRecord("Tech", TRUE), first + 2);
    EXPECT_EQ(list.FindRecord("Tech:", TRUE), first + 2);
    EXPECT_EQ(list.FindRecord("Tech:", FALSE), first + 2);
    EXPECT_EQ(list.FindRecord("Tech", FALSE), nullptr);
    EXPECT_EQ(list.FindRecord("Q", FALSE), first + 1);  // found by its id
    EXPECT_EQ(list.FindRecord("a", FALSE), nullptr);    // codes compare exactly

    EXPECT_EQ(list.FindIndex("A"), 0);
    EXPECT_EQ(list.FindIndex("Q"), 1);
    EXPECT_EQ(list.FindIndex("a"), -1);
    EXPECT_EQ(list.FindIndex("Tech:"), -1);  // never through a caption
    EXPECT_EQ(list.FindIndex("Tech"), -1);
    EXPECT_EQ(list.FindIndex(nullptr), -1);
    // Start cleared the log after its own load, so the one call left is from appending the
    // subtitle. None of the finders added another.
    EXPECT_EQ(Calls(), 1);
}

// ClearRecords leaves the id text, from which each finder rebuilds the records when it meets an
// unloaded list. The records are cleared again before FindRecord so that its own load is counted.
TEST_F(SymbolListTest, FindersLoadAnAutoLoadingList) {
    CSymbolList list;
    Start(list, "A,B");
    list.ClearRecords();
    EXPECT_EQ(list.FindIndex("B"), 1);
    EXPECT_EQ(Calls(), 1);
    list.ClearRecords();
    ASSERT_NE(list.FindRecord("B", FALSE), nullptr);
    EXPECT_EQ(Calls(), 2);
}

// The flag governs loading by the readers only: the AppendIDs in Start still builds both records.
// After ClearRecords the readers treat the list as empty, although the id text is still there.
TEST_F(SymbolListTest, ListWithoutAutoLoadStaysUnloaded) {
    CIDList list(FALSE);
    Start(list, "A,B");
    ASSERT_EQ(list.GetEntryCount(), 2);
    list.ClearRecords();
    SymbolInfo info{};
    EXPECT_EQ(list.GetEntryCount(), 0);
    EXPECT_FALSE(list.GetEntry(0, &info));
    EXPECT_EQ(list.FindIndex("A"), -1);
    EXPECT_EQ(list.FindRecord("A", FALSE), nullptr);
    EXPECT_EQ(IDText(list), "A,B");
    EXPECT_EQ(Calls(), 0);
}

TEST_F(SymbolListTest, ClearRecordsKeepsTheIDText) {
    CSymbolList list;
    Start(list, "A,Tech:");
    list.ClearRecords();
    EXPECT_EQ(IDText(list), "A,Tech:");
    // GetIDAt does not trigger a load, so it finds nothing until GetEntryCount below has split the
    // id text again.
    EXPECT_EQ(list.GetIDAt(0), "");
    EXPECT_EQ(Calls(), 0);
    EXPECT_EQ(list.GetEntryCount(), 2);
    EXPECT_EQ(RecordCodes(list), "A,:");
    EXPECT_EQ(Calls(), 1);
}

TEST_F(SymbolListTest, FailedDatabaseCall) {
    CSymbolList list;
    UninstallDatabase();
    // The edit reports the failure, but the records are still built.
    EXPECT_EQ(list.AppendIDs("A", FALSE, FALSE), 0);
    EXPECT_EQ(IDText(list), "A");
    EXPECT_EQ(RecordCodes(list), ":");
    // A subtitle edit reports success whatever the database said.
    EXPECT_EQ(list.AppendIDs("Tech", FALSE, TRUE), TRUE);
    EXPECT_EQ(list.InsertIDs("More", 0, TRUE, TRUE), TRUE);
    EXPECT_EQ(list.InsertID("Most", 0, TRUE, TRUE), TRUE);
    // Unlike the subtitle edits above, ReplaceAt returns 0 here even for a caption. The text
    // changes all the same: "Most:" at index 0 becomes "Tech:", and the insert of "B" then goes in
    // front of it.
    EXPECT_EQ(list.ReplaceAt("Tech", 0, TRUE), 0);
    EXPECT_EQ(list.InsertID("B", 0, TRUE, FALSE), 0);
    EXPECT_EQ(IDText(list), "B,Tech:,More:,A,Tech:");
}

TEST_F(SymbolListTest, GetEntryFailsOnceWhenItsLoadFails) {
    CSymbolList list;
    Start(list, "A,B");
    list.ClearRecords();
    UninstallDatabase();
    SymbolInfo info;
    std::memset(&info, 0x5A, sizeof(info));
    const SymbolInfo untouched = info;
    // The load that this call starts fails, so it returns FALSE and leaves the caller's buffer as
    // it was. The list counts as loaded afterwards, which is why the next call succeeds with a ":"
    // record and the database is asked only once.
    EXPECT_FALSE(list.GetEntry(0, &info));
    EXPECT_EQ(std::memcmp(&info, &untouched, sizeof(info)), 0);
    // The records built by the failed load are kept.
    EXPECT_TRUE(list.GetEntry(0, &info));
    EXPECT_STREQ(info.szCode, ":");
    EXPECT_EQ(list.GetEntryCount(), 2);
    EXPECT_EQ(Calls(), 1);
}
