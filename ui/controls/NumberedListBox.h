// CNumberedListBox: what the numbered owner-drawn lists share. Each row shows
// its number (001, 002, ...) on a silver band, a separator line under its text
// area and, with highlighting on, a focus rectangle on the focused row; the
// classes derived from it draw only the text area. The hosting page owns the
// texts and the rows; these classes only draw.
#pragma once

#include "afx/CListBox.h"
#include "afx/MessageMap.h"

class CListRowPainter;

class CNumberedListBox : public CListBox {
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
    // The row's text area, between the number column and the finishing steps.
    virtual void DrawTextArea(CListRowPainter& row) const = 0;
    // Scrolling takes the focus first, so an open in-place editor ends its edit.
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()
};
