/*
 * Turns what the user types into a symbol code and display text. Search button, Enter, OK and
 * focus loss all end in ApplySymbolText, which resolves the text, reads the symbol's record and
 * only then replaces the current symbol. Resolving can open a dialog, which moves the focus and so
 * calls back into OnKillFocus; m_bBusy stops that nested call from resolving the same text again.
 */
#include "ui/settings/SymbolEntry.h"

#include <cstring>
#include <memory>

#include "afx/CWnd.h"
#include "afx/Window.h"
#include "terminal/KtSymbolListMgr.h"
#include "terminal/SymbolDatabase.h"
#include "ui/common/SymbolDisplayText.h"

void CSymbolEntry::Reset(CEdit& box) {
    m_bBusy = FALSE;
    m_strInitialText.Empty();
    m_strSymbolCode.Empty();
    box.SetWindowText(m_strInitialText);
}

BOOL CSymbolEntry::ResolveSymbolText(HWND hOwner, const CString& strText, CString& strCode) {
    // This test also covers ApplySymbolText, which uses the pointer only after this method has
    // succeeded.
    if (!m_pSymbolListMgr) return FALSE;
    CString text = strText;
    text.Trim();
    // Splits the text at its first space: "ABC Some Name" gives the head "ABC" and the name "Some
    // Name". Without a space the symbol also serves as the name.
    const int space = text.Find(' ');
    const CString head = space >= 0 ? text.Left(space) : text;
    const auto [symbol, exchange] = m_pSymbolListMgr->GetSymbolAndExchID(head);
    const CString name = space > 0 ? text.Mid(space + 1) : symbol;
    // Only a head without an exchange is looked up in the database; one that names an exchange
    // goes on to the search dialog.
    if (exchange.IsEmpty()) {
        SymbolInfo* pFound = nullptr;
        int nFound = 0;
        EDBFindSymbol(symbol, &pFound, &nFound, 1);
        // Takes over the returned array, so it is freed on the early return as well.
        const std::unique_ptr<SymbolInfo[]> found(pFound);
        for (int i = 0; i < nFound; ++i) {
            const CString recordName(found[i].szName);
            // The first record whose name equals the typed name or the symbol wins, ignoring case.
            // A search that finds records but no such name still falls through to the dialog.
            if (recordName.CompareNoCase(name) == 0 || recordName.CompareNoCase(symbol) == 0) {
                strCode = CString(SymbolCode(found[i]));
                return TRUE;
            }
        }
    }
    SymbolInfo chosen;
    std::memset(&chosen, 0, sizeof chosen);
    if (!CKtSymbolListMgr::DoSearchUI(m_pSymbolListMgr, hOwner, text, chosen, 0, nullptr)) return FALSE;
    strCode = CString(SymbolCode(chosen));
    return TRUE;
}

BOOL CSymbolEntry::ApplySymbolText(CWnd& owner, CEdit& box, const CString& strText) {
    CString code;
    if (!ResolveSymbolText(owner.GetSafeHwnd(), strText, code)) return FALSE;
    SymbolInfo info;
    std::memset(&info, 0, sizeof info);
    // A failure here leaves the former symbol and the box as they were, since the members are set
    // only below.
    if (!m_pSymbolListMgr->GetSymbolInfo(code, nullptr, 0, &info)) return FALSE;
    m_strSymbolCode = code;
    m_strDisplayText = FormatSymbolDisplayText(m_pSymbolListMgr, info);
    box.SetWindowText(m_strDisplayText);
    return TRUE;
}

void CSymbolEntry::OnSearch(CWnd& owner, CEdit& box) {
    m_bBusy = TRUE;
    CString text;
    box.GetWindowText(text);
    ApplySymbolText(owner, box, text.CompareNoCase(m_strDisplayText) == 0 ? CString() : text);
    m_bBusy = FALSE;
}

BOOL CSymbolEntry::TakeReturnKey(const MSG* pMsg, CWnd& owner, CEdit& box) {
    if (pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_RETURN || pMsg->hwnd != box.GetSafeHwnd()) return FALSE;
    // The key is consumed even when resolving fails; the focus then returns to the box for another
    // try.
    if (!ApplyBusy(owner, box)) box.SetFocus();
    return TRUE;
}

BOOL CSymbolEntry::ApplyBusy(CWnd& owner, CEdit& box) {
    m_bBusy = TRUE;
    CString text;
    box.GetWindowText(text);
    const BOOL applied = ApplySymbolText(owner, box, text);
    m_bBusy = FALSE;
    return applied;
}

void CSymbolEntry::OnKillFocus(CWnd& owner, CEdit& box) {
    // Moving to Cancel (clicking it) never resolves the text.
    const HWND hCancel = ::GetDlgItem(owner.GetSafeHwnd(), IDCANCEL);
    const HWND hFocus = ::GetFocus();
    // GetFocus gives null when the focus has left this thread's windows, for instance to another
    // program; the text is then left unresolved.
    if (m_bBusy || !hCancel || !hFocus || hFocus == hCancel) return;
    CString text;
    box.GetWindowText(text);
    if (text.IsEmpty()) {
        box.SetWindowText("");
    } else if (!ApplySymbolText(owner, box, text)) {
        box.SetFocus();
    }
}
