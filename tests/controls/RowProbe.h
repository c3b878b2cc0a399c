// Reading rendered list rows back: samples of text rendered on their own to
// compare a row's ink with, pixel comparisons between two images, and the
// layout a row's drawing follows (number column width, text top).
#pragma once

#include <algorithm>
#include <string>

#include <memory>

#include "afx-drawing/ImageProbe.h"
#include "afx/CImageDC.h"
#include "afx/Geometry.h"

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kSilver = RGB(192, 192, 192);
constexpr COLORREF kSeparator = RGB(200, 200, 200);
constexpr COLORREF kSubtitleBand = RGB(185, 229, 251);
constexpr COLORREF kHighlight = RGB(0, 0, 128);  // COLOR_HIGHLIGHT of the classic scheme

// A text drawn alone at (0, 0) of its own image, and the box of its ink.
struct TextSample {
    std::unique_ptr<CImageDC> dc;
    CRect ink;
};

// The text in crText on crBack; bOpaque draws it with an opaque background.
inline TextSample RenderSample(const char* text, COLORREF crText, COLORREF crBack, bool bOpaque) {
    TextSample sample{std::make_unique<CImageDC>(200, 40), CRect()};
    sample.dc->FillSolidRect(0, 0, 200, 40, crBack);
    sample.dc->SetBkMode(bOpaque ? OPAQUE : TRANSPARENT);
    sample.dc->SetTextColor(crText);
    sample.dc->TextOut(0, 0, text);
    sample.ink = InkBounds(*sample.dc, CRect(0, 0, 200, 40), crBack);
    return sample;
}

// Pixels of areaA in a that differ from the same-sized area of b at originB.
inline int CountDifferences(const CDC& a, const CRect& areaA, const CDC& b, CPoint originB) {
    int count = 0;
    for (int y = 0; y < areaA.Height(); ++y)
        for (int x = 0; x < areaA.Width(); ++x)
            count += a.GetPixel(areaA.left + x, areaA.top + y) != b.GetPixel(originB.x + x, originB.y + y) ? 1 : 0;
    return count;
}

// The layout facts of a row drawn in dc's font.
struct RowLayout {
    int nNumberWidth = 0;  // width of "100  ", or of the highest number of nRows rows and two spaces
    int nCodeWidth = 0;    // width of "TXO01P5800.TW"
    int nNameOffset = 0;   // the name column from the text area's left: the code's indent, the sample, a gap
    int nCharHeight = 0;   // tmHeight

    explicit RowLayout(const CDC& dc, int nRows = 0) {
        nNumberWidth = std::max(dc.GetTextExtent("100  ").cx, dc.GetTextExtent((std::to_string(nRows) + "  ").c_str()).cx);
        nCodeWidth = dc.GetTextExtent("TXO01P5800.TW").cx;
        nNameOffset = 2 + nCodeWidth + 4;
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        nCharHeight = tm.tmHeight;
    }
    CRect NumberColumn(const CRect& row) const { return CRect(row.left, row.top, row.left + nNumberWidth, row.bottom); }
    CRect TextArea(const CRect& row) const { return CRect(row.left + nNumberWidth, row.top, row.right, row.bottom); }
    int TextTop(const CRect& row) const { return row.top + (row.Height() - nCharHeight) / 2; }
};
