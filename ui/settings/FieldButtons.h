// The start of a chosen-fields list shared by the field pages and the history
// data helper: the tool tips, the images of the move, delete and add buttons,
// and the selected list drawn in the owner's font with its selection shown.
#pragma once

#include "afx/CWnd.h"
#include "terminal/KtIconButton.h"
#include "terminal/KtToolTip.h"

// Creates the tool tip (bound to owner), sets the four button images and
// attaches the tool tips of move up, move down and delete.
void SetupFieldListButtons(CWnd& owner, CKtToolTip& toolTip, CKtIconButton& btnUp, CKtIconButton& btnDown,
                           CKtIconButton& btnDelete, CKtIconButton& btnAdd);

// The selected list takes the owner's font and shows its selection.
template <class TList>
void PrepareSelectedList(CWnd& owner, TList& list) {
    list.SetFont(owner.GetFont());
    list.SetHighlight(TRUE);
}
