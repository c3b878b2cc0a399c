// CListBoxItem2: the numbered owner-drawn list of chosen history fields. Each
// row shows its number on a silver band, then its whole text in one piece.
// The hosting page owns the texts and the rows; this class only draws.
#pragma once

#include "afx/CListBox.h"
#include "afx/MessageMap.h"

class CListRowPainter;

class CListBoxItem2 : public CListBox {
public:
    // Width of the number column, written by every row drawing.
    int m_nTextOffset = 0;
    // Selection highlighting: the selected row in the highlight colours and a
    // focus rectangle on the focused row; when clear neither is shown.
    BOOL m_bHighlight = FALSE;

    void SetHighlight(BOOL bOn) { m_bHighlight = bOn; }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // Keeps the height the list box proposes for every row.
    void MeasureItem(LPMEASUREITEMSTRUCT) override {}

protected:
    // Scrolling takes the focus first, as in the other numbered list.
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    void DrawTextArea(CListRowPainter& row) const;
};
