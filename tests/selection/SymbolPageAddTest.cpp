// Finding and adding symbols on the symbol page: typed codes and names, the
// search, rows of the list view one, selected or all, and the duplicate
// rules of single and multiple additions.
#include <string>

#include "selection/SymbolPageHarness.h"

using automation::Key;
using automation::ModalWindow;
using automation::Modifiers;

namespace selection_test {
namespace {

// The first column as displayed, so a code may lack its exchange suffix; at() throws on a row
// without columns.
std::vector<std::string> ViewCodes(ModalWindow& w) {
    std::vector<std::string> codes;
    for (const auto& row : w.Control(kView).rows) codes.push_back(row.texts.at(0));
    return codes;
}

// The position of an addition depends on the current row: on the blank end row a code is appended,
// on an entry it is inserted before it. A code already in the list only moves the selection and
// shows message 48019.
TEST_F(SymbolPageTest, ATypedCodeGoesToTheEndOrBeforeTheCurrentEntry) {
    Run([&](ModalWindow& w) {
        TypeAndEnter(w, "1101");
        EXPECT_EQ(w.Control(kCode).text, "");
        EXPECT_FALSE(w.Control(kAdd).enabled);
        EXPECT_FALSE(w.Control(kSearch).enabled);
        TypeAndEnter(w, "2303");
        EXPECT_EQ(Lines(w), (std::vector<std::string>{"1101 台泥", "2303 聯電", " "}));
        EXPECT_EQ(w.Control(kSelected).curSel, 2) << "the blank end row stays current";
        // Row 0 is 1101; inserting 2454 before it pushes 1101 to row 1, and the selection moves
        // along with it.
        w.SelectRow(kSelected, 0);
        TypeAndEnter(w, "2454");
        EXPECT_EQ(Lines(w), (std::vector<std::string>{"2454 聯發科", "1101 台泥", "2303 聯電", " "}));
        EXPECT_EQ(w.Control(kSelected).curSel, 1) << "the entry that was current stays current";
        ExpectLinked(w);
        TypeAndEnter(w, "2303");
        EXPECT_EQ(w.Control(kSelected).curSel, 2) << "the present entry becomes current";
        // Still three entries and the blank end row: the repeated 2303 was not added.
        EXPECT_EQ(Lines(w).size(), 4u);
        ExpectLinked(w);
    });
    // Entries are compared with their full codes, whereas the lines above leave out the .TW
    // suffix.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"2454.TW", "1101.TW", "2303.TW"}));
    EXPECT_EQ(m_shown, (std::vector<Shown>{{48019, "您輸入的商品已經存在。", 0}}));
}

// Typed text -> what the selected list and the view show afterwards.
struct TypedCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::string text;
    std::vector<std::string> lines;  // the selected list afterwards
    std::vector<unsigned> messages;  // string ids shown
    int viewRows;                    // rows of the list view afterwards
};

class TypedTextTest : public SymbolPageTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedTextTest, ResolvesOrSearchesOrRefuses) {
    const TypedCase& c = GetParam();
    Run([&](ModalWindow& w) {
        TypeAndEnter(w, c.text.c_str());
        EXPECT_EQ(Lines(w), c.lines);
        EXPECT_EQ(w.Control(kView).count, c.viewRows);
        EXPECT_EQ(w.Control(kCode).text, "");
        ExpectLinked(w);
    });
    // Only the ids are compared here; the wording of the messages is checked by other tests.
    std::vector<unsigned> ids;
    for (const Shown& shown : m_shown) ids.push_back(shown.id);
    EXPECT_EQ(ids, c.messages);
}

const std::string kLong(1000, '9');

// 2330 exists on two exchanges, so the bare code adds nothing and puts both records in the view,
// while "2330 台積電" takes the later record, 2330.TWO. "330" matches one code exactly and is added,
// although 2330 contains it. A typed "1101,2303" is refused as a whole with 48018, since typed
// text is not split at commas as AddCodeList does. The invalid bytes give 48004, the message of an
// empty box, instead of 48018.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedTextTest,
    ::testing::Values(TypedCase{"known_once", "330", {"330 三三零", " "}, {}, 0},
                      TypedCase{"code_and_name_last_record_of_that_name_wins", "2330 台積電", {"2330.TWO 台積電", " "}, {}, 0},
                      TypedCase{"name_spaces_around", "2603   長榮  ", {"2603.TWO 長榮", " "}, {}, 0},
                      TypedCase{"several_none_by_name_fill_the_view", "2330", {" "}, {}, 2},
                      TypedCase{"name_ignoring_case_first_match", "alpha", {"ABC Alpha", " "}, {}, 0},
                      TypedCase{"unknown", "ZZZ", {" "}, {48018}, 0}, TypedCase{"spaces_only", "   ", {" "}, {48018}, 0},
                      TypedCase{"commas", "1101,2303", {" "}, {48018}, 0}, TypedCase{"over_long", kLong, {" "}, {48018}, 0},
                      // Text that is not UTF-8 is not typed at all: the box stays empty.
                      TypedCase{"invalid_utf8", "\xff\xfe\x80", {" "}, {48004}, 0},
                      TypedCase{"leading_space_is_not_split", " 1101", {"1101 台泥", " "}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The page has to use up the Enter itself: message 48004 appears, and the sheet stays open on the
// same page.
TEST_F(SymbolPageTest, EnterWithAnEmptyCodeBoxSaysNothingIsChosen) {
    Run([&](ModalWindow& w) {
        w.Type(kCode, "");
        w.PressKeyOn(kCode, Key::Return);
        EXPECT_TRUE(w.IsOpen()) << "Enter does not reach the sheet";
        EXPECT_EQ(w.ActivePageTemplateId(), 1001u);
    });
    EXPECT_EQ(m_shown, (std::vector<Shown>{{48004, "您尚未選定商品", 0}}));
}

TEST_F(SymbolPageTest, SearchWithoutMatchesOffersAllSymbols) {
    Run([&](ModalWindow& w) {
        w.Type(kCode, "ZZZ");
        // The answer is set before the click, because the question comes up while the click is
        // being handled.
        Answer(IDYES);
        w.Click(kSearch);
        EXPECT_EQ(w.Control(kView).count, 13);
        EXPECT_EQ(w.Control(kCode).text, "");
        EXPECT_EQ(w.FocusId(), kCode);
        w.Type(kCode, "QQQ");
        // Declining leaves the view empty: the 13 rows of the first search are gone, and nothing
        // is added to the list.
        Answer(IDNO);
        w.Click(kSearch);
        EXPECT_EQ(w.Control(kView).count, 0);
        EXPECT_EQ(Lines(w), std::vector<std::string>{" "});
    });
    ASSERT_EQ(m_shown.size(), 2u);
    EXPECT_EQ(m_shown[0], (Shown{48021, "無相似商品,是否改看全部商品？", MB_YESNO}));
}

TEST_F(SymbolPageTest, ASearchWithOneResultAddsItAndSearchesByTheNameOfARowText) {
    Run([&](ModalWindow& w) {
        w.Type(kCode, "0050 元大台灣50");  // a row's text: the search takes the name
        w.Click(kSearch);
        EXPECT_EQ(ViewCodes(w), std::vector<std::string>{"0050"});
        EXPECT_EQ(Lines(w), (std::vector<std::string>{"0050 元大台灣50", " "}));
        // Two names contain this character, 聯電 and 聯發科, so the search only fills the view; the
        // list keeps its one entry and the blank row.
        w.Type(kCode, "聯");
        w.Click(kSearch);
        EXPECT_EQ(ViewCodes(w), (std::vector<std::string>{"2303", "2454"}));
        EXPECT_EQ(Lines(w).size(), 2u) << "several results add nothing";
        EXPECT_EQ(w.Control(kMarket).curSel, 0) << "the search leaves the boxes alone";
    });
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(SymbolPageTest, RowsFillTheCodeBoxAndAreAddedSelectedOrFirst) {
    Run([&](ModalWindow& w) {
        w.Type(kCode, "聯");
        w.Click(kSearch);
        w.SelectRow(kView, 0);
        EXPECT_EQ(w.Control(kCode).text, "2303 聯電");
        // The modifier extends the selection instead of replacing it. The code box follows the row
        // clicked last, but the add button takes both rows.
        w.SelectRow(kView, 1, Modifiers{true, false});
        EXPECT_EQ(w.Control(kCode).text, "2454 聯發科");
        w.Click(kAdd);
        EXPECT_EQ(Lines(w), (std::vector<std::string>{"2303 聯電", "2454 聯發科", " "}));
        EXPECT_TRUE(w.Control(kView).selection.empty()) << "each added row is deselected";
        EXPECT_EQ(w.Control(kCode).text, "");

        w.Type(kCode, "台");
        w.Click(kSearch);  // 台積電 twice, 台泥, 元大台灣50
        w.SelectRow(kView, 0);
        // Row 2 was clicked last, yet Enter takes row 0, which is 2330. With 2303 and 2454 from
        // before and the blank row that makes 4 lines.
        w.SelectRow(kView, 2, Modifiers{true, false});
        w.PressKeyOn(kCode, Key::Return);  // Enter adds only the first selected row
        EXPECT_EQ(Lines(w).size(), 4u);
        EXPECT_EQ(Lines(w)[2], "2330 台積電");

        w.SelectRow(kView, 2);
        w.Type(kCode, "101");  // typing replaces the row's text: the add resolves it
        w.Click(kAdd);
        EXPECT_EQ(Lines(w)[3], "101 小一");
        ExpectLinked(w);
    });
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(SymbolPageTest, DoubleClickAndEnterOnARowAddIt) {
    Run([&](ModalWindow& w) {
        w.Type(kCode, "聯");
        w.Click(kSearch);
        w.DoubleClickRow(kView, 1);
        EXPECT_EQ(Lines(w), (std::vector<std::string>{"2454 聯發科", " "}));
        // The second double click adds nothing: it shows 48019 and makes the present entry, row 0,
        // current. That is why the Enter below puts 2303 ahead of 2454.
        w.DoubleClickRow(kView, 1);
        EXPECT_EQ(w.Control(kSelected).curSel, 0);
        w.SelectRow(kView, 0);
        w.PressKeyOn(kView, Key::Return);  // before the current entry
        EXPECT_EQ(Lines(w), (std::vector<std::string>{"2303 聯電", "2454 聯發科", " "}));
        EXPECT_TRUE(w.IsOpen());
    });
    EXPECT_EQ(m_shown, (std::vector<Shown>{{48019, "您輸入的商品已經存在。", 0}}));
}

// Multiple additions look for each code anywhere in the text of the present codes, while a single
// addition compares whole codes. The test shows both rules on the same code, 101.TW.
TEST_F(SymbolPageTest, AddAllReportsPresentCodesBySubstringAndAddsTheRest) {
    Run([&](ModalWindow& w) {
        TypeAndEnter(w, "2330 台積電");  // 2330.TWO
        TypeAndEnter(w, "1101");
        w.Choose(kMarket, "上市");
        w.Choose(kGroup, "半導體業");
        EXPECT_TRUE(w.Control(kAddAll).enabled);
        EXPECT_EQ(ViewCodes(w), (std::vector<std::string>{"2330", "330", "2303", "2454"}));
        // The list holds 2330.TWO and 1101.TW. Both 2330.TW and 330.TW occur inside 2330.TWO, so
        // they are reported as present although neither is an entry; only 2303 and 2454 are added.
        w.Click(kAddAll);
        EXPECT_EQ(Lines(w), (std::vector<std::string>{"2330.TWO 台積電", "1101 台泥", "2303 聯電", "2454 聯發科", " "}));
        EXPECT_EQ(w.Control(kSelected).curSel, 4);
        ExpectLinked(w);
        w.Choose(kGroup, "水泥工業");
        // Nothing is new in this group: 1101.TW is an entry and 101.TW is part of it, so the count
        // stays at four entries plus the blank row.
        w.Click(kAddAll);  // 101.TW lies inside 1101.TW
        EXPECT_EQ(Lines(w).size(), 5u);
        TypeAndEnter(w, "101");  // alone it is new
        EXPECT_EQ(Lines(w)[4], "101 小一");
    });
    ASSERT_EQ(m_shown.size(), 2u);
    EXPECT_EQ(m_shown[0].id, 0u) << "a composed text";
    EXPECT_EQ(m_shown[0].text,
              "商品組合內不允許有重複的商品。\n以下的商品已經存在:\n2330.TW 台積電, 330.TW 三三零,\n請按確定按鈕繼續修改。");
    EXPECT_EQ(m_shown[1].text,
              "商品組合內不允許有重複的商品。\n以下的商品已經存在:\n1101.TW 台泥, 101.TW 小一,\n請按確定按鈕繼續修改。");
}

// AddCodeList returns true when at least one code of the run was new, even if others were reported
// as duplicates, and false when none was.
TEST_F(SymbolPageTest, RunsOfCodesSkipEmptyPiecesAndReportAtMostFive) {
    Run([&](ModalWindow& w) {
        EXPECT_TRUE(m_page->AddCodeList(",1101.TW,,2303.TW,,"));
        EXPECT_EQ(Lines(w), (std::vector<std::string>{"1101 台泥", "2303 聯電", " "}));
        // 101.TW lies inside 1101.TW: present; the others are new.
        EXPECT_TRUE(m_page->AddCodeList("2330.TW,330.TW,2454.TW,101.TW,0050.TW,2317.TW,"));
        // Two entries from before, five new ones and the blank row; 101.TW is reported, yet the
        // call returns true.
        EXPECT_EQ(Lines(w).size(), 8u);
        // All six codes count as present, so the result is false. The message names the first five
        // and puts "..." in place of 101.TW.
        EXPECT_FALSE(m_page->AddCodeList("1101.TW,2303.TW,2330.TW,330.TW,2454.TW,101.TW,"));
        EXPECT_TRUE(m_page->AddCodeList("ABC.TW,ABC.TW,"));  // twice in one run: added once
        EXPECT_EQ(Lines(w).size(), 9u);
        // An empty run returns false without a message, which is why only three messages are
        // expected below.
        EXPECT_FALSE(m_page->AddCodeList(""));
        ExpectLinked(w);
    });
    ASSERT_EQ(m_shown.size(), 3u);
    EXPECT_EQ(m_shown[0].text, "商品組合內不允許有重複的商品。\n以下的商品已經存在:\n101.TW 小一,\n請按確定按鈕繼續修改。");
    EXPECT_EQ(m_shown[1].text,
              "商品組合內不允許有重複的商品。\n以下的商品已經存在:\n1101.TW 台泥, 2303.TW 聯電, 2330.TW 台積電, 330.TW 三三零, "
              "2454.TW 聯發科...,\n請按確定按鈕繼續修改。");
    EXPECT_EQ(m_shown[2].text, "商品組合內不允許有重複的商品。\n以下的商品已經存在:\nABC.TW Alpha,\n請按確定按鈕繼續修改。");
}

// The direct calls drop an unknown code silently, unlike typed text, which is refused with 48018.
// An entry without a record behind it must not stay in the list.
TEST_F(SymbolPageTest, ACodeTheDatabaseDoesNotAnswerLeavesNoEntryBehind) {
    Run([&](ModalWindow& w) {
        TypeAndEnter(w, "1101");
        m_page->AddSymbol("NOPE.TW");
        // With either value of the last argument, 1101 has to remain the first entry.
        m_page->PutSymbol("NOPE.TW", 0, FALSE);
        m_page->PutSymbol("NOPE.TW", 0, TRUE);
        // The unknown codes on both sides must not keep 2303 from being added.
        m_page->AddSymbols("NOPE.TW,2303.TW,GONE.TW");
        m_page->AddSymbol(CString(std::string(200, 'X')));
        EXPECT_EQ(Lines(w), (std::vector<std::string>{"1101 台泥", "2303 聯電", " "}));
        ExpectLinked(w);
    });
    EXPECT_EQ(Entries(), (std::vector<std::string>{"1101.TW", "2303.TW"}));
    EXPECT_TRUE(m_shown.empty());
}

}  // namespace
}  // namespace selection_test
