// Dialog windows and the dialog manager: creating a dialog and its controls
// from a template, the default dialog procedure, EndDialog, keyboard
// navigation (IsDialogMessage) and the dialog item helpers.
#pragma once

#include <functional>
#include <string>

#include "afx/DialogTemplate.h"
#include "afx/DialogUnits.h"
#include "afx/Messages.h"

// Creates a dialog from tmpl: the dialog window (a child when the template
// has DS_CONTROL or WS_CHILD, else a top-level window owned by hWndParent),
// then onCreated(hDlg) before any control exists (the place to attach a
// window procedure), then the controls in template order, then
// WM_INITDIALOG(first tab stop, lInitParam); a nonzero answer puts the focus
// on that control. Top-level dialogs are shown afterwards. Returns null when
// a control's class is unknown or the dialog refused its creation.
HWND AfxCreateDialogIndirect(const DialogTemplate& tmpl, HWND hWndParent, const std::function<void(HWND)>& onCreated,
                             LPARAM lInitParam = 0);
// An empty dialog window built in code (message boxes, property sheets).
HWND AfxCreateEmptyDialog(LPCTSTR lpszCaption, DWORD dwStyle, DWORD dwExStyle, int cx, int cy, HWND hWndParent);

LRESULT DefDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL EndDialog(HWND hDlg, INT_PTR nResult);
BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg);
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
// The dialog that keyboard navigation runs in: hDlg, or the dialog that holds
// it when it is a control-parent child (a property page in its sheet).
HWND AfxGetNavigationRoot(HWND hDlg);
// Moves the focus as the dialog manager does: selects all text of an edit
// and makes a focused push button the default one.
void AfxDialogSetFocus(HWND hDlg, HWND hCtl);

BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
UINT IsDlgButtonChecked(HWND hDlg, int nIDButton);
BOOL SetDlgItemText(HWND hDlg, int nID, LPCTSTR lpszString);
int GetDlgItemText(HWND hDlg, int nID, LPTSTR lpString, int nMaxCount);
BOOL SetDlgItemInt(HWND hDlg, int nID, UINT uValue, BOOL bSigned);
UINT GetDlgItemInt(HWND hDlg, int nID, BOOL* lpTranslated, BOOL bSigned);
LRESULT SendDlgItemMessage(HWND hDlg, int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// The id of the template a dialog was made from (0 for dialogs built in code).
UINT AfxGetDialogTemplateId(HWND hDlg);
// The base units of the dialog that holds hWnd (or of hWnd itself).
DialogBaseUnits AfxGetDialogBaseUnitsOf(HWND hWnd);
// Gives a dialog a font of its own, as DS_SETFONT does for a template's font:
// the dialog owns it until it is destroyed and gets WM_SETFONT with it;
// controls created from the template get it too. A dialog has one font: a
// second call answers the first. Returns the font's handle, null for a face
// or size that makes no font.
HFONT AfxCreateDialogFont(HWND hDlg, const std::string& faceName, int nPointSize);
BOOL AfxIsDialog(HWND hWnd);
