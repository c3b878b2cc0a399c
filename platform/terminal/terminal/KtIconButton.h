// CKtIconButton: a push button that draws itself with one 16 x 16 image of a
// bitmap strip (and its caption, if it has one), one colour of the strip
// being transparent. The button becomes owner-drawn when it gets its image.
#pragma once

#include "afx/CBitmap.h"
#include "afx/CButton.h"

class CDC;

class CKtIconButton : public CButton {
public:
    // Frames of SetIconStyle.
    static constexpr int kFrameRaised = 0;  // a raised 3-D push button frame (the default)
    static constexpr int kFrameFlat = 1;    // no frame until pressed
    static constexpr int kFrameThin = 2;    // a one-pixel shadow-coloured frame
    // Image alignments of SetIconStyle.
    static constexpr int kAlignLeft = 0;
    static constexpr int kAlignCenter = 1;  // the default
    static constexpr int kAlignRight = 2;

    CKtIconButton() = default;

    // Shows image nIndex of bitmap strip nIDBitmap, a row of cx-by-cy images,
    // leaving out the pixels of crTransparent. The strip is loaded through
    // the resource handle current now. Non-zero when the strip has that image.
    virtual int SetBitmap(UINT nIDBitmap, int cx, int cy, int nIndex, COLORREF crTransparent);
    // How the button is drawn: nFrame one of kFrame..., nAlign where the
    // image (with the caption) sits, one of kAlign...; other values keep
    // the setting. Returns the previous frame.
    virtual int SetIconStyle(int nFrame, int nAlign);

    int GetImageIndex() const { return m_nImage; }
    // The strip the image comes from; 0 before SetBitmap succeeded.
    UINT GetBitmapId() const { return m_nImage >= 0 ? m_nIDBitmap : 0; }
    int GetFrame() const { return m_nFrame; }
    int GetAlign() const { return m_nAlign; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
    void DrawFrame(CDC& dc, CRect rc, BOOL bPressed) const;
    void DrawImage(CDC& dc, int x, int y, BOOL bDisabled) const;
    // Makes the button owner-drawn (templates may give a plain push button).
    void MakeOwnerDrawn();
    // Counts the image's fully transparent columns at its left and right edges.
    void MeasureBlankColumns();

    CBitmap m_bitmap;                               // the strip, loaded by SetBitmap
    UINT m_nIDBitmap = 0;                           // its resource id, for the automation to tell the image
    int m_cx = 16;                                  // image width in pixels
    int m_cy = 16;                                  // image height in pixels
    int m_nImage = -1;                              // image shown; -1 before SetBitmap succeeded
    int m_cxLeftBlank = 0;                          // transparent columns at the image's left edge,
    int m_cxRightBlank = 0;                         // and at its right: given up on a crowded button
    COLORREF m_crTransparent = RGB(192, 192, 192);  // strip pixels left out
    int m_nFrame = kFrameRaised;
    int m_nAlign = kAlignCenter;
};
