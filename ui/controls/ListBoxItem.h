// CListBoxItem: the numbered owner-drawn list of chosen symbols and quote
// fields. Its text area splits a row's text into a code column and a name
// column; a text holding ":" is a subtitle row whose caption (the text before
// the first ":") sits on a light-blue band.
#pragma once

#include "ui/controls/NumberedListBox.h"

class CListBoxItem : public CNumberedListBox {
protected:
    void DrawTextArea(CListRowPainter& row) const override;
};
