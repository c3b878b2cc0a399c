// The symbol box of the two helper dialogs: resolving the typed text into a
// symbol code (by the database or through the library's search dialog) and
// showing the chosen symbol as its display text. The busy flag is raised
// while the dialog itself resolves the text, so that the box's own focus
// handling leaves it alone meanwhile.
#pragma once

#include "afx/CEdit.h"
#include "afx/CString.h"
#include "afx/Messages.h"

class CKtSymbolListMgr;
class CWnd;

class CSymbolEntry {
public:
    explicit CSymbolEntry(CKtSymbolListMgr* pSymbolListMgr) : m_pSymbolListMgr(pSymbolListMgr) {}

    // Dialog start: no symbol, the (empty) initial text shown in the box.
    void Reset(CEdit& box);

    // The symbol code for a typed text; false when it cannot be resolved.
    BOOL ResolveSymbolText(HWND hOwner, const CString& strText, CString& strCode);
    // Resolves the text and, on success, takes the symbol and shows its
    // display text in the box; false changes nothing.
    BOOL ApplySymbolText(CWnd& owner, CEdit& box, const CString& strText);

    // The search button: applies the box text, or the empty text (which
    // opens the search) when the box still shows the current symbol.
    void OnSearch(CWnd& owner, CEdit& box);
    // Enter in the box resolves it and never presses OK; TRUE when pMsg was taken.
    BOOL TakeReturnKey(const MSG* pMsg, CWnd& owner, CEdit& box);
    // Applies the box text with the busy flag raised (the dialog's OK).
    BOOL ApplyBusy(CWnd& owner, CEdit& box);
    // The box lost the focus: unless the dialog is busy or the focus went to
    // its Cancel button, a non-empty text is applied (the focus comes back
    // when it cannot be resolved); an empty box stays empty.
    void OnKillFocus(CWnd& owner, CEdit& box);

    CKtSymbolListMgr* m_pSymbolListMgr;  // the symbol library; not owned
    CString m_strInitialText;            // the text the box starts with (always empty)
    CString m_strSymbolCode;             // the resolved symbol code
    CString m_strDisplayText;            // what the box shows for it
    BOOL m_bBusy = FALSE;                // the dialog itself is resolving or cancelling
};
