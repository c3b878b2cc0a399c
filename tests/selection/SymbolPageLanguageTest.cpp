// The symbol page in Simplified Chinese (2052): the same page, its texts,
// tool tips and messages from the 2052 tables.
#include "selection/SymbolPageHarness.h"

using automation::Key;
using automation::ModalWindow;

namespace selection_test {
namespace {

class SimplifiedSymbolPageTest : public SymbolPageTest {
protected:
    void SetUp() override {
        // Must be set before the base SetUp, which passes m_lang on as the resource language.
        m_lang = LANG_SIMPLIFIED_CHINESE;
        SymbolPageTest::SetUp();
    }
};

TEST_F(SimplifiedSymbolPageTest, ShowsTheSimplifiedTextsAndMessages) {
    Run([&](ModalWindow& w) {
        EXPECT_EQ(w.Control(kMarket).items.at(1).text, "我的商品组合");
        EXPECT_EQ(w.Control(kView).columns, (std::vector<std::string>{"代码", "名称"}));
        EXPECT_EQ(w.Control(kAdd).toolTip, "加到左边");
        // The list is still empty, so Next is refused with the first of the four messages.
        w.Next();
        TypeAndEnter(w, "1101");
        TypeAndEnter(w, "1101");
        w.Type(kCode, "");
        w.PressKeyOn(kCode, Key::Return);
        // Called on the page directly: its only code is already listed, so it adds nothing and
        // returns false.
        EXPECT_FALSE(m_page->AddCodeList("1101.TW,")) << "nothing new";
    });
    // An ASSERT, since the lines below index up to m_shown[3].
    ASSERT_EQ(m_shown.size(), 4u);
    EXPECT_EQ(m_shown[0], (Shown{48045, "请至少选择一个商品", 0}));
    EXPECT_EQ(m_shown[1], (Shown{48019, "您输入的商品已经存在。", 0}));
    EXPECT_EQ(m_shown[2], (Shown{48004, "您尚未选定商品", 0}));
    EXPECT_EQ(m_shown[3].text, "商品组合内不允许有重复的商品。\n以下的商品已经存在:\n1101.TW 台泥,\n请按确定按钮继续修改。");
}

}  // namespace
}  // namespace selection_test
