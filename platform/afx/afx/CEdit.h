// CEdit: single-line text entry.
#pragma once

#include "afx/CWnd.h"

// Drives an edit control through EM_ messages, so the text, selection, length limit and modified
// flag are held by the control and not here.
class CEdit : public CWnd {
public:
    // SetSel(0, -1) selects the whole text. The unnamed BOOL has no effect.
    void SetSel(int nStartChar, int nEndChar, BOOL = FALSE) { SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar); }
    void GetSel(int& nStartChar, int& nEndChar) const {
        // EM_GETSEL writes through DWORD pointers, hence the locals. They start at 0, so if
        // nothing is written the caller gets an empty selection at 0.
        DWORD start = 0, end = 0;
        SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        nStartChar = static_cast<int>(start);
        nEndChar = static_cast<int>(end);
    }
    void ReplaceSel(LPCTSTR lpszNewText, BOOL = FALSE) { SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(lpszNewText)); }
    void LimitText(int nChars = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars)); }
    void SetLimitText(UINT nMax) { SendMessage(EM_SETLIMITTEXT, nMax); }
    UINT GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
    BOOL SetReadOnly(BOOL bReadOnly = TRUE) {
        return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly)));
    }
    BOOL GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
    void SetModify(BOOL bModified = TRUE) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(bModified)); }
};
