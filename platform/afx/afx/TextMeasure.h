// Text widths for controls that size themselves to their text (list view
// columns). The default measures in the window's font (WM_GETFONT: for a
// control of a dialog template, the dialog's font) through one pango context
// kept for the process; a backend or a test may install its own function.
#pragma once

#include "afx/Types.h"

using AfxTextWidthFunction = int (*)(HWND hWnd, LPCTSTR lpszText);

// The width in pixels of lpszText in hWnd's font.
int AfxGetTextWidth(HWND hWnd, LPCTSTR lpszText);
// Installs pfn; null restores the default. Returns the previous function.
AfxTextWidthFunction AfxSetTextWidthFunction(AfxTextWidthFunction pfn);
