// The edit class: single-line (and plain multiline) text entry. Positions and
// the text limit count bytes of the UTF-8 text, as a multibyte build counts
// characters of its code page; they never split a character.
#pragma once

#include <cstddef>

#include "window/WindowRecord.h"

// Notifications: EN_UPDATE then EN_CHANGE on every change of the text by the
// user (typing, Delete, Backspace) and by EM_REPLACESEL; WM_SETTEXT sends them
// too on single-line edits (even when the text does not change) but not on
// ES_MULTILINE ones. EN_SETFOCUS/EN_KILLFOCUS come from the edit's own
// focus handling; EN_MAXTEXT when typing or EM_REPLACESEL would pass the
// limit (the part that fits is inserted). WM_SETTEXT is not limited.
struct EditState : ControlState {
    size_t nLimit = 30000;   // EM_LIMITTEXT: the most bytes typing and EM_REPLACESEL may bring the text to
    int nSelStart = 0;       // selection start (byte offset), <= nSelEnd
    int nSelEnd = 0;         // selection end; equal to nSelStart for a bare caret
    bool bModified = false;  // EM_GETMODIFY: the user changed the text
};

LRESULT EditWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
