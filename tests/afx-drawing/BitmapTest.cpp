/*
 * Tests bitmaps from three sides: the image strips in the product's resources, the text format
 * bitmaps are read from, and the handles that lead back to a bitmap object. The strip tests load
 * by resource id and check pixels, first directly and then after drawing one image into a
 * CImageDC. The text tests feed small hand-written bitmaps and compare error messages or stored
 * colours. The handle test follows one bitmap through copy, move, deletion and destruction.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "afx-drawing/ImageProbe.h"
#include "afx/CBitmap.h"
#include "afx/CImageDC.h"
#include "afx/ModuleState.h"
#include "resources/ProductModule.h"

namespace {

// The strips' background colour, which the drawing test passes as the colour to leave out.
constexpr COLORREF kTransparent = RGB(192, 192, 192);

// A strip's resource id and the least number of 16-pixel-wide images it must hold.
struct Strip {
    UINT id;
    int minimumImages;
};

}  // namespace

TEST(BitmapTest, StripsAreRowsOf16x16ImagesEachWithADrawing) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    for (const Strip& strip : {Strip{1100, 11}, Strip{1101, 1}, Strip{1102, 3}}) {
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadBitmap(strip.id)) << strip.id;
        EXPECT_EQ(bitmap.GetHeight(), 16);
        EXPECT_EQ(bitmap.GetWidth() % 16, 0);
        const int images = bitmap.GetWidth() / 16;
        EXPECT_GE(images, strip.minimumImages) << strip.id;
        // This strip must hold exactly 11 images, 176 pixels across; the drawing test relies on
        // that when it takes index 11 as the first one past the end.
        if (strip.id == 1100) {
            EXPECT_EQ(images, 11);
        }
        for (int image = 0; image < images; ++image) {
            int drawn = 0;
            for (int y = 0; y < 16; ++y) {
                // Each comparison adds 0 or 1, so drawn counts the pixels of this 16x16 cell that
                // are not background.
                for (int x = 0; x < 16; ++x) drawn += bitmap.GetPixel(image * 16 + x, y) != kTransparent;
            }
            EXPECT_GE(drawn, 12) << "bitmap " << strip.id << " image " << image;
            // Only the cell's top left pixel is sampled.
            EXPECT_EQ(bitmap.GetPixel(image * 16, 0), kTransparent);  // the background surrounds each image
        }
    }
}

TEST(BitmapTest, ImagesTheButtonsNameLookAsDescribed) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CBitmap arrows, plus;
    ASSERT_TRUE(arrows.LoadBitmap(1100));
    ASSERT_TRUE(plus.LoadBitmap(1101));
    // Counts the pixels of one 16x16 cell that satisfy the predicate; image 7 covers columns 112
    // to 127.
    auto count = [](const CBitmap& b, int image, auto predicate) {
        int n = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) n += predicate(b.GetPixel(image * 16 + x, y)) ? 1 : 0;
        }
        return n;
    };
    // Ranges rather than exact colours, so shades within an image count too.
    auto reddish = [](COLORREF c) { return GetRValue(c) > 160 && GetGValue(c) < 80 && GetBValue(c) < 80; };
    auto greenish = [](COLORREF c) { return GetGValue(c) > 100 && GetRValue(c) < 80 && GetBValue(c) < 80; };
    EXPECT_GT(count(arrows, 7, reddish), 20);  // the red cross
    EXPECT_GT(count(plus, 0, greenish), 20);   // the plus sign

    // The up arrow is the down arrow upside down.
    for (int y = 0; y < 16; ++y) {
        // Compares image 0 with image 1 read from the bottom: pixel (3,0) must equal pixel
        // (19,15).
        for (int x = 0; x < 16; ++x) ASSERT_EQ(arrows.GetPixel(x, y), arrows.GetPixel(16 + x, 15 - y));
    }
}

TEST(BitmapTest, TextFormatErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"BITMAP 2 1\nCOLOR . C0C0C0\nPIXELS\n.x\n", "line 4: character 'x' has no COLOR"},
        {"BITMAP 2 1\nCOLOR . C0C0C0\nPIXELS\n...\n", "line 4: a pixel row of 3 characters, expected 2"},
        {"BITMAP 2 2\nCOLOR . C0C0C0\nPIXELS\n..\n", "line 4: only 1 of 2 pixel rows"},
        {"BITMAP 2 1\nCOLOR . C0C0C0\nPIXELS\n..\n..\n", "line 5: more than 1 pixel rows"},
        {"BITMAP 2 1\nCOLOR . C0C0CG\n", "line 2: expected COLOR <char> <RRGGBB>"},
        {"BITMAP 2 1\nCOLOR . C0C0C0\nCOLOR . 000000\n", "line 3: COLOR '.' given twice"},
        {"PIXELS\n", "line 1: PIXELS before BITMAP"},
        {"BITMAP 0 1\n", "line 1: expected BITMAP <width> <height>"},
        {"SHAPE\n", "line 1: unknown statement \"SHAPE\""},
    };
    for (const Case& c : cases) {
        CBitmap bitmap;
        std::string error;
        EXPECT_FALSE(bitmap.LoadFromText(c.text, &error)) << c.text;
        // rfind from position 0 can match only at the start, so this is a prefix test and the
        // message may go on after the expected text.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "got: " << error << "\nexpected: " << c.expected;
        // A failed parse must leave no half-built bitmap behind.
        EXPECT_FALSE(bitmap.IsCreated());
    }
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromText("# two pixels\nBITMAP 2 1\nCOLOR . C0C0C0\nCOLOR r FF0000\nPIXELS\n.r\n"));
    EXPECT_EQ(bitmap.GetPixel(1, 0), RGB(255, 0, 0));
    // A COLORREF keeps red in its lowest byte, so RGB(255, 0, 0) is 0x0000FF there, while the
    // stored pixel has red in the third byte.
    EXPECT_EQ(bitmap.GetBits()[1], 0xFF0000u);  // stored as 0x00RRGGBB
    // Columns run from 0 to 1, so 2 is the first one outside.
    EXPECT_EQ(bitmap.GetPixel(2, 0), CLR_INVALID);
}

TEST(BitmapTest, DrawsOneImageOfAStripWithItsTransparentColourLeftOut) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CBitmap strip;
    ASSERT_TRUE(strip.LoadBitmap(1100));
    CImageDC dc(40, 20);
    // Differs from the transparent colour, so a pixel that was left out can be told from one that
    // was drawn.
    const COLORREF face = RGB(0, 128, 0);
    dc.FillSolidRect(0, 0, 40, 20, face);
    // Image 7 lands on columns 10 to 25 and rows 2 to 17, wholly inside the 40x20 surface.
    ASSERT_TRUE(dc.DrawTransparentImage(10, 2, strip, 7, 16, 16, kTransparent));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const COLORREF source = strip.GetPixel(7 * 16 + x, y);
            ASSERT_EQ(dc.GetPixel(10 + x, 2 + y), source == kTransparent ? face : source) << x << "," << y;
        }
    }
    // Covers the 10 columns left of the cell, 200 pixels, which must all keep the fill colour.
    EXPECT_EQ(CountPixels(dc, CRect(0, 0, 10, 20), face), 10 * 20);                // nothing outside the image's cell
    EXPECT_FALSE(dc.DrawTransparentImage(0, 0, strip, 11, 16, 16, kTransparent));  // past the last image
    EXPECT_FALSE(dc.DrawTransparentImage(0, 0, strip, -1, 16, 16, kTransparent));
}

// A handle finds its bitmap only while the bitmap lives and holds pixels; a
// copy is a bitmap of its own and a moved-from bitmap finds nothing.
TEST(BitmapTest, HandleFindsOnlyALiveBitmap) {
    const char* kText = "BITMAP 2 1\nCOLOR . C0C0C0\nCOLOR r FF0000\nPIXELS\n.r\n";
    CBitmap empty;
    EXPECT_EQ(empty.GetSafeHandle(), nullptr);
    EXPECT_EQ(CBitmap::FromHandle(nullptr), nullptr);
    // Declared outside the block so that the handle can still be looked up once its bitmap is
    // destroyed.
    HBITMAP hGone = nullptr;
    {
        auto pBitmap = std::make_unique<CBitmap>();
        ASSERT_TRUE(pBitmap->LoadFromText(kText));
        hGone = *pBitmap;
        ASSERT_NE(hGone, nullptr);
        EXPECT_EQ(CBitmap::FromHandle(hGone), pBitmap.get());

        CBitmap copy(*pBitmap);
        EXPECT_NE(copy.GetSafeHandle(), hGone);
        EXPECT_EQ(CBitmap::FromHandle(copy), &copy);
        EXPECT_EQ(CBitmap::FromHandle(copy)->GetPixel(1, 0), RGB(255, 0, 0));

        CBitmap moved(std::move(copy));
        // Reading the moved-from object is intended: it must have given up its handle.
        EXPECT_EQ(copy.GetSafeHandle(), nullptr);
        EXPECT_EQ(CBitmap::FromHandle(moved), &moved);

        // Kept before the deletion, because afterwards the bitmap itself gives only null.
        HBITMAP hMoved = moved;
        ASSERT_TRUE(moved.DeleteObject());
        EXPECT_EQ(CBitmap::FromHandle(hMoved), nullptr) << "a deleted bitmap";
        EXPECT_EQ(moved.GetSafeHandle(), nullptr);
    }
    EXPECT_EQ(CBitmap::FromHandle(hGone), nullptr) << "a destroyed bitmap";
    // The address of a local int is a non-null value that belongs to no bitmap; the lookup must
    // answer null for it.
    int unrelated = 0;
    EXPECT_EQ(CBitmap::FromHandle(reinterpret_cast<HBITMAP>(&unrelated)), nullptr);
}
