// Browsing on the symbol page: all symbols, markets and their groups, the
// user's own lists with their subtitle rows, and the market and group
// remembered from one run of either wizard to the next.
#include "selection/SymbolPageHarness.h"

using automation::ModalWindow;

namespace selection_test {
namespace {

std::vector<std::string> Column(ModalWindow& w, size_t column) {
    std::vector<std::string> texts;
    for (const auto& row : w.Control(kView).rows) texts.push_back(row.texts.at(column));
    return texts;
}

std::vector<std::string> GroupTexts(ModalWindow& w) {
    std::vector<std::string> texts;
    for (const auto& item : w.Control(kGroup).items) texts.push_back(item.text);
    return texts;
}

// No selection gives an empty string; without the check a negative index would turn into a huge
// one in the cast.
std::string Chosen(ModalWindow& w, int id) {
    const auto box = w.Control(id);
    return box.curSel < 0 ? std::string() : box.items[static_cast<size_t>(box.curSel)].text;
}

// All symbols can be reached through the group box or the market box. Neither way is kept as a
// remembered choice, so both statics stay empty.
TEST_F(SymbolPageTest, AllSymbolsShowsEveryRecordWithAddAllDisabled) {
    Run([&](ModalWindow& w) {
        w.Choose(kGroup, "全部商品");
        const auto view = w.Control(kView);
        // Stops the lambda here if rows are missing, before rows[0] and rows[1] are read; the
        // checks after Run are still carried out.
        ASSERT_EQ(view.count, 13);
        EXPECT_EQ(view.rows[0].texts, (std::vector<std::string>{"2330", "台積電"}));
        EXPECT_EQ(view.rows[1].texts, (std::vector<std::string>{"2330.TWO", "台積電"})) << "another exchange keeps its suffix";
        EXPECT_FALSE(w.Control(kAddAll).enabled);
        for (int width : view.columnWidths) EXPECT_GT(width, 0);
        w.Choose(kMarket, "所有商品");
        EXPECT_EQ(w.Control(kView).count, 13);
    });
    EXPECT_EQ(CGroupListDlg::s_strLastMarket, "");
    EXPECT_EQ(CGroupListDlg::s_strLastGroup, "");
}

// The choice lives in static members of the dialog class and so outlasts each run. The three runs
// build on one another and must keep their order.
TEST_F(SymbolPageTest, AChosenMarketGroupIsRememberedForTheNextRunOfEitherWizard) {
    Run([&](ModalWindow& w) {
        w.Choose(kMarket, "上市");
        // Choosing a market also chooses its first group and fills the view with that group's
        // rows.
        EXPECT_EQ(GroupTexts(w), (std::vector<std::string>{"水泥工業", "半導體業"}));
        EXPECT_EQ(Chosen(w, kGroup), "水泥工業");
        EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"1101", "101"}));
        EXPECT_TRUE(w.Control(kAddAll).enabled);
        w.Choose(kGroup, "半導體業");
    });
    // The market and group are kept as codes, not as the texts shown in the boxes.
    EXPECT_EQ(CGroupListDlg::s_strLastMarket, "TSE");
    EXPECT_EQ(CGroupListDlg::s_strLastGroup, "TSE24");
    Run(
        [&](ModalWindow& w) {
            EXPECT_EQ(Chosen(w, kMarket), "上市");
            EXPECT_EQ(Chosen(w, kGroup), "半導體業");
            EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"2330", "330", "2303", "2454"}));
            // This clears the remembered group: the next run opens with all symbols chosen in the
            // market box, but with an empty view.
            w.Choose(kMarket, "所有商品");
        },
        true);
    Run([&](ModalWindow& w) {
        EXPECT_EQ(Chosen(w, kMarket), "所有商品") << "after all symbols the next run starts afresh";
        EXPECT_EQ(w.Control(kView).count, 0);
    });
}

TEST_F(SymbolPageTest, UserListsShowByNameWithSubtitleRowsAndTheLaterOfTwoNamesIsRestored) {
    Run([&](ModalWindow& w) {
        w.Choose(kMarket, "我的商品組合");
        EXPECT_EQ(GroupTexts(w), (std::vector<std::string>{"自選", "自選", "存股"}));
        EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"2330", "", "2303"}));
        EXPECT_EQ(Column(w, 1), (std::vector<std::string>{"台積電", "晶圓", "聯電"}));
        // Row 0 fills the code box first, so that the subtitle row has something to empty.
        w.SelectRow(kView, 0);
        w.SelectRow(kView, 1);
        EXPECT_EQ(w.Control(kCode).text, "") << "a subtitle row empties the code box";
        w.DoubleClickRow(kView, 1);
        EXPECT_EQ(Lines(w), std::vector<std::string>{" "});
        // The subtitle row is skipped: three rows in the view give two entries, and no message
        // appears.
        w.Click(kAddAll);
        EXPECT_EQ(Lines(w), (std::vector<std::string>{"2330 台積電", "2303 聯電", " "}));
        // This picks the first of the two lists named 自選. For user lists only the name is
        // remembered, so the next run cannot tell them apart and opens the second, whose single
        // row is 1101.
        w.Choose(kGroup, 0);
    });
    EXPECT_EQ(CGroupListDlg::s_strLastMarket, "G0");
    EXPECT_EQ(CGroupListDlg::s_strLastGroup, "自選");
    EXPECT_TRUE(m_shown.empty());
    Run([&](ModalWindow& w) {
        EXPECT_EQ(Chosen(w, kMarket), "我的商品組合");
        EXPECT_EQ(w.Control(kGroup).curSel, 1) << "the later list of that name";
        EXPECT_EQ(Column(w, 0), std::vector<std::string>{"1101"});
    });
}

TEST_F(SymbolPageTest, EmptyMarketsAndGroupsShowNothing) {
    Run([&](ModalWindow& w) {
        w.Choose(kMarket, "上櫃");
        EXPECT_EQ(GroupTexts(w), std::vector<std::string>{"空類別"});
        EXPECT_EQ(w.Control(kView).count, 0);
        // Puts the two rows of this market's first group into the view. The next market has no
        // groups at all, and choosing it empties the group box but leaves those rows.
        w.Choose(kMarket, "上市");
        w.Choose(kMarket, "興櫃");
        EXPECT_TRUE(GroupTexts(w).empty());
        EXPECT_EQ(w.Control(kView).count, 2) << "the view keeps its rows";
    });
}

// A remembered market or group that the library no longer holds.
struct VanishedCase {
    const char* name;
    // The remembered market and group as stored, assigned directly to the static members; the two
    // fields after them hold the texts the boxes then show, empty when nothing is chosen.
    const char* market;
    const char* group;
    std::string marketShown;
    std::string groupShown;
    int viewRows;
};

class VanishedChoiceTest : public SymbolPageTest, public ::testing::WithParamInterface<VanishedCase> {};

TEST_P(VanishedChoiceTest, ShowsAsEmpty) {
    const VanishedCase& c = GetParam();
    // Set before Run, because the page restores its choice from these when it opens.
    CGroupListDlg::s_strLastMarket = c.market;
    CGroupListDlg::s_strLastGroup = c.group;
    Run([&](ModalWindow& w) {
        EXPECT_EQ(Chosen(w, kMarket), c.marketShown);
        EXPECT_EQ(Chosen(w, kGroup), c.groupShown);
        EXPECT_EQ(w.Control(kView).count, c.viewRows);
        // An empty view must give the add-all button nothing to add, whatever the group box shows.
        // Cases with rows are left out, as their rows would be added.
        if (c.viewRows == 0) {
            w.Click(kAddAll);
            EXPECT_EQ(Lines(w), std::vector<std::string>{" "});
        }
    });
}

// In the first case the group box falls back to 水泥工業, but that group's rows are not loaded, so the
// view is empty. The user list case falls back to the first list and does load it: two symbols and
// a subtitle make 3 rows.
INSTANTIATE_TEST_SUITE_P(Choices, VanishedChoiceTest,
                         ::testing::Values(VanishedCase{"group", "TSE", "GONE", "上市", "水泥工業", 0},
                                           VanishedCase{"market", "GONE", "GONE2", "", "", 0},
                                           // the group still exists: it is shown under no market
                                           VanishedCase{"market_of_a_kept_group", "GONE", "TSE01", "", "", 2},
                                           // a vanished list name falls back to the first list
                                           VanishedCase{"user_list", "G0", "不見了", "我的商品組合", "自選", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace selection_test
