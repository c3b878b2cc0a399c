// Editing operations of the id list: (start id text, operation) -> (result,
// id text, record codes, database calls).
#include <functional>

#include "SymbolListFixture.h"

namespace {

// One edit of a list and everything that may be seen of it afterwards. The edit takes a CIDList,
// so each row can call a different member with its own arguments while the test passes in a
// CSymbolList.
struct EditCase {
    const char* name;
    const char* start;
    std::function<BOOL(CIDList&)> edit;
    BOOL result;
    const char* idText;
    // An id for which no symbol was found shows as ":" too, as Q does in the rows below.
    const char* codes;  // ":" for subtitle records
    // Counts the calls of the edit alone. Appending, inserting and replacing reload the list with
    // one call, even when the index is out of range; removing, swapping and a refused insert make
    // none.
    long calls;
};

// The rows also fix how bad indexes are answered: inserting, replacing and removing return 1 and
// leave the list as it was, while SwapAt returns 0. Only InsertID with a symbol looks for
// duplicates. It folds letter case for known codes, so "a" is refused beside A, but compares
// unknown ones exactly, so "q" is accepted beside Q.
const EditCase kEditCases[] = {
    {"append to an empty list", "", [](CIDList& l) { return l.AppendIDs("A", FALSE, FALSE); }, 1, "A", "A", 1},
    {"append a run", "A", [](CIDList& l) { return l.AppendIDs("B,C", FALSE, FALSE); }, 1, "A,B,C", "A,B,C", 1},
    {"append at the front", "A,B,C", [](CIDList& l) { return l.AppendIDs("Z", TRUE, FALSE); }, 1, "Z,A,B,C", "Z,A,B,C", 1},
    {"append at the front of an empty list", "", [](CIDList& l) { return l.AppendIDs("Z", TRUE, FALSE); }, 1, "Z", "Z", 1},
    {"append a subtitle", "A", [](CIDList& l) { return l.AppendIDs("Tech", FALSE, TRUE); }, TRUE, "A,Tech:", "A,:", 1},
    {"append a subtitle at the front", "A", [](CIDList& l) { return l.AppendIDs("Tech", TRUE, TRUE); }, TRUE, "Tech:,A", ":,A",
     1},
    {"append an unknown code", "A", [](CIDList& l) { return l.AppendIDs("Q", FALSE, FALSE); }, 1, "A,Q", "A,:", 1},

    {"insert before an entry", "A,B,C", [](CIDList& l) { return l.InsertIDs("X,Y", 1, TRUE, FALSE); }, 1, "A,X,Y,B,C",
     "A,X,Y,B,C", 1},
    {"insert after an entry", "A,B,C", [](CIDList& l) { return l.InsertIDs("X,Y", 1, FALSE, FALSE); }, 1, "A,B,X,Y,C",
     "A,B,X,Y,C", 1},
    {"insert past the end reloads unchanged", "A,B,C", [](CIDList& l) { return l.InsertIDs("X", 3, TRUE, FALSE); }, 1, "A,B,C",
     "A,B,C", 1},
    {"insert at a negative index reloads unchanged", "A,B", [](CIDList& l) { return l.InsertIDs("X", -1, FALSE, FALSE); }, 1,
     "A,B", "A,B", 1},
    {"insert into an empty list ignores the index", "", [](CIDList& l) { return l.InsertIDs("X", 5, TRUE, FALSE); }, 1, "X", "X",
     1},
    {"insert a subtitle", "A,B", [](CIDList& l) { return l.InsertIDs("Tech", 1, TRUE, TRUE); }, TRUE, "A,Tech:,B", "A,:,B", 1},
    {"insert runs make no duplicate check", "A,B", [](CIDList& l) { return l.InsertIDs("a", 0, TRUE, FALSE); }, 1, "a,A,B",
     ":,A,B", 1},

    {"insert one symbol", "A,B", [](CIDList& l) { return l.InsertID("C", 1, FALSE, FALSE); }, 1, "A,B,C", "A,B,C", 1},
    {"insert one symbol refuses a present code", "A,B", [](CIDList& l) { return l.InsertID("B", 0, TRUE, FALSE); }, 0, "A,B",
     "A,B", 0},
    {"insert one symbol folds letter case", "A,B", [](CIDList& l) { return l.InsertID("a", 0, TRUE, FALSE); }, 0, "A,B", "A,B",
     0},
    {"insert one symbol refuses a present unknown code", "A,Q", [](CIDList& l) { return l.InsertID("Q", 0, TRUE, FALSE); }, 0,
     "A,Q", "A,:", 0},
    {"unknown codes compare exactly", "A,Q", [](CIDList& l) { return l.InsertID("q", 0, TRUE, FALSE); }, 1, "q,A,Q", ":,A,:", 1},
    {"insert one symbol refuses a subtitle's id", "A,Tech:", [](CIDList& l) { return l.InsertID("Tech:", 0, TRUE, FALSE); }, 0,
     "A,Tech:", "A,:", 0},
    {"insert one subtitle makes no check", "A,Tech:", [](CIDList& l) { return l.InsertID("Tech", 1, FALSE, TRUE); }, TRUE,
     "A,Tech:,Tech:", "A,:,:", 1},

    {"replace an entry", "A,B,C", [](CIDList& l) { return l.ReplaceAt("Z", 1, FALSE); }, 1, "A,Z,C", "A,Z,C", 1},
    {"replace out of range reloads unchanged", "A,B,C", [](CIDList& l) { return l.ReplaceAt("Z", 3, FALSE); }, 1, "A,B,C",
     "A,B,C", 1},
    {"replace with a subtitle", "A,B", [](CIDList& l) { return l.ReplaceAt("Tech", 0, TRUE); }, 1, "Tech:,B", ":,B", 1},

    {"remove the first entry", "A,B", [](CIDList& l) { return l.RemoveAt(0); }, 1, "B", "B", 0},
    {"remove the last entry", "A,B,C", [](CIDList& l) { return l.RemoveAt(2); }, 1, "A,B", "A,B", 0},
    {"remove the only entry", "A", [](CIDList& l) { return l.RemoveAt(0); }, 1, "", "", 0},
    {"remove before a subtitle", "A,Tech:,B", [](CIDList& l) { return l.RemoveAt(0); }, 1, "Tech:,B", ":,B", 0},
    {"remove past the end", "A,B", [](CIDList& l) { return l.RemoveAt(2); }, 1, "A,B", "A,B", 0},
    {"remove at a negative index", "A,B", [](CIDList& l) { return l.RemoveAt(-1); }, 1, "A,B", "A,B", 0},

    {"swap two entries", "A,B", [](CIDList& l) { return l.SwapAt(0, 1); }, 1, "B,A", "B,A", 0},
    {"swap with a subtitle", "A,Tech:", [](CIDList& l) { return l.SwapAt(1, 0); }, 1, "Tech:,A", ":,A", 0},
    {"swap an entry with itself", "A,B", [](CIDList& l) { return l.SwapAt(1, 1); }, 1, "A,B", "A,B", 0},
    {"swap past the end", "A,B", [](CIDList& l) { return l.SwapAt(0, 2); }, 0, "A,B", "A,B", 0},
    {"swap at a negative index", "A,B", [](CIDList& l) { return l.SwapAt(-1, 0); }, 0, "A,B", "A,B", 0},
};

}  // namespace

TEST_F(SymbolListTest, EditingOperations) {
    for (const EditCase& c : kEditCases) {
        SCOPED_TRACE(c.name);
        CSymbolList list;
        // Each case gets a new list, and the load made by Start is not part of the count: the rows
        // that expect 0 calls depend on that.
        Start(list, c.start);
        EXPECT_EQ(c.edit(list), c.result);
        // The count is taken before the list is read, so that a call made by the edit can be told
        // from one made by the reading functions, which the last check would catch.
        EXPECT_EQ(Calls(), c.calls);
        EXPECT_EQ(IDText(list), c.idText);
        EXPECT_EQ(RecordCodes(list), c.codes);
        // The ids stay in line with the id text and the records.
        EXPECT_EQ(IDs(list), c.idText);
        EXPECT_EQ(Calls(), c.calls) << "reading the edited list called the database";
    }
}

TEST_F(SymbolListTest, ReloadSendsOnlySymbolCodesInOrder) {
    CSymbolList list;
    Start(list, "A,Tech:,B");
    list.AppendIDs("C", FALSE, FALSE);
    // The subtitle stays in the list but is left out of the request, so "A,Tech:,B" with C
    // appended asks for A, B and C.
    EXPECT_EQ(LastCodes(), "A,B,C");
    list.AppendIDs("More", TRUE, TRUE);
    EXPECT_EQ(LastCodes(), "A,B,C");
    // Adding a subtitle reloads as well, although the codes sent are the same as before; hence two
    // calls for two edits.
    EXPECT_EQ(Calls(), 2);
}

// SortByCode moves only the records; ReloadFromRecords brings ids and id
// text in line with one database call.
TEST_F(SymbolListTest, SortByCodeSortsRunsBetweenSubtitles) {
    struct SortCase {
        const char* start;
        const char* sortedCodes;
        const char* reloaded;
    };
    // In the first row the subtitle splits the list into two runs: b,A becomes A,b and d,C becomes
    // C,d, while the subtitle keeps its place. The reloaded text has "Tech:" and "Q" again, so the
    // records must carry those texts even though RecordCodes shows only ":" for them.
    const SortCase cases[] = {
        {"b,A,Tech:,d,C", "A,b,:,C,d", "A,b,Tech:,C,d"},
        {"Z,Y,X", "X,Y,Z", "X,Y,Z"},
        {"Tech:,B,A,More:", ":,A,B,:", "Tech:,A,B,More:"},
        {"B,Q,A", "B,:,A", "B,Q,A"},  // an unknown code's record splits the runs too
        {"", "", ""},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.start);
        CSymbolList list;
        Start(list, c.start);
        list.SortByCode();
        EXPECT_EQ(RecordCodes(list), c.sortedCodes);
        // Between the sort and the reload the two orders differ: the same position may mean one
        // entry in the id text and another in the records.
        EXPECT_EQ(IDText(list), c.start);
        EXPECT_EQ(Calls(), 0);
        list.ReloadFromRecords();
        // The one call is made for the empty list too.
        EXPECT_EQ(Calls(), 1);
        EXPECT_EQ(IDText(list), c.reloaded);
        EXPECT_EQ(IDs(list), c.reloaded);
        // The reload must follow the order of the records; going by the old id text would undo the
        // sort.
        EXPECT_EQ(RecordCodes(list), c.sortedCodes);
    }
}

// An id list whose records were released still holds its id text; editing
// it keeps those entries rather than starting from none.
TEST_F(SymbolListTest, EditingAnUnloadedListKeepsItsIDText) {
    CSymbolList list;
    Start(list, "A,B");
    list.ClearRecords();
    // With the records gone, the duplicate is found from the id text alone, still with letter case
    // folded and without a database call. This has to come before the append, which loads the
    // records again.
    EXPECT_EQ(list.InsertID("a", 0, TRUE, FALSE), 0);
    EXPECT_EQ(Calls(), 0);
    // The new id joins the two kept ones, and a single call brings back the records of all three.
    EXPECT_EQ(list.AppendIDs("C", FALSE, FALSE), 1);
    EXPECT_EQ(IDText(list), "A,B,C");
    EXPECT_EQ(RecordCodes(list), "A,B,C");
    EXPECT_EQ(Calls(), 1);
}
