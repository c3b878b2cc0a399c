// The common library's message boxes: the text of a module's string in the
// interface language, the string id the automation sees, the answer.
#include <gtest/gtest.h>

#include "afx/Automation.h"
#include "afx/CWnd.h"
#include "afx/Resources.h"
#include "resources/ProductModule.h"
#include "terminal/DllMessage.h"

using automation::ModalWindow;

namespace {

// The 99999 defaults differ from every id a test expects, including the 0 of a composed text, so a
// box that never opened shows up as a mismatch.
struct Seen {
    std::string text;
    std::string caption;
    UINT nStringId = 99999;
    UINT nStyle = 99999;
};

// Answers the next message box with nAnswer and records what it showed.
void AnswerNextBox(Seen& seen, int nAnswer) {
    // The handler has to be queued before the call that opens the box, because that call returns
    // only once the box is answered. It holds seen by reference, so the caller's Seen must outlive
    // the box.
    automation::PushModalHandler([&seen, nAnswer](ModalWindow& box) {
        // A failed ASSERT_TRUE leaves only this lambda, so seen keeps its old values and the
        // caller's own checks fail as well.
        ASSERT_TRUE(box.IsMessageBox());
        seen = {box.MessageText(), box.Caption(), box.MessageStringId(), box.MessageStyle()};
        box.Answer(nAnswer);
    });
}

class DllMessageTest : public ::testing::Test {
protected:
    // Handlers and language outlive a single test. Without this, a leftover handler would answer a
    // box of the next test, and that test would read its texts in the wrong language.
    void TearDown() override {
        automation::ClearModalHandlers();
        AfxSetResourceLanguage(LANG_TRADITIONAL_CHINESE);
    }
};

TEST_F(DllMessageTest, ShowsTheModulesStringInTheInterfaceLanguage) {
    struct Case {
        LANGID lang;
        const char* text;
        const char* caption;
    };
    const Case cases[] = {
        {LANG_TRADITIONAL_CHINESE, "請至少選取一欄位", "訊息"},
        {LANG_SIMPLIFIED_CHINESE, "请至少选择一个字段", "信息"},
    };
    for (const Case& c : cases) {
        AfxSetResourceLanguage(c.lang);
        Seen seen;
        AnswerNextBox(seen, IDOK);
        EXPECT_EQ(ktShowDllMessage(nullptr, &g_SheetPortApResources, 48043, MB_OK), IDOK);
        EXPECT_EQ(seen.text, c.text);
        EXPECT_EQ(seen.caption, c.caption);
        EXPECT_EQ(seen.nStringId, 48043u) << "the automation sees which string it was";
        // The mask keeps only the bits that choose the buttons, so an added icon flag would not
        // disturb the comparison.
        EXPECT_EQ(seen.nStyle & MB_TYPEMASK, MB_OK);
    }
}

TEST_F(DllMessageTest, ReturnsTheButtonPressed) {
    for (const int answer : {IDYES, IDNO}) {
        Seen seen;
        AnswerNextBox(seen, answer);
        EXPECT_EQ(ktShowDllMessage(nullptr, &g_SheetPortApResources, 48021, MB_YESNO), answer);
        EXPECT_EQ(seen.text, "無相似商品,是否改看全部商品？");
        EXPECT_EQ(seen.nStyle & MB_TYPEMASK, MB_YESNO);
    }
}

TEST_F(DllMessageTest, ANullModuleMeansTheCurrentResources) {
    // The guard keeps the product's module current until the end of the test, and the null module
    // below resolves to it.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    Seen seen;
    AnswerNextBox(seen, IDOK);
    ktShowDllMessage(nullptr, nullptr, 48019, MB_OK);
    EXPECT_EQ(seen.text, "您輸入的商品已經存在。");
}

TEST_F(DllMessageTest, AMissingStringShowsAnEmptyBoxAndSaysSo) {
    Seen seen;
    AnswerNextBox(seen, IDOK);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ktShowDllMessage(nullptr, &g_SheetPortApResources, 47999, MB_OK), IDOK);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "ktShowDllMessage: string 47999 is missing\n");
    EXPECT_EQ(seen.text, "");
    EXPECT_EQ(seen.nStringId, 47999u);
}

TEST_F(DllMessageTest, ShowMessageStrShowsTheTextAsGiven) {
    Seen seen;
    AnswerNextBox(seen, IDOK);
    const char* text = "商品組合內不允許有重複的商品。\n以下的商品已經存在:\n2330.TW,\n請按確定按鈕繼續修改。";
    EXPECT_EQ(ktShowMessageStr(nullptr, text, MB_OK), IDOK);
    EXPECT_EQ(seen.text, text);
    EXPECT_EQ(seen.nStringId, 0u) << "a composed text comes from no string";

    // seen still holds the long text from the first box, so the empty text expected below can only
    // come from this second one.
    AnswerNextBox(seen, IDOK);
    EXPECT_EQ(ktShowMessageStr(nullptr, nullptr, MB_OK), IDOK);
    EXPECT_EQ(seen.text, "");
}

}  // namespace
