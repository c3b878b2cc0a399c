// sheetport-snapshots run as a person runs it: every dialog template of the
// product in both languages becomes a picture that shows something and has
// the template's client size in pixels (a wizard page: the sheet's picture,
// which holds the page above the wizard buttons).
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "afx/DialogTemplate.h"
#include "afx/DialogUnits.h"
#include "afx/ModuleState.h"
#include "afx/Resources.h"
#include "resources/ProductModule.h"

namespace {

struct Expected {
    UINT nTemplateId;
    // Chooses the size check: a plain dialog's picture must match the template exactly, while a
    // page's picture shows the whole sheet and so only has lower bounds.
    bool bWizardPage;
};

// Six templates in two languages make the twelve file names the tests look for, so this table and
// what the program writes have to change together.
constexpr Expected kPictures[] = {
    {601, true}, {602, false}, {603, true}, {1001, true}, {1007, false}, {1008, true},
};

// The language selects the template to load and the suffix names the file, so 601 in traditional
// Chinese is looked up as "601-tw.png".
constexpr struct {
    LANGID lang;
    const char* suffix;
} kLanguages[] = {{LANG_TRADITIONAL_CHINESE, "tw"}, {LANG_SIMPLIFIED_CHINESE, "cn"}};

// A picture read back: its size and how many colours it uses.
struct Png {
    int cx = 0;
    int cy = 0;
    // Counts distinct 32-bit pixel values; a picture of one flat colour has 1, and one that could
    // not be read keeps 0.
    size_t nColours = 0;
    bool bRead = false;

    explicit Png(const std::string& path) {
        cairo_surface_t* pSurface = cairo_image_surface_create_from_png(path.c_str());
        // cairo hands back a surface object even when the file is missing or broken, so the status
        // tells success from failure and the surface is destroyed on both paths.
        bRead = cairo_surface_status(pSurface) == CAIRO_STATUS_SUCCESS;
        if (bRead) {
            cx = cairo_image_surface_get_width(pSurface);
            cy = cairo_image_surface_get_height(pSurface);
            // cairo asks for a flush before the pixel memory is read directly.
            cairo_surface_flush(pSurface);
            const unsigned char* pData = cairo_image_surface_get_data(pSurface);
            // The stride is the length of a row in bytes, so each row is found by adding to the
            // byte pointer before the cast to 32-bit pixels.
            const int stride = cairo_image_surface_get_stride(pSurface);
            std::set<uint32_t> colours;
            for (int y = 0; y < cy; ++y)
                for (int x = 0; x < cx; ++x) colours.insert(reinterpret_cast<const uint32_t*>(pData + y * stride)[x]);
            nColours = colours.size();
        }
        cairo_surface_destroy(pSurface);
    }
};

// A file that cannot be opened reads as an empty string; if both pictures of a pair were missing
// they would compare equal and fail the test that wants them to differ.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SnapshotsTest : public ::testing::Test {
protected:
    // Runs once before the first test, so the tests share the pictures of a single run. Without a
    // display it leaves s_folder empty, which SetUp takes as the sign to skip.
    static void SetUpTestSuite() {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) return;
        s_folder = ::testing::TempDir() + "sheetport-snapshots";
        // Pictures left by an earlier run would upset the exact comparison of file names and could
        // stand in for ones no longer written.
        std::filesystem::remove_all(s_folder);
        const std::string command = std::string("'") + SHEETPORT_SNAPSHOTS + "' '" + s_folder + "' >/dev/null";
        s_nExit = std::system(command.c_str());
    }
    void SetUp() override {
        if (s_folder.empty()) GTEST_SKIP() << "DISPLAY is not set";
        // A fatal failure in SetUp keeps the test body from running, so no test looks at pictures
        // of a failed run.
        ASSERT_EQ(s_nExit, 0) << "sheetport-snapshots failed";
    }

    static std::string s_folder;  // where the program wrote; empty without a display
    static int s_nExit;           // the program's exit status
};

std::string SnapshotsTest::s_folder;
int SnapshotsTest::s_nExit = -1;

TEST_F(SnapshotsTest, EveryTemplateInBothLanguagesIsAPictureOfItsClientSize) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    const LANGID saved = AfxGetResourceLanguage();
    for (const auto& language : kLanguages) {
        AfxSetResourceLanguage(language.lang);
        for (const Expected& expected : kPictures) {
            const std::string name = std::to_string(expected.nTemplateId) + "-" + language.suffix + ".png";
            SCOPED_TRACE(name);
            DialogTemplate tmpl;
            std::string error;
            ASSERT_TRUE(LoadDialogTemplate(AfxGetResourceHandle(), expected.nTemplateId, tmpl, &error)) << error;
            ASSERT_EQ(tmpl.lang, language.lang);
            // Dialog units scale with the font, so the base units come from the template's own
            // face and size, separately for each language.
            const DialogBaseUnits base = GetDialogBaseUnits(tmpl.faceName, tmpl.pointSize);
            const int cx = DialogUnitsToPixelsX(tmpl.cx, base), cy = DialogUnitsToPixelsY(tmpl.cy, base);

            const Png png(s_folder + "/" + name);
            ASSERT_TRUE(png.bRead);
            EXPECT_GT(png.nColours, 16u) << "not blank: text and controls in several shades";
            if (expected.bWizardPage) {
                // The sheet is as wide as its page, which sits above the buttons.
                EXPECT_GE(png.cx, cx);
                EXPECT_GT(png.cy, cy);
            } else {
                EXPECT_EQ(png.cx, cx);
                EXPECT_EQ(png.cy, cy);
            }
        }
    }
    AfxSetResourceLanguage(saved);
}

// Comparing whole sets catches a missing picture as well as an extra one.
TEST_F(SnapshotsTest, WritesTheTwelvePicturesAndNothingElse) {
    std::set<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(s_folder)) written.insert(entry.path().filename().string());
    std::set<std::string> expected;
    for (const auto& language : kLanguages)
        for (const Expected& picture : kPictures)
            expected.insert(std::to_string(picture.nTemplateId) + "-" + language.suffix + ".png");
    EXPECT_EQ(written, expected);
}

// Each language's picture shows its own texts.
TEST_F(SnapshotsTest, TheLanguagesPicturesDiffer) {
    for (const Expected& picture : kPictures) {
        const std::string base = s_folder + "/" + std::to_string(picture.nTemplateId);
        EXPECT_NE(ReadFile(base + "-tw.png"), ReadFile(base + "-cn.png")) << picture.nTemplateId;
    }
}

}  // namespace
