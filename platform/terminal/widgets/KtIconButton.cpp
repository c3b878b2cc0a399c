#include "terminal/KtIconButton.h"

#include <algorithm>
#include <string>

#include "afx/CDC.h"
#include "afx/CFont.h"
#include "afx/Dialogs.h"
#include "afx/WindowStyles.h"

namespace {

constexpr int kTextGap = 3;        // pixels between the image and the caption
constexpr int kFrameWidth = 2;     // the raised or sunken frame; contents stay inside it
constexpr int kContentMargin = 1;  // room kept between the contents and the frame when it fits

// A rectangle's outline, one pixel wide, in two colours as 3-D edges are drawn.
void Draw3dRect(CDC& dc, const CRect& rc, COLORREF crTopLeft, COLORREF crBottomRight) {
    dc.FillSolidRect(rc.left, rc.top, rc.Width() - 1, 1, crTopLeft);
    dc.FillSolidRect(rc.left, rc.top, 1, rc.Height() - 1, crTopLeft);
    dc.FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, crBottomRight);
    dc.FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), crBottomRight);
}

// Image and caption side by side in cxRoom pixels: the gap narrows, down to
// one pixel, before the contents are let overflow.
struct ContentLayout {
    int nGap;
    int cx;
};
ContentLayout LayOut(int cxRoom, int cxImage, int cxText) {
    if (!cxImage || !cxText) return {0, cxImage + cxText};
    const int nRoomForGap = cxRoom - 2 * kContentMargin - cxImage - cxText;
    const int nGap = std::clamp(nRoomForGap, 1, kTextGap);
    return {nGap, cxImage + nGap + cxText};
}

}  // namespace

int CKtIconButton::SetBitmap(UINT nIDBitmap, int cx, int cy, int nIndex, COLORREF crTransparent) {
    m_nImage = -1;
    // Without its strip the button stays a plain push button showing its caption.
    if (cx <= 0 || cy <= 0 || nIndex < 0 || !m_bitmap.LoadBitmap(nIDBitmap)) return FALSE;
    if ((nIndex + 1) * cx > m_bitmap.GetWidth() || cy > m_bitmap.GetHeight()) return FALSE;
    m_cx = cx;
    m_cy = cy;
    m_crTransparent = crTransparent;
    m_nIDBitmap = nIDBitmap;
    m_nImage = nIndex;
    MeasureBlankColumns();
    MakeOwnerDrawn();
    return TRUE;
}

int CKtIconButton::SetIconStyle(int nFrame, int nAlign) {
    const int nOld = m_nFrame;
    if (nFrame >= kFrameRaised && nFrame <= kFrameThin) m_nFrame = nFrame;
    if (nAlign >= kAlignLeft && nAlign <= kAlignRight) m_nAlign = nAlign;
    if (m_hWnd && (GetButtonStyle() & BS_TYPEMASK) == BS_OWNERDRAW) MakeOwnerDrawn();
    return nOld;
}

void CKtIconButton::MakeOwnerDrawn() {
    if (!m_hWnd) return;
    const UINT nStyle = GetButtonStyle();
    // BM_SETSTYLE also asks for the button to be drawn again, so this is
    // the way to redraw it after a change too.
    SetButtonStyle((nStyle & ~BS_TYPEMASK) | BS_OWNERDRAW);
}

void CKtIconButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (!pDC) return;
    const CRect rc(lpDrawItemStruct->rcItem);
    const BOOL bPressed = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    const BOOL bDisabled = (lpDrawItemStruct->itemState & ODS_DISABLED) != 0;
    const int nSaved = pDC->SaveDC();

    pDC->FillSolidRect(rc, GetSysColor(COLOR_BTNFACE));
    DrawFrame(*pDC, rc, bPressed);

    CString strText;
    if (m_hWnd) GetWindowText(strText);
    // The caption draws in the button's font (the dialog's, given at creation).
    if (CFont* pFont = m_hWnd ? GetFont() : nullptr; pFont && !strText.IsEmpty()) pDC->SelectObject(pFont);
    const CSize sizeText = strText.IsEmpty() ? CSize(0, 0) : pDC->GetTextExtent(strText);
    const int cxImage = m_nImage >= 0 ? m_cx : 0;
    const CRect rcInner(rc.left + kFrameWidth, rc.top + kFrameWidth, rc.right - kFrameWidth, rc.bottom - kFrameWidth);
    const int cxRoom = rcInner.Width() - 2 * kContentMargin;
    ContentLayout layout = LayOut(rcInner.Width(), cxImage, sizeText.cx);
    // On a crowded button the image gives up its transparent edge columns
    // before the caption is cut.
    int cxTrimmed = 0;
    if (layout.cx > cxRoom && cxImage && sizeText.cx) {
        cxTrimmed = m_cxLeftBlank;
        layout = LayOut(rcInner.Width(), cxImage - m_cxLeftBlank - m_cxRightBlank, sizeText.cx);
    }

    int x = rc.left + (rc.Width() - layout.cx) / 2;
    if (m_nAlign == kAlignLeft) x = rc.left + 3;
    else if (m_nAlign == kAlignRight) x = rc.right - 3 - layout.cx;
    // Contents wider than the room start at its left edge, as on a crowded
    // owner-drawn button, and the caption is cut at the frame.
    if (layout.cx > cxRoom) x = rcInner.left;
    const int nShift = bPressed ? 1 : 0;  // pressed contents move down and right
    x += nShift;
    if (m_nImage >= 0) DrawImage(*pDC, x - cxTrimmed, rc.top + (rc.Height() - m_cy) / 2 + nShift, bDisabled);
    if (!strText.IsEmpty()) {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(GetSysColor(bDisabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
        pDC->ExtTextOut(x + layout.cx - sizeText.cx, rc.top + (rc.Height() - sizeText.cy) / 2 + nShift, ETO_CLIPPED, &rcInner,
                        strText);
    }
    if (lpDrawItemStruct->itemState & ODS_FOCUS) {
        // Inside the frame and, on small buttons, clear of the image.
        const int nRoom = (std::min(rc.Width(), rc.Height()) - std::max(m_cx, m_cy)) / 2 - 1;
        CRect rcFocus(rc);
        rcFocus.DeflateRect(std::clamp(nRoom, 1, 3), std::clamp(nRoom, 1, 3));
        pDC->DrawFocusRect(rcFocus);
    }
    pDC->RestoreDC(nSaved);
}

void CKtIconButton::MeasureBlankColumns() {
    const int xStrip = m_nImage * m_cx;
    const auto isBlank = [&](int col) {
        for (int row = 0; row < m_cy; ++row)
            if (m_bitmap.GetPixel(xStrip + col, row) != m_crTransparent) return false;
        return true;
    };
    m_cxLeftBlank = 0;
    while (m_cxLeftBlank < m_cx && isBlank(m_cxLeftBlank)) ++m_cxLeftBlank;
    m_cxRightBlank = 0;
    while (m_cxRightBlank < m_cx - m_cxLeftBlank && isBlank(m_cx - 1 - m_cxRightBlank)) ++m_cxRightBlank;
}

void CKtIconButton::DrawFrame(CDC& dc, CRect rc, BOOL bPressed) const {
    if (bPressed) {
        // Every frame looks sunken while pressed.
        Draw3dRect(dc, rc, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
        rc.DeflateRect(1, 1);
        Draw3dRect(dc, rc, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DLIGHT));
        return;
    }
    switch (m_nFrame) {
    case kFrameFlat: break;
    case kFrameThin: Draw3dRect(dc, rc, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DSHADOW)); break;
    default:
        Draw3dRect(dc, rc, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        rc.DeflateRect(1, 1);
        Draw3dRect(dc, rc, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DSHADOW));
        break;
    }
}

void CKtIconButton::DrawImage(CDC& dc, int x, int y, BOOL bDisabled) const {
    if (!bDisabled) {
        dc.DrawTransparentImage(x, y, m_bitmap, m_nImage, m_cx, m_cy, m_crTransparent);
        return;
    }
    // Disabled: the image's shape embossed in the highlight and shadow colours.
    // As in a monochrome copy made against a white background, white pixels
    // are background too, so a light image keeps its outline and inner lines
    // instead of turning into a solid block.
    struct Layer {
        int nColor;
        int nOffset;
    };
    const int xStrip = m_nImage * m_cx;
    for (const Layer layer : {Layer{COLOR_3DHIGHLIGHT, 1}, Layer{COLOR_3DSHADOW, 0}}) {
        const COLORREF crPen = GetSysColor(layer.nColor);
        for (int row = 0; row < m_cy; ++row) {
            for (int col = 0; col < m_cx; ++col) {
                const COLORREF cr = m_bitmap.GetPixel(xStrip + col, row);
                if (cr == m_crTransparent || cr == RGB(255, 255, 255)) continue;
                dc.SetPixel(x + col + layer.nOffset, y + row + layer.nOffset, crPen);
            }
        }
    }
}
