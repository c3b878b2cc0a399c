// The edit class: single-line (and plain multiline) text entry. Positions and
// the text limit count bytes of the UTF-8 text, as a multibyte build counts
// characters of its code page; they never split a character.
#pragma once

#include "window/WindowRecord.h"

// Notifications: EN_UPDATE then EN_CHANGE on every change of the text by the
// user (typing, Delete, Backspace) and by EM_REPLACESEL; WM_SETTEXT sends them
// too on single-line edits (even when the text does not change) but not on
// ES_MULTILINE ones. EN_SETFOCUS/EN_KILLFOCUS come from the edit's own
// focus handling; EN_MAXTEXT when typing would pass the limit.
struct EditState : ControlState {
    int nLimit = 32767;    // EM_LIMITTEXT: the most bytes the user may type to
    int nSelStart = 0;     // selection start (byte offset), <= nSelEnd
    int nSelEnd = 0;       // selection end; equal to nSelStart for a bare caret
    bool bModified = false;  // EM_GETMODIFY: the user changed the text
};

LRESULT EditWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
void RegisterEditClass();
