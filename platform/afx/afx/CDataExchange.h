// One data exchange between a dialog's controls and its members: the
// direction, and the last control prepared, which gets the focus back when
// a check fails.
#pragma once

#include "afx/Types.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    BOOL m_bSaveAndValidate;  // TRUE: controls -> members and validation; FALSE: members -> controls
    CWnd* m_pDlgWnd;          // the dialog (or page) exchanging

    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Puts the focus (and for edits, a full selection) back on the last
    // prepared control and aborts the exchange with CUserException.
    [[noreturn]] void Fail();

    int m_idLastControl = 0;          // the control of the last DDX call
    BOOL m_bEditLastControl = FALSE;  // it is an edit
};
