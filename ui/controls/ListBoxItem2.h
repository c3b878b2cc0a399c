// CListBoxItem2: the numbered owner-drawn list of chosen history fields. Its
// text area shows the row's whole text in one piece.
#pragma once

#include "ui/controls/NumberedListBox.h"

class CListBoxItem2 : public CNumberedListBox {
protected:
    void DrawTextArea(CListRowPainter& row) const override;
};
