/*
 * Covers resource lookup by id, name and type, string loading by language, and the module state
 * that decides which resources an unqualified LoadString uses. The fixture supplies a state around
 * the test resource module, and tests that load strings through CString make it current with
 * AFX_MANAGE_STATE first. The language is a setting shared by the tests, so the fixture resets it.
 * The last test checks how environment variables select that language.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "afx/CString.h"
#include "afx/CWinApp.h"
#include "afx/ModuleState.h"
#include "afx/Resources.h"

extern const AfxResourceModule g_AfxTestResources;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    // Set before and after each test, because some tests switch to Simplified Chinese and would
    // otherwise pass that on to the next.
    void SetUp() override { AfxSetResourceLanguage(LANG_TRADITIONAL_CHINESE); }
    void TearDown() override { AfxSetResourceLanguage(LANG_TRADITIONAL_CHINESE); }
    AFX_MODULE_STATE m_state{&g_AfxTestResources, "afx-tests"};
};

}  // namespace

TEST_F(ResourcesTest, FindsByIdAndTypeNameOnly) {
    HRSRC found = FindResource(&g_AfxTestResources, MAKEINTRESOURCE(7), "TEXTFILE");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(SizeofResource(&g_AfxTestResources, found), 11u);  // no terminator counted
    EXPECT_EQ(std::memcmp(LockResource(LoadResource(&g_AfxTestResources, found)), "seven bytes", 11), 0);
    EXPECT_NE(FindResource(&g_AfxTestResources, MAKEINTRESOURCE(7), "textfile"), nullptr);
    // A name made of # and digits is the same as the integer id, so this finds resource 7 again.
    EXPECT_NE(FindResource(&g_AfxTestResources, "#7", "TEXTFILE"), nullptr);
    EXPECT_NE(FindResource(&g_AfxTestResources, "named", "TEXTFILE"), nullptr);
    EXPECT_EQ(FindResource(&g_AfxTestResources, MAKEINTRESOURCE(9), "TEXTFILE"), nullptr);  // a dialog
    EXPECT_NE(FindResource(&g_AfxTestResources, MAKEINTRESOURCE(9), RT_DIALOG), nullptr);
    EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(7), "TEXTFILE"), nullptr);
    // Only in 1028, yet found from a Simplified Chinese process.
    AfxSetResourceLanguage(LANG_SIMPLIFIED_CHINESE);
    EXPECT_NE(FindResource(&g_AfxTestResources, MAKEINTRESOURCE(9), RT_DIALOG), nullptr);
}

TEST_F(ResourcesTest, StringsFollowTheLanguageAndFallBack) {
    AFX_MANAGE_STATE(&m_state);
    CString s;
    EXPECT_TRUE(s.LoadString(1));
    EXPECT_EQ(s, "繁體");
    EXPECT_TRUE(s.LoadString(3));
    EXPECT_EQ(s, "line\nbreak\tA");
    AfxSetResourceLanguage(LANG_SIMPLIFIED_CHINESE);
    EXPECT_TRUE(s.LoadString(1));
    EXPECT_EQ(s, "简体");
    EXPECT_TRUE(s.LoadString(2));
    // String 2 has no Simplified Chinese text, so the Traditional one is returned instead of a
    // failure.
    EXPECT_EQ(s, "only traditional");
    EXPECT_FALSE(s.LoadString(4));
    // The failed load also clears the text left by the previous one.
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_TRUE(s.LoadString(5));  // present but empty
}

TEST_F(ResourcesTest, ModuleStateSwitchesAndRestores) {
    EXPECT_EQ(AfxGetResourceHandle(), nullptr);
    {
        // The state is current only until the enclosing block ends, so the braces are what let the
        // checks below see the old null handle again.
        AFX_MANAGE_STATE(&m_state);
        EXPECT_EQ(AfxGetResourceHandle(), &g_AfxTestResources);
        CString s;
        EXPECT_TRUE(s.LoadString(1));
    }
    EXPECT_EQ(AfxGetResourceHandle(), nullptr);
    CString s;
    EXPECT_FALSE(s.LoadString(1));
    // The application object takes its instance handle from the state passed in and registers
    // itself there, even though that state is not the current one here.
    CWinApp app("test", &m_state);
    EXPECT_EQ(app.m_hInstance, &g_AfxTestResources);
    EXPECT_EQ(m_state.m_pCurrentWinApp, &app);
}

TEST_F(ResourcesTest, LoadStringCutsAtCharacterBoundary) {
    char buffer[6];
    // "繁體" is six bytes; five fit with the NUL, so only one character is kept.
    EXPECT_EQ(LoadString(&g_AfxTestResources, 1, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "繁");
    EXPECT_EQ(LoadString(&g_AfxTestResources, 99, buffer, sizeof buffer), 0);
}

TEST(ResourceLanguage, ChoiceRule) {
    struct Case {
        std::map<std::string, std::string> env;
        LANGID expected;
    } cases[] = {
        {{}, LANG_TRADITIONAL_CHINESE},
        {{{"SHEETPORT_LANG", "zh_CN"}}, LANG_SIMPLIFIED_CHINESE},
        {{{"SHEETPORT_LANG", "zh_TW"}, {"LANG", "zh_CN.UTF-8"}}, LANG_TRADITIONAL_CHINESE},
        {{{"LANG", "zh_CN.UTF-8"}}, LANG_SIMPLIFIED_CHINESE},
        {{{"LANG", "zh_SG"}}, LANG_SIMPLIFIED_CHINESE},
        {{{"LC_ALL", "en_US.UTF-8"}, {"LANG", "zh_CN"}}, LANG_TRADITIONAL_CHINESE},
        {{{"LC_MESSAGES", "zh_CN"}, {"LANG", "zh_TW"}}, LANG_SIMPLIFIED_CHINESE},
    };
    for (const Case& c : cases) {
        // Static so that the lambda can read it without a capture, which keeps the lambda
        // convertible to a plain function pointer.
        static const std::map<std::string, std::string>* current;
        current = &c.env;
        auto lookup = [](const char* name) -> const char* {
            auto it = current->find(name);
            return it == current->end() ? nullptr : it->second.c_str();
        };
        // The first variable set decides, in the order SHEETPORT_LANG, LC_ALL or LC_MESSAGES, then
        // LANG. With LC_ALL at en_US.UTF-8, a LANG of zh_CN is not consulted and the default,
        // Traditional Chinese, stands.
        EXPECT_EQ(AfxChooseResourceLanguage(lookup), c.expected);
    }
}
