// The common library's message boxes: a text from a module's string table or
// a composed text, shown modally over an owner window.
#pragma once

#include "afx/Types.h"

// Shows string nID of hModule's string table (the resource language's text)
// with the MB_ buttons of nStyle and returns the button pressed (IDOK,
// IDYES...). The box records nID, so the automation can tell the message. A
// null hModule means the current resource handle; a missing string shows an
// empty text and says so on standard error.
int ktShowDllMessage(HWND hOwner, HINSTANCE hModule, UINT nID, UINT nStyle);
// Shows pszText (null: an empty text) and returns the button pressed.
int ktShowMessageStr(HWND hOwner, const char* pszText, UINT nStyle);
