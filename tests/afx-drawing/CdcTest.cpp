/*
 * Exercises the drawing context against an in-memory image: each test draws through CDC calls and
 * then reads pixels, ink bounds or returned values back. The CdcTest fixture gives each test a
 * fresh white 200x60 image with a 9-point font selected, and puts the old font back afterwards.
 * Attributes such as colours, background mode, selected objects and current position stay in the
 * context between calls, so the order of calls inside a test matters. CountPixels and InkBounds
 * turn the image into numbers that can be compared. The last test needs no context and checks the
 * system colour table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "afx-drawing/ImageProbe.h"
#include "afx/CBrush.h"
#include "afx/CDC.h"
#include "afx/CFont.h"
#include "afx/CImageDC.h"
#include "afx/CPen.h"
#include "afx/DialogUnits.h"

namespace {

// A COLORREF keeps red in its lowest byte, so kRed is 0x000000FF and kBlue is 0x00FF0000.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A 200x60 image with the template font of the Traditional interface selected.
class CdcTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The size is in tenths of a point, so 90 means 9 points, the size the dialog templates
        // use.
        m_font.CreatePointFont(90, "新細明體");
        m_pOldFont = m_dc.SelectObject(&m_font);
    }
    // The context must let go of m_font before the fixture is destroyed: members die in reverse
    // order, so the font goes while m_dc still exists.
    void TearDown() override { m_dc.SelectObject(m_pOldFont); }

    // Declared ahead of m_font so that it is built first and destroyed last.
    CImageDC m_dc{200, 60};
    CFont m_font;
    CFont* m_pOldFont = nullptr;
};

}  // namespace

TEST_F(CdcTest, StartsWithBlackTextOnWhiteOpaqueAndSettersReturnTheOldValue) {
    CImageDC dc(4, 4);
    EXPECT_EQ(dc.GetTextColor(), kBlack);
    EXPECT_EQ(dc.GetBkColor(), kWhite);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetPixel(0, 0), kWhite);

    // Each setter hands back the value it replaced, so the second SetTextColor call also proves
    // that the first one took effect.
    EXPECT_EQ(dc.SetTextColor(kRed), kBlack);
    EXPECT_EQ(dc.SetTextColor(kBlue), kRed);
    EXPECT_EQ(dc.SetBkColor(kGreen), kWhite);
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(dc.SetBkMode(7), 0);  // not a mode: refused, mode kept
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
}

TEST_F(CdcTest, FillSolidRectFillsExactlyAndLeavesTheBackgroundColourSet) {
    m_dc.SetBkColor(kWhite);
    // The arguments are x, y, width and height: 10 + 20 and 10 + 5 give the excluded edges 30 and
    // 15, so the last filled pixel is (29, 14).
    m_dc.FillSolidRect(10, 10, 20, 5, kRed);
    EXPECT_EQ(m_dc.GetBkColor(), kRed);
    EXPECT_EQ(m_dc.GetPixel(10, 10), kRed);
    EXPECT_EQ(m_dc.GetPixel(29, 14), kRed);
    EXPECT_EQ(m_dc.GetPixel(30, 14), kWhite);  // right and bottom edges are outside
    EXPECT_EQ(m_dc.GetPixel(29, 15), kWhite);
    EXPECT_EQ(m_dc.GetPixel(9, 10), kWhite);

    // The next opaque text picks up the fill colour as its background.
    m_dc.TextOut(100, 20, CString("."));
    // The point given to TextOut is the top left of the cell, where a full stop has no ink, so the
    // pixel shows the background colour.
    EXPECT_EQ(m_dc.GetPixel(100, 20), kRed);
}

TEST_F(CdcTest, ExtTextOutOpaqueFillsTheRectangleEvenWithoutText) {
    m_dc.SetBkColor(kBlue);
    const CRect rect(5, 5, 25, 25);
    EXPECT_TRUE(m_dc.ExtTextOut(5, 5, ETO_OPAQUE, &rect, CString()));
    // The rectangle is 20 by 20, so all 400 pixels must be blue; the white pixel at (25, 25) shows
    // that the fill stops at the excluded corner.
    EXPECT_EQ(CountPixels(m_dc, rect, kBlue), rect.Width() * rect.Height());
    EXPECT_EQ(m_dc.GetPixel(25, 25), kWhite);

    // Without ETO_OPAQUE an empty text changes nothing.
    m_dc.SetBkColor(kRed);
    // The background is red by now, so an unwanted fill would lower the count of blue pixels below
    // 400.
    EXPECT_TRUE(m_dc.ExtTextOut(5, 5, 0, &rect, CString()));
    EXPECT_EQ(CountPixels(m_dc, rect, kBlue), rect.Width() * rect.Height());
}

TEST_F(CdcTest, OpaqueTextFillsItsCellAndTransparentTextDoesNot) {
    struct Case {
        int mode;
        COLORREF expectedAboveTheDot;
    };
    for (const Case& c : {Case{OPAQUE, kBlue}, Case{TRANSPARENT, kRed}}) {
        // FillSolidRect also sets the background colour, so SetBkColor(kBlue) has to follow it. In
        // the other order the opaque cell would be red on red and the two modes would look the
        // same.
        m_dc.FillSolidRect(0, 0, 200, 60, kRed);
        m_dc.SetBkColor(kBlue);
        m_dc.SetBkMode(c.mode);
        m_dc.TextOut(20, 10, CString("."));
        // The cell's top row is above the full stop's ink.
        EXPECT_EQ(m_dc.GetPixel(20, 10), c.expectedAboveTheDot) << "mode " << c.mode;
        EXPECT_EQ(m_dc.GetPixel(19, 10), kRed);
        TEXTMETRIC tm{};
        m_dc.GetTextMetrics(&tm);
        // The cell starts at row 10 and its last row is 10 + tmHeight - 1, so this pixel is the
        // first one below it.
        EXPECT_EQ(m_dc.GetPixel(20, 10 + tm.tmHeight), kRed);  // the cell is tmHeight tall
    }
}

TEST_F(CdcTest, EtoClippedKeepsTextInsideTheRectangle) {
    m_dc.SetTextColor(kBlack);
    m_dc.SetBkMode(TRANSPARENT);
    // Only 8 pixels wide, far less than eight capital W's need, so the text is certain to reach
    // the right edge.
    const CRect clip(10, 5, 18, 40);
    m_dc.ExtTextOut(10, 5, ETO_CLIPPED, &clip, CString("WWWWWWWW"));
    // Some ink must be inside first; without this check, text that was not drawn at all would have
    // empty bounds and could pass the comparison with the right edge.
    EXPECT_FALSE(InkBounds(m_dc, clip, kWhite).IsRectEmpty());
    const CRect ink = InkBounds(m_dc, CRect(0, 0, 200, 60), kWhite);
    EXPECT_GE(ink.left, clip.left);
    // InkBounds gives a right edge one past the last inked column, the same convention as
    // clip.right, so equality is allowed.
    EXPECT_LE(ink.right, clip.right);

    // Unclipped, the same text runs past the rectangle.
    m_dc.ExtTextOut(10, 30, 0, &clip, CString("WWWWWWWW"));
    // The rectangle is passed here too, but with no option flags it does not limit the text.
    // Measuring from row 30 down looks at the second string only.
    EXPECT_GT(InkBounds(m_dc, CRect(0, 30, 200, 60), kWhite).right, clip.right);
}

TEST_F(CdcTest, FocusRectangleIsAnXorThatASecondCallErases) {
    // A background with several colours, so that inversion shows everywhere.
    for (int x = 0; x < 40; ++x) m_dc.FillSolidRect(x, 0, 1, 40, RGB(x * 6, 255 - x * 6, 128));
    // A row-by-row snapshot of the 40x40 area taken before anything is inverted. Pixel (x, y) is
    // at index y * 40 + x, so (5, 5) is element 205.
    std::vector<COLORREF> before;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) before.push_back(m_dc.GetPixel(x, y));
    }
    auto at = [&](int x, int y) { return before[static_cast<size_t>(y * 40 + x)]; };
    // Flips the three colour bytes and leaves the top byte zero. Column 5 holds RGB(30, 225, 128),
    // which becomes RGB(225, 30, 127). No byte equals its own complement, so an inverted pixel
    // differs from the original whatever its colour.
    auto inverted = [](COLORREF c) { return c ^ 0x00FFFFFF; };

    const CRect rect(5, 5, 25, 20);
    m_dc.DrawFocusRect(&rect);
    EXPECT_EQ(m_dc.GetPixel(5, 5), inverted(at(5, 5)));  // dotted: every other pixel
    EXPECT_EQ(m_dc.GetPixel(6, 5), at(6, 5));
    EXPECT_EQ(m_dc.GetPixel(7, 5), inverted(at(7, 5)));
    EXPECT_EQ(m_dc.GetPixel(10, 10), at(10, 10));  // inside untouched
    EXPECT_EQ(m_dc.GetPixel(25, 5), at(25, 5));    // right edge excluded

    // The same dots are inverted again, and c ^ mask ^ mask is c. The whole area is compared, not
    // just the border, so a stray pixel outside the rectangle would show as well.
    m_dc.DrawFocusRect(&rect);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) ASSERT_EQ(m_dc.GetPixel(x, y), at(x, y)) << x << "," << y;
    }
}

TEST_F(CdcTest, TextExtentOfTheAlphabetGivesTheDialogBaseUnits) {
    // All 52 letters, upper and lower case: their average width is what the horizontal dialog unit
    // is based on.
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    for (const char* face : {"新細明體", "宋体"}) {
        CFont font;
        font.CreatePointFont(90, face);
        CFont* old = m_dc.SelectObject(&font);
        const CSize extent = m_dc.GetTextExtent(letters.c_str(), static_cast<int>(letters.size()));
        TEXTMETRIC tm{};
        ASSERT_TRUE(m_dc.GetTextMetrics(&tm));
        // The local font must be out of the context before it is destroyed at the end of this
        // pass.
        m_dc.SelectObject(old);

        const DialogBaseUnits base = GetDialogBaseUnits(face, 9);
        // Dividing the width of 52 letters by 26 gives twice the average, and adding 1 before
        // halving rounds it to nearest. A width of 312 gives 12 and then 6; a width of 338 gives
        // 13 and then 7.
        EXPECT_EQ((extent.cx / 26 + 1) / 2, base.cx) << face;
        EXPECT_EQ(tm.tmHeight, base.cy) << face;
        EXPECT_EQ(extent.cy, tm.tmHeight) << face;
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent) << face;
        EXPECT_EQ(tm.tmAveCharWidth, m_dc.GetTextExtent(CString("x")).cx) << face;
    }
}

TEST_F(CdcTest, SelectObjectReturnsThePreviousObject) {
    CPen red(PS_SOLID, 1, kRed), blue(PS_SOLID, 1, kBlue);
    // A context has a pen from the start, so the first selection returns a real object. It is kept
    // because selecting it again is what releases the local pens before they are destroyed.
    CPen* stock = m_dc.SelectObject(&red);
    ASSERT_NE(stock, nullptr);
    // The comparison is by address: the context returns the very CPen that was passed in, not
    // another wrapper for the same pen.
    EXPECT_EQ(m_dc.SelectObject(&blue), &red);
    EXPECT_EQ(m_dc.SelectObject(stock), &blue);

    CBrush green(kGreen);
    CBrush* stockBrush = m_dc.SelectObject(&green);
    ASSERT_NE(stockBrush, nullptr);
    EXPECT_EQ(m_dc.SelectObject(stockBrush), &green);

    CFont other;
    other.CreatePointFont(120, "宋体");
    // SetUp selected m_font, so that is the font being replaced here.
    EXPECT_EQ(m_dc.SelectObject(&other), &m_font);
    EXPECT_EQ(m_dc.SelectObject(&m_font), &other);
}

TEST_F(CdcTest, LinesStopBeforeTheirEndAndRectanglesUsePenAndBrush) {
    CPen pen(PS_SOLID, 1, RGB(200, 200, 200));
    CPen* oldPen = m_dc.SelectObject(&pen);
    m_dc.MoveTo(10, 5);
    EXPECT_TRUE(m_dc.LineTo(20, 5));
    // The line covers x 10 to 19, which is 10 pixels. The one-row strip spans the full image
    // width, so extra pixels at either end would be counted too.
    EXPECT_EQ(CountPixels(m_dc, CRect(0, 5, 200, 6), RGB(200, 200, 200)), 10);
    EXPECT_EQ(m_dc.GetPixel(20, 5), kWhite);
    // MoveTo returns the position it replaces, which makes it a way to read the current position.
    EXPECT_EQ(m_dc.MoveTo(0, 0), CPoint(20, 5));  // LineTo moved the current position

    CBrush brush(kGreen);
    CBrush* oldBrush = m_dc.SelectObject(&brush);
    // The right and bottom edges are excluded: the pen draws columns 30 and 39 and rows 10 and 19,
    // and the brush fills 31 to 38 by 11 to 18.
    m_dc.Rectangle(30, 10, 40, 20);
    EXPECT_EQ(m_dc.GetPixel(30, 10), RGB(200, 200, 200));
    EXPECT_EQ(m_dc.GetPixel(39, 19), RGB(200, 200, 200));
    EXPECT_EQ(m_dc.GetPixel(35, 15), kGreen);
    EXPECT_EQ(m_dc.GetPixel(40, 15), kWhite);

    // Besides releasing the local pen, this brings back the stock pen that the next line is drawn
    // with.
    m_dc.SelectObject(oldPen);
    m_dc.SelectObject(oldBrush);
    m_dc.MoveTo(10, 30);
    m_dc.LineTo(10, 35);  // the stock pen draws black
    // Rows 30 to 34 are black. The first line also crosses column 10, at row 5, but in grey, so it
    // does not add to the count.
    EXPECT_EQ(CountPixels(m_dc, CRect(10, 0, 11, 60), kBlack), 5);
}

TEST_F(CdcTest, RestoreDcBringsBackColoursModeAndObjects) {
    CPen pen(PS_SOLID, 1, kRed);
    // SaveDC returns the depth of the saved state, which RestoreDC accepts as an absolute level.
    // The fixture saves nothing, so this is the outermost state.
    const int level = m_dc.SaveDC();
    EXPECT_GT(level, 0);
    CPen* saved = m_dc.SelectObject(&pen);
    m_dc.SetTextColor(kRed);
    m_dc.SetBkColor(kGreen);
    m_dc.SetBkMode(TRANSPARENT);
    EXPECT_EQ(m_dc.SaveDC(), level + 1);
    m_dc.SetTextColor(kBlue);

    // A negative argument counts back from the newest state: -1 undoes only the change to blue and
    // brings back the red text saved second.
    EXPECT_TRUE(m_dc.RestoreDC(-1));
    EXPECT_EQ(m_dc.GetTextColor(), kRed);
    // Going back to the first level brings back the defaults and uses up that state, which is why
    // the same level is refused below.
    EXPECT_TRUE(m_dc.RestoreDC(level));
    EXPECT_EQ(m_dc.GetTextColor(), kBlack);
    EXPECT_EQ(m_dc.GetBkColor(), kWhite);
    EXPECT_EQ(m_dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(m_dc.SelectObject(&pen), saved);  // the pen selected before SaveDC is back

    EXPECT_FALSE(m_dc.RestoreDC(level));  // nothing saved any more
    EXPECT_FALSE(m_dc.RestoreDC(0));
}

TEST_F(CdcTest, DrawTextAlignsWithinItsRectangle) {
    m_dc.SetBkMode(TRANSPARENT);
    const CSize extent = m_dc.GetTextExtent(CString("WW"));
    // The cell is extent.cx wide in a rectangle 100 wide. With a width of 24, the left edges would
    // be 20 for left, 20 + 76 / 2 = 58 for centred and 120 - 24 = 96 for right alignment.
    struct Case {
        UINT format;
        int expectedLeft;  // where the text's cell starts
    };
    const CRect rect(20, 10, 120, 50);
    const Case cases[] = {
        {DT_LEFT | DT_SINGLELINE, rect.left},
        {DT_CENTER | DT_SINGLELINE, rect.left + (rect.Width() - extent.cx) / 2},
        {DT_RIGHT | DT_SINGLELINE, rect.right - extent.cx},
    };
    for (const Case& c : cases) {
        // Wipes the text of the previous pass, which would otherwise widen the ink bounds.
        m_dc.FillSolidRect(0, 0, 200, 60, kWhite);
        m_dc.DrawText(CString("WW"), CRect(rect), c.format | DT_VCENTER);
        const CRect ink = InkBounds(m_dc, CRect(0, 0, 200, 60), kWhite);
        ASSERT_FALSE(ink.IsRectEmpty());
        // Ink does not have to start or end exactly at the cell edges, hence the tolerance of 2
        // pixels.
        EXPECT_NEAR(ink.left, c.expectedLeft, 2) << c.format;
        EXPECT_NEAR(ink.right, c.expectedLeft + extent.cx, 2) << c.format;
        // Vertically centred: the cell is in the middle of the rectangle.
        const int cellTop = rect.top + (rect.Height() - extent.cy) / 2;
        // A 14-pixel cell in the 40-pixel rectangle would start at 10 + (40 - 14) / 2 = 23. Ink
        // may be shorter than the cell, so it only has to lie within it.
        EXPECT_GE(ink.top, cellTop);
        EXPECT_LE(ink.bottom, cellTop + extent.cy);
    }
}

TEST_F(CdcTest, DrawTextResolvesMnemonicsAndMeasuresWithCalcRect) {
    struct Case {
        const char* text;
        UINT format;
        // The text as it appears once prefixes are resolved. A single & vanishes and && becomes
        // one &, while DT_NOPREFIX keeps both the & and its width.
        const char* measuredAs;
    };
    const Case cases[] = {
        {"&OK", DT_SINGLELINE, "OK"},
        {"A&&B", DT_SINGLELINE, "A&B"},
        {"&OK", DT_SINGLELINE | DT_NOPREFIX, "&OK"},
        {"資料頻率(&F):", DT_SINGLELINE, "資料頻率(F):"},
    };
    for (const Case& c : cases) {
        // The zero height and the width of 300 are starting values that DT_CALCRECT replaces with
        // the measured size.
        CRect rect(0, 0, 300, 0);
        const int height = m_dc.DrawText(CString(c.text), &rect, c.format | DT_CALCRECT);
        const CSize expected = m_dc.GetTextExtent(CString(c.measuredAs));
        EXPECT_EQ(rect.Width(), expected.cx) << c.text;
        EXPECT_EQ(height, expected.cy) << c.text;
    }
    EXPECT_EQ(CountPixels(m_dc, CRect(0, 0, 200, 60), kWhite), 200 * 60);  // measuring draws nothing
}

TEST_F(CdcTest, EndEllipsisKeepsLongTextInsideTheRectangle) {
    m_dc.SetBkMode(TRANSPARENT);
    // DT_NOCLIP is given below, so it must be the shortening of the text, and not clipping, that
    // keeps the ink left of column 60.
    const CRect rect(10, 10, 60, 30);
    m_dc.DrawText(CString("a rather long caption that cannot fit"), CRect(rect),
                  DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
    const CRect ink = InkBounds(m_dc, CRect(0, 0, 200, 60), kWhite);
    ASSERT_FALSE(ink.IsRectEmpty());
    EXPECT_LE(ink.right, rect.right);
}

TEST_F(CdcTest, AttachedObjectsShareTheHandleState) {
    CDC borrowed;
    ASSERT_TRUE(borrowed.Attach(m_dc.GetSafeHdc()));
    // Colours belong to the handle and not to the wrapper, so a change made through one CDC is
    // seen through the others.
    borrowed.SetTextColor(kGreen);
    EXPECT_EQ(m_dc.GetTextColor(), kGreen);
    EXPECT_EQ(CDC::FromHandle(m_dc.GetSafeHdc())->GetTextColor(), kGreen);
    // After Detach the local CDC no longer holds the handle when it goes out of scope; m_dc
    // remains its owner.
    EXPECT_EQ(borrowed.Detach(), m_dc.GetSafeHdc());
    // Detaching leaves the handle usable.
    m_dc.FillSolidRect(0, 0, 2, 2, kRed);
    EXPECT_EQ(m_dc.GetPixel(1, 1), kRed);
}

TEST(GetSysColorTest, ClassicColours) {
    struct Case {
        int index;
        COLORREF color;
    };
    const Case cases[] = {
        {COLOR_WINDOW, RGB(255, 255, 255)},
        {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
        {COLOR_HIGHLIGHT, RGB(0, 0, 128)},
        {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
        {COLOR_BTNFACE, RGB(192, 192, 192)},
        {COLOR_BTNSHADOW, RGB(128, 128, 128)},
        {COLOR_GRAYTEXT, RGB(128, 128, 128)},
        {COLOR_BTNTEXT, RGB(0, 0, 0)},
        {-1, 0},
        {99, 0},
    };
    // The indexes -1 and 99 name no colour and give 0. That equals RGB(0, 0, 0), so a caller
    // cannot tell an unknown index from black.
    for (const Case& c : cases) EXPECT_EQ(GetSysColor(c.index), c.color) << c.index;
}
