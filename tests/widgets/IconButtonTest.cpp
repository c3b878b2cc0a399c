// Icon buttons drawn by the framework's owner-draw path into an image, and
// checked pixel by pixel against the product's bitmap strips.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

#include "TestDialog.h"
#include "afx-drawing/ImageProbe.h"
#include "afx/CBitmap.h"
#include "afx/ControlMessages.h"
#include "afx/DDX.h"
#include "afx/Window.h"
#include "resources/ProductModule.h"
#include "terminal/KtIconButton.h"

using automation::ModalWindow;

namespace {

constexpr int kPlain = 930;    // no caption, a plain push button in the template
constexpr int kCaption = 805;  // with a caption
constexpr int kNarrow = 806;   // with a caption, as narrow as the symbol page's search button
constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kRed = RGB(255, 0, 0);

// The tests fill this by position, as in {1100, 7, kRed}, and leave the rest at the defaults.
// Reordering the fields would silently change what those lists mean.
struct ButtonSetup {
    UINT nBitmap = 1100;
    int nIndex = 0;
    COLORREF crTransparent = kGrey;
    bool bProductState = true;  // the product's module is current at SetBitmap
    int nFrame = -1;            // SetIconStyle arguments; -1: not called
    int nAlign = -1;
};

// The dialog applies one ButtonSetup to real controls while it opens. The tests then render the
// buttons from inside Run, while the windows still exist.
class CIconDialog : public CTestDialog {
public:
    // Template() runs before m_setup or any button is constructed, so it is static and cannot
    // depend on the setup.
    explicit CIconDialog(ButtonSetup setup) : CTestDialog(Template()), m_setup(setup) {}

    CKtIconButton m_btnPlain;
    CKtIconButton m_btnCaption;
    CKtIconButton m_btnNarrow;
    // Both results start at -1, which is neither TRUE nor FALSE nor a frame a test expects, so a
    // call that never happened is told apart from one that failed.
    int m_nSetResult = -1;
    int m_nPreviousFrame = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        // The first exchange attaches the three objects to the template's controls. Until then
        // they have no window to change.
        DDX_Control(pDX, kPlain, m_btnPlain);
        DDX_Control(pDX, kCaption, m_btnCaption);
        DDX_Control(pDX, kNarrow, m_btnNarrow);
    }
    BOOL OnInitDialog() override {
        // The base class runs the first exchange, which attaches the buttons. SetBitmap and
        // SetIconStyle below need those windows, so this call has to stay first.
        CDialog::OnInitDialog();
        if (m_setup.bProductState) {
            // The guard lasts to the end of this block and makes all three SetBitmap calls look
            // for the strip in the product's module. The else branch has no guard and searches
            // whatever module is current then.
            AFX_MANAGE_STATE(AfxGetStaticModuleState());
            m_nSetResult = m_btnPlain.SetBitmap(m_setup.nBitmap, 16, 16, m_setup.nIndex, m_setup.crTransparent);
            m_btnCaption.SetBitmap(m_setup.nBitmap, 16, 16, m_setup.nIndex, m_setup.crTransparent);
            m_btnNarrow.SetBitmap(m_setup.nBitmap, 16, 16, m_setup.nIndex, m_setup.crTransparent);
        } else {
            m_nSetResult = m_btnPlain.SetBitmap(m_setup.nBitmap, 16, 16, m_setup.nIndex, m_setup.crTransparent);
        }
        // The style is set after the bitmap, on the plain button only. The value returned is the
        // frame that was in force before, which the style test compares with the default.
        if (m_setup.nFrame >= 0) m_nPreviousFrame = m_btnPlain.SetIconStyle(m_setup.nFrame, m_setup.nAlign);
        return TRUE;
    }

private:
    static DialogTemplate Template() {
        DialogTemplate tmpl = MakeTestTemplate(950);
        // Positions and sizes are in dialog units, not pixels. The tests therefore take each
        // button's pixel size from its rendering instead of from these numbers.
        AddItem(tmpl, kPlain, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, "", 10, 10, 15, 14);
        AddItem(tmpl, kCaption, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, "查詢", 40, 10, 40, 14);
        AddItem(tmpl, kNarrow, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, "查詢", 40, 30, 28, 14);
        AddItem(tmpl, IDOK, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, "OK", 100, 10, 40, 14);
        return tmpl;
    }

    ButtonSetup m_setup;
};

// One button rendered through WM_DRAWITEM into an image of its own size.
struct Rendering {
    std::unique_ptr<CImageDC> dc;
    // The count PaintOwnerDrawn returned: 1 for a button that drew itself, 0 for one that is still
    // an ordinary push button.
    int nDrawn = 0;
    int Width() const { return dc->GetWidth(); }
    int Height() const { return dc->GetHeight(); }
};

// The control's rectangle gives the image size, so pixel (0, 0) is the button's own top left
// corner and (Width() - 1, Height() - 1) its bottom right one. The image shows the state at the
// time of the call, so a test renders again after each change of state.
Rendering Render(ModalWindow& w, int id) {
    const automation::ControlInfo info = w.Control(id);
    Rendering r;
    r.dc = std::make_unique<CImageDC>(info.rect.right - info.rect.left, info.rect.bottom - info.rect.top);
    r.nDrawn = w.PaintOwnerDrawn(id, r.dc->GetSafeHdc(), true);
    return r;
}

// Names the module outright, so the reference strip does not depend on the module state that
// SetBitmap is being tested with. A failed load is reported, but the test carries on with the
// strip as it is.
CBitmap ProductStrip(UINT nBitmap) {
    CBitmap strip;
    EXPECT_TRUE(strip.LoadBitmap(&g_SheetPortApResources, nBitmap));
    return strip;
}

// Image nIndex of strip drawn with its top left corner at (x0, y0): its own
// colours where it has them, the button face where it is transparent.
::testing::AssertionResult ShowsImage(const CDC& dc, const CBitmap& strip, int nIndex, int x0, int y0) {
    for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 16; ++col) {
            // The images lie side by side, 16 columns each: image 7 takes columns 112 to 127 of
            // the strip.
            const COLORREF own = strip.GetPixel(nIndex * 16 + col, row);
            // Grey is taken as the transparent colour here whatever the button was given, so this
            // check suits only buttons set up with kGrey.
            const COLORREF expected = own == kGrey ? GetSysColor(COLOR_BTNFACE) : own;
            const COLORREF drawn = dc.GetPixel(x0 + col, y0 + row);
            if (drawn != expected)
                return ::testing::AssertionFailure() << "image pixel (" << col << ", " << row << ") drawn 0x" << std::hex << drawn
                                                     << ", expected 0x" << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

// The columns of image nIndex that hold a pixel of their own: [first, last).
std::pair<int, int> VisibleColumns(const CBitmap& strip, int nIndex) {
    // The bounds start reversed so that the first pixel found sets both. An image that is all grey
    // keeps {16, 0}, an empty range.
    int first = 16, last = 0;
    for (int col = 0; col < 16; ++col)
        for (int row = 0; row < 16; ++row)
            if (strip.GetPixel(nIndex * 16 + col, row) != kGrey) {
                first = std::min(first, col);
                // One past the column, to make the range half open: pixels in columns 3 to 12 give
                // {3, 13}.
                last = std::max(last, col + 1);
            }
    return {first, last};
}

// Like ShowsImage, over the image's visible columns only: a crowded button
// may draw its transparent edge columns over the frame, or not at all.
::testing::AssertionResult ShowsVisibleImage(const CDC& dc, const CBitmap& strip, int nIndex, int x0, int y0) {
    const auto [first, last] = VisibleColumns(strip, nIndex);
    for (int row = 0; row < 16; ++row) {
        for (int col = first; col < last; ++col) {
            const COLORREF own = strip.GetPixel(nIndex * 16 + col, row);
            const COLORREF expected = own == kGrey ? GetSysColor(COLOR_BTNFACE) : own;
            if (dc.GetPixel(x0 + col, y0 + row) != expected)
                return ::testing::AssertionFailure() << "image pixel (" << col << ", " << row << ") differs";
        }
    }
    return ::testing::AssertionSuccess();
}

int ImagePixels(const CBitmap& strip, int nIndex, COLORREF color) {
    int count = 0;
    for (int row = 0; row < 16; ++row)
        for (int col = 0; col < 16; ++col) count += strip.GetPixel(nIndex * 16 + col, row) == color ? 1 : 0;
    return count;
}

// The loop runs over b's size, so a must be at least as large. The two renderings compared here
// are of the same button and have equal sizes.
int DifferentPixels(const CDC& a, const CImageDC& b) {
    int count = 0;
    for (int y = 0; y < b.GetHeight(); ++y)
        for (int x = 0; x < b.GetWidth(); ++x) count += a.GetPixel(x, y) != b.GetPixel(x, y) ? 1 : 0;
    return count;
}

class IconButtonTest : public ::testing::Test {
protected:
    void TearDown() override { automation::ClearModalHandlers(); }
};

struct ImageCase {
    UINT nBitmap;
    int nIndex;
};

// Takes the fixture's clean-up and adds the parameter, so every strip and index pair runs and is
// reported as a test of its own.
class IconButtonImageTest : public IconButtonTest, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(IconButtonImageTest, DrawsTheImageOfTheStripCentred) {
    const ImageCase c = GetParam();
    CIconDialog dlg({c.nBitmap, c.nIndex});
    dlg.Run([&](ModalWindow& w) {
        EXPECT_EQ(dlg.m_nSetResult, TRUE);
        EXPECT_EQ(dlg.m_btnPlain.GetButtonStyle() & BS_TYPEMASK, static_cast<UINT>(BS_OWNERDRAW))
            << "a plain push button of the template becomes owner-drawn";
        const Rendering r = Render(w, kPlain);
        ASSERT_EQ(r.nDrawn, 1);
        // The division rounds down: in a button 25 pixels wide the image starts at (25 - 16) / 2 =
        // 4, leaving 4 pixels on the left and 5 on the right. The button must round the same way,
        // or the comparison is off by one column.
        EXPECT_TRUE(ShowsImage(*r.dc, ProductStrip(c.nBitmap), c.nIndex, (r.Width() - 16) / 2, (r.Height() - 16) / 2));
        EXPECT_EQ(r.dc->GetPixel(0, 0), GetSysColor(COLOR_3DHIGHLIGHT)) << "a raised frame";
        EXPECT_EQ(r.dc->GetPixel(r.Width() - 1, r.Height() - 1), GetSysColor(COLOR_3DDKSHADOW));
    });
}

INSTANTIATE_TEST_SUITE_P(Strips, IconButtonImageTest,
                         ::testing::Values(ImageCase{1100, 0}, ImageCase{1100, 7}, ImageCase{1101, 0}, ImageCase{1102, 2}));

TEST_F(IconButtonTest, TheTransparentColourIsLeftOut) {
    const CBitmap strip = ProductStrip(1100);
    ASSERT_GT(ImagePixels(strip, 7, kRed), 0) << "image 7 is a red cross";
    // The same image is drawn twice. With grey left out, all its red pixels must appear; with red
    // left out, none may. The first pass proves that the count of 0 in the second is not just an
    // image that was never drawn.
    for (const COLORREF crTransparent : {kGrey, kRed}) {
        CIconDialog dlg({1100, 7, crTransparent});
        dlg.Run([&](ModalWindow& w) {
            const Rendering r = Render(w, kPlain);
            const int nRed = CountPixels(*r.dc, CRect(0, 0, r.Width(), r.Height()), kRed);
            EXPECT_EQ(nRed, crTransparent == kRed ? 0 : ImagePixels(strip, 7, kRed)) << std::hex << crTransparent;
        });
    }
}

TEST_F(IconButtonTest, PressedDisabledAndFocusedStatesLookDifferent) {
    const CBitmap strip = ProductStrip(1100);
    CIconDialog dlg({1100, 7});
    dlg.Run([&](ModalWindow& w) {
        const HWND hButton = w.ControlHandle(kPlain);
        // The plain button is the first tab stop and would have the focus when the dialog opens.
        // Moving it to OK gives a reference image without a focus mark.
        w.Focus(IDOK);
        const Rendering normal = Render(w, kPlain);
        // The button keeps its size in every state, so this one position serves for all the
        // renderings below.
        const int x0 = (normal.Width() - 16) / 2, y0 = (normal.Height() - 16) / 2;

        ::SendMessage(hButton, BM_SETSTATE, TRUE, 0);
        const Rendering pressed = Render(w, kPlain);
        EXPECT_TRUE(ShowsImage(*pressed.dc, strip, 7, x0 + 1, y0 + 1)) << "pressed: the image moves down and right";
        EXPECT_EQ(pressed.dc->GetPixel(0, 0), GetSysColor(COLOR_3DDKSHADOW)) << "pressed: a sunken frame";
        ::SendMessage(hButton, BM_SETSTATE, FALSE, 0);

        w.Focus(kPlain);
        const Rendering focused = Render(w, kPlain);
        // Any difference will do here. The next check makes sure that it lies outside the 16 by 16
        // image.
        EXPECT_GT(DifferentPixels(*focused.dc, *normal.dc), 0) << "a focus mark";
        EXPECT_TRUE(ShowsImage(*focused.dc, strip, 7, x0, y0)) << "clear of the image";

        // The focus leaves before the button is disabled, so the last rendering shows the disabled
        // look alone.
        w.Focus(IDOK);
        ::EnableWindow(hButton, FALSE);
        const Rendering disabled = Render(w, kPlain);
        const CRect image(x0, y0, x0 + 16, y0 + 16);
        EXPECT_EQ(CountPixels(*disabled.dc, image, kRed), 0) << "disabled: no colour of the image";
        // Every pixel that is not transparent must turn into the shadow colour: with 200 grey
        // pixels out of 256, exactly 56 would be expected. An exact count also catches shadow
        // pixels added beside the shape.
        EXPECT_EQ(CountPixels(*disabled.dc, image, GetSysColor(COLOR_3DSHADOW)), 256 - ImagePixels(strip, 7, kGrey))
            << "disabled: the image's shape in the shadow colour";
    });
}

// A disabled image with white inside (the calendar of the date buttons) keeps
// its outline and inner lines: white counts as background, as it does in the
// monochrome copy the embossed look is made from.
TEST_F(IconButtonTest, ADisabledLightImageIsEmbossedWithoutItsWhite) {
    const CBitmap strip = ProductStrip(1102);
    // Counted in the strip itself, so the expected number follows the bitmap if its drawing
    // changes.
    const int nWhite = ImagePixels(strip, 0, RGB(255, 255, 255));
    ASSERT_GT(nWhite, 0) << "the calendar image has white cells";
    CIconDialog dlg({1102, 0});
    dlg.Run([&](ModalWindow& w) {
        w.Focus(IDOK);
        ::EnableWindow(w.ControlHandle(kPlain), FALSE);
        const Rendering disabled = Render(w, kPlain);
        const int x0 = (disabled.Width() - 16) / 2, y0 = (disabled.Height() - 16) / 2;
        const CRect image(x0, y0, x0 + 16, y0 + 16);
        // What is left of the 256 pixels once the transparent and the white ones are taken away is
        // the outline and inner lines, and only these may have the shadow colour.
        EXPECT_EQ(CountPixels(*disabled.dc, image, GetSysColor(COLOR_3DSHADOW)), 256 - ImagePixels(strip, 0, kGrey) - nWhite);
    });
}

// One call of SetIconStyle and what it should give: the corner pixel tells the frames apart, and
// the image's left edge tells the alignments apart.
struct StyleCase {
    int nFrame;
    int nAlign;
    int nCornerColor;  // system colour of pixel (0, 0)
    int nImageX;       // -1: centred, -2: right-aligned, else the left edge
};

class IconButtonStyleTest : public IconButtonTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(IconButtonStyleTest, SetIconStyleChangesFrameAndAlignment) {
    const StyleCase c = GetParam();
    const CBitmap strip = ProductStrip(1102);
    CIconDialog dlg({1102, 2, kGrey, true, c.nFrame, c.nAlign});
    dlg.Run([&](ModalWindow& w) {
        // The frame before the change must be the raised one, so this also fixes the default that
        // a button has without SetIconStyle.
        EXPECT_EQ(dlg.m_nPreviousFrame, CKtIconButton::kFrameRaised);
        EXPECT_EQ(dlg.m_btnPlain.GetFrame(), c.nFrame);
        const Rendering r = Render(w, kPlain);
        EXPECT_EQ(r.dc->GetPixel(0, 0), GetSysColor(c.nCornerColor));
        // Left and right alignment keep the same margin of 3 pixels. In a button 30 pixels wide
        // the image would start at 3 when left-aligned, at 30 - 3 - 16 = 11 when right-aligned and
        // at 7 when centred.
        const int x0 = c.nImageX == -1 ? (r.Width() - 16) / 2 : c.nImageX == -2 ? r.Width() - 3 - 16 : c.nImageX;
        EXPECT_TRUE(ShowsImage(*r.dc, strip, 2, x0, (r.Height() - 16) / 2));
    });
}

INSTANTIATE_TEST_SUITE_P(
    Styles, IconButtonStyleTest,
    ::testing::Values(StyleCase{CKtIconButton::kFrameThin, CKtIconButton::kAlignCenter, COLOR_3DSHADOW, -1},  // (2, 1)
                      StyleCase{CKtIconButton::kFrameFlat, CKtIconButton::kAlignCenter, COLOR_BTNFACE, -1},
                      StyleCase{CKtIconButton::kFrameRaised, CKtIconButton::kAlignLeft, COLOR_3DHIGHLIGHT, 3},
                      StyleCase{CKtIconButton::kFrameRaised, CKtIconButton::kAlignRight, COLOR_3DHIGHLIGHT, -2}));

// The parameter is the control's id, so the same checks run on the wide button and on the narrow
// one, where image and caption have little room.
class IconButtonCaptionTest : public IconButtonTest, public ::testing::WithParamInterface<int> {};

TEST_P(IconButtonCaptionTest, ACaptionFollowsTheImageInsideTheFrame) {
    const int id = GetParam();
    const CBitmap strip = ProductStrip(1100);
    CIconDialog dlg({1100, 4});
    dlg.Run([&](ModalWindow& w) {
        const Rendering r = Render(w, id);
        ASSERT_EQ(r.nDrawn, 1);
        // Find the image: it sits left of the centre, vertically centred.
        const int y0 = (r.Height() - 16) / 2;
        const auto [first, last] = VisibleColumns(strip, 4);
        // The image may start left of the button, so a small negative number is a valid position
        // and cannot stand for "not found".
        int x0 = INT_MIN;
        // The search starts where the first visible column would fall on pixel 0: with two
        // transparent columns at the left edge, x starts at -2. It moves right one pixel at a
        // time, stops at the first match, and ends where the 16 columns no longer fit.
        for (int x = -first; x + 16 <= r.Width() && x0 == INT_MIN; ++x)
            if (ShowsVisibleImage(*r.dc, strip, 4, x, y0)) x0 = x;
        ASSERT_NE(x0, INT_MIN) << "the magnifier is drawn";
        // x0 alone may be negative on a crowded button. What counts is the first visible column,
        // which must clear the two pixels of the frame.
        ASSERT_GE(x0 + first, 2) << "the magnifier is drawn whole, inside the frame";
        EXPECT_LT(x0, (r.Width() - 16) / 2);
        // The area begins right after the image's last visible column and leaves out two pixels of
        // frame on the other sides, so neither the image nor the frame is measured as caption.
        const CRect ink = InkBounds(*r.dc, CRect(x0 + last, 2, r.Width() - 2, r.Height() - 2), GetSysColor(COLOR_BTNFACE));
        EXPECT_LE(ink.right, r.Width() - 2) << "the caption stays inside the frame";
        // The frame's right edges keep their colours: nothing is drawn over them.
        for (int y = 2; y < r.Height() - 2; ++y) {
            EXPECT_EQ(r.dc->GetPixel(r.Width() - 1, y), GetSysColor(COLOR_3DDKSHADOW)) << y;
            EXPECT_EQ(r.dc->GetPixel(r.Width() - 2, y), GetSysColor(COLOR_3DSHADOW)) << y;
        }
        // Both characters show: the caption's ink is nearly as wide as the text.
        CWnd* pButton = id == kCaption ? static_cast<CWnd*>(&dlg.m_btnCaption) : &dlg.m_btnNarrow;
        // The text is measured with the font selected into the device context, so the button's own
        // font has to go in first. With another font the width would say nothing about the drawn
        // caption.
        r.dc->SelectObject(pButton->GetFont());
        const CSize sizeText = r.dc->GetTextExtent(CString("查詢"));
        // The ink may be one pixel narrower than the measured width, because that width can
        // include blank space beside the strokes.
        EXPECT_GE(ink.Width(), sizeText.cx - 1) << "the caption is drawn whole right of the image, not cut";
    });
}

INSTANTIATE_TEST_SUITE_P(Widths, IconButtonCaptionTest, ::testing::Values(kCaption, kNarrow));

TEST_F(IconButtonTest, WithoutTheStripTheButtonStaysAPlainPushButton) {
    // Three ways for SetBitmap to fail: the wrong module, an index past the end (0 to 10 are valid
    // in a strip of 11) and an unknown bitmap id. All of them must end in the same state.
    const ButtonSetup setups[] = {
        {1100, 0, kGrey, false},  // the process's module has no bitmaps
        {1100, 11, kGrey, true},  // strip 1100 holds 11 images
        {4711, 0, kGrey, true},   // no such bitmap
    };
    for (const ButtonSetup& setup : setups) {
        CIconDialog dlg(setup);
        dlg.Run([&](ModalWindow& w) {
            EXPECT_EQ(dlg.m_nSetResult, FALSE) << setup.nBitmap << " " << setup.nIndex;
            // A count of 0 shows that the failed call did not make the button owner-drawn. Had it
            // done so, there would be a button with nothing to draw; as it is, the click below
            // still works.
            EXPECT_EQ(Render(w, kPlain).nDrawn, 0);
            EXPECT_TRUE(w.Click(kPlain));
        });
    }
}

}  // namespace
