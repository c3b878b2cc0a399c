// Editing the selected list of the symbol page: move up (801), move down
// (802), delete (803), sort by code (804), and the in-place editor over a
// line, which replaces, deletes or appends a symbol.
#include "terminal/KtSymbolListMgr.h"
#include "ui/selection/GroupListDlg.h"
#include "ui/selection/SymbolPageIds.h"

using namespace symbolpage;

void CGroupListDlg::CloseOpenEdit() {
    // Sent rather than posted, so the editor has dealt with losing the focus before the calling
    // handler reads the current line and the entry count.
    if (m_pEditor && m_pEditor->IsWindowVisible()) m_pEditor->SendMessage(WM_KILLFOCUS);
}

void CGroupListDlg::OnMoveUp() {
    CloseOpenEdit();
    const int nEntries = EntryCount();
    const int nLine = m_listSelected.GetCurSel();
    if (nLine <= 0 || nLine > nEntries - 1) return;
    if (!m_SymbolList.SwapAt(nLine - 1, nLine)) return;
    m_listSelected.DeleteString(static_cast<UINT>(nLine - 1));
    m_listSelected.InsertString(nLine, LineText(nLine));
    RelinkLines();
    m_listSelected.SetCurSel(nLine - 1);
    UpdateListButtons(nLine - 1);
}

void CGroupListDlg::OnMoveDown() {
    CloseOpenEdit();
    const int nEntries = EntryCount();
    const int nLine = m_listSelected.GetCurSel();
    if (nLine < 0 || nLine >= nEntries - 1) return;
    if (!m_SymbolList.SwapAt(nLine + 1, nLine)) return;
    m_listSelected.DeleteString(static_cast<UINT>(nLine));
    m_listSelected.InsertString(nLine + 1, LineText(nLine + 1));
    RelinkLines();
    m_listSelected.SetCurSel(nLine + 1);
    UpdateListButtons(nLine + 1);
}

void CGroupListDlg::OnDelete() {
    CloseOpenEdit();
    int nLine = m_listSelected.GetCurSel();
    if (nLine < 0 || nLine >= EntryCount()) return;
    m_listSelected.DeleteString(static_cast<UINT>(nLine));
    m_SymbolList.RemoveAt(nLine);
    RelinkLines();
    const int nLines = m_listSelected.GetCount();
    if (nLine >= nLines && nLines >= 1) {
        nLine = nLines - 1;
    } else if (nLine > 0 && nLine == nLines - 1) {
        nLine = nLine - 1;
    }
    m_listSelected.SetCurSel(nLine);
    UpdateListButtons(nLine);
}

void CGroupListDlg::OnSortByCode() {
    CloseOpenEdit();
    if (EntryCount() < 1) return;
    const int nLine = m_listSelected.GetCurSel();
    m_SymbolList.SortByCode();
    m_SymbolList.ReloadFromRecords();
    RefillSelectedList();
    // The selection keeps its position, not its symbol, so another symbol may be current after the
    // sort.
    m_listSelected.SetCurSel(nLine);
    UpdateListButtons(nLine);
}

// Opens the editor on a second click on a line, not the first. A new line only records itself and
// clears m_bEditStarted; the next notification for that line calls BeginEdit. If an edit was
// already started there, the click just resets the flag, and the one after it can open the editor
// again.
void CGroupListDlg::OnListSelChange() {
    const int nLine = m_listSelected.GetCurSel();
    UpdateListButtons(nLine);
    if (nLine != m_nLastSel) {
        m_bSelChanged = TRUE;
        m_bEditStarted = FALSE;
        m_nLastSel = nLine;
    } else if (!m_bSelChanged) {
        // The same line again, nothing since: nothing to do.
    } else if (m_bEditStarted || (m_pEditor && m_pEditor->IsWindowVisible())) {
        m_bEditStarted = FALSE;
    } else {
        BeginEdit(nLine);
        m_bEditStarted = TRUE;
    }
}

void CGroupListDlg::OnListDblClk() {
    const int nLine = m_listSelected.GetCurSel();
    if (nLine < 0 || nLine >= m_listSelected.GetCount()) return;
    m_nLastSel = nLine;
    BeginEdit(nLine);
    m_bEditStarted = TRUE;
}

// Callers set m_nLastSel to nLine first, because CommitEdit takes its line from there.
void CGroupListDlg::BeginEdit(int nLine) {
    if (nLine < 0 || !m_pEditor) return;
    m_listSelected.SetCurSel(nLine);
    CRect rc;
    m_listSelected.GetItemRect(nLine, &rc);
    rc.left += m_listSelected.m_nTextOffset;
    m_pEditor->MoveWindow(&rc);
    m_pEditor->Invalidate();
    CString text;
    m_listSelected.GetText(nLine, text);
    // Turns the blank end row into an empty text, so typing there starts from nothing.
    text.TrimRight();
    m_pEditor->SetWindowText(text);
    if (!text.IsEmpty()) {
        m_pEditor->SetSel(0, -1);
    }
    m_pEditor->ShowAndFocus();
}

int CGroupListDlg::EditEndThunk(int nReason, int, int, void* pContext) {
    return static_cast<CGroupListDlg*>(pContext)->OnEditEnd(nReason);
}

// Only kEndApply changes the list; any other reason just hides and empties the editor. The result
// is 1 for apply and cancel, otherwise 0.
int CGroupListDlg::OnEditEnd(int nReason) {
    int nResult = 0;
    if (nReason == CListBoxEdit::kEndApply) {
        CommitEdit();
        nResult = 1;
    } else if (nReason == CListBoxEdit::kEndCancel) {
        nResult = 1;
    }
    if (m_pEditor) {
        m_pEditor->ShowWindow(SW_HIDE);
        m_pEditor->SetWindowText("");
    }
    m_listSelected.SetFocus();
    // Lets a later click on the same line open the editor again through OnListSelChange.
    if (m_listSelected.GetCurSel() == m_nLastSel) m_bSelChanged = TRUE;
    return nResult;
}

// The line decides the meaning: on an entry, empty text deletes and a new symbol replaces; on the
// blank row, empty text does nothing and a symbol is appended.
void CGroupListDlg::CommitEdit() {
    const int nLine = m_nLastSel;
    CString text;
    m_pEditor->GetWindowText(text);
    text.Trim();
    const int nEntries = EntryCount();
    const bool bEntry = nLine >= 0 && nLine < nEntries;
    if (text.IsEmpty()) {
        if (!bEntry) return;
        m_listSelected.DeleteString(static_cast<UINT>(nLine));
        m_SymbolList.RemoveAt(nLine);
        RelinkLines();
        m_listSelected.SetCurSel(nLine);
        UpdateListButtons(nLine);
        return;
    }
    if (bEntry) {
        SymbolInfo record{};
        m_SymbolList.GetEntry(nLine, &record);
        const CString strCode(SymbolCode(record));
        const CString strName(SymbolName(record));
        const CString strSymbol = m_pSymbolListMgr->GetSymbolAndExchID(strCode).first;
        if (text.Find(strCode) >= 0 || text == strName || (text.Find(strSymbol) >= 0 && text.Find(strName) >= 0)) {
            return;
        }
    }
    const TypedSymbol typed = ResolveTypedSymbol(text);
    // An ambiguous text ends here as well, since bFound is FALSE with several candidates; unlike
    // AddTypedSymbol, the editor starts no search.
    if (!typed.bFound) {
        ShowMessage(IDS_NO_SUCH_SYMBOL);
        return;
    }
    const CString strFound(SymbolCode(typed.info));
    if (bEntry) {
        const SymbolInfo* pRecord = m_SymbolList.RecordAt(nLine);
        // Must precede SelectIfPresent, which would otherwise report the line's own symbol as a
        // duplicate.
        if (pRecord && SymbolCode(*pRecord) == strFound.View()) return;
    }
    if (SelectIfPresent(strFound)) {
        m_listSelected.PostMessage(WM_LBUTTONUP);
        return;
    }
    if (!bEntry) {
        AddSymbol(strFound);
    } else {
        PutSymbol(strFound, nLine, FALSE);
    }
}
