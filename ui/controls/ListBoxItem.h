// CListBoxItem: the numbered owner-drawn list of chosen symbols and quote
// fields. Each row shows its number on a silver band, then its text split
// into a code column and a name column; a text holding ":" is a subtitle row
// whose caption (the text before the first ":") sits on a light-blue band.
// The hosting page owns the texts and the rows; this class only draws.
#pragma once

#include "afx/CListBox.h"
#include "afx/MessageMap.h"

class CListRowPainter;

class CListBoxItem : public CListBox {
public:
    // Width of the number column, written by every row drawing; the page
    // opens its in-place editor this far right of a row's left edge.
    int m_nTextOffset = 0;
    // Selection highlighting: the selected row in the highlight colours and a
    // focus rectangle on the focused row; when clear neither is shown.
    BOOL m_bHighlight = FALSE;

    void SetHighlight(BOOL bOn) { m_bHighlight = bOn; }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // Keeps the height the list box proposes for every row.
    void MeasureItem(LPMEASUREITEMSTRUCT) override {}

protected:
    // Scrolling takes the focus first, so an open in-place editor ends its edit.
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    void DrawTextArea(CListRowPainter& row) const;
};
