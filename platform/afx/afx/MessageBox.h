// Message boxes: a modal dialog with a text, an icon and the buttons of its
// MB_ type. The owner is disabled while it is open; the result is the id of
// the button pressed (IDOK, IDYES...). A box shown from a string-table id
// records the id, so the automation can tell which message it is.
#pragma once

#include <string>

#include "afx/CWnd.h"

int MessageBox(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType);
// A message box whose text is string nStringId (already loaded into lpszText).
int AfxShowMessageBox(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType, UINT nStringId);
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// Loads string nIDPrompt from the current module's resources.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = 0);

struct MessageBoxInfo {
    std::string text;    // the message
    UINT nStringId = 0;  // the string the text came from; 0 for a plain text
    UINT nType = 0;      // MB_ style bits
};
// FALSE when hWnd is not a message box.
BOOL AfxGetMessageBoxInfo(HWND hWnd, MessageBoxInfo& info);

// Control ids inside a message box besides its buttons.
constexpr int IDC_MESSAGEBOX_ICON = 20;
constexpr int IDC_MESSAGEBOX_TEXT = 0xFFFF;
