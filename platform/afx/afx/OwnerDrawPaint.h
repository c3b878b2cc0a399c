// Painting owner-drawn controls: a control records which of its items need
// drawing; a backend (or the automation) paints them by sending WM_DRAWITEM
// to the control's parent with a device context.
#pragma once

#include <vector>

#include "afx/Messages.h"

// Sends WM_DRAWITEM for each pending item of hWnd (bAll: for every visible
// item, ODA_DRAWENTIRE) with hDC, and clears the pending list. Returns the
// number of WM_DRAWITEM messages sent.
int AfxPaintOwnerDrawItems(HWND hWnd, HDC hDC, BOOL bAll);
// The items of hWnd waiting to be drawn, in the order they arose.
std::vector<int> AfxGetPendingOwnerDrawItems(HWND hWnd);
