// Finding and adding symbols on the symbol page: the code box 741 with its
// add (806) and search (805) buttons, and adding rows of the list view 782,
// one, the selected ones or all (807).
#include <memory>

#include "terminal/KtSymbolListMgr.h"
#include "terminal/SymbolDatabase.h"
#include "ui/selection/GroupListDlg.h"
#include "ui/selection/SymbolPageIds.h"

using namespace symbolpage;

namespace {

// Records found for a text; the array is the caller's.
struct FoundRecords {
    // Takes over the array that EDBFindSymbol hands out and frees it with delete[].
    std::unique_ptr<SymbolInfo[]> records;
    int nCount = 0;
};

FoundRecords FindSymbols(const CString& strText) {
    SymbolInfo* pFound = nullptr;
    int nFound = 0;
    EDBFindSymbol(strText, &pFound, &nFound, 1);
    FoundRecords found;
    found.records.reset(pFound);
    // Without an array the count is forced to 0, so loops over the records never touch a null
    // pointer.
    found.nCount = pFound ? nFound : 0;
    return found;
}

}  // namespace

// Tries the text as code plus name first, then its head alone. Callers tell three outcomes apart:
// bFound with one candidate, no candidates at all, or several candidates with bFound FALSE.
CGroupListDlg::TypedSymbol CGroupListDlg::ResolveTypedSymbol(const CString& strText) const {
    TypedSymbol result;
    CString strHead = strText;
    CString strName;
    const int nSpace = strText.Find(' ');
    // "AB12 Name One" splits into head "AB12" and name "Name One". Without a space, or with one at
    // position 0, the whole text is the head.
    if (nSpace > 0) {
        strName = strText.Mid(nSpace);
        strName.Trim(' ');
        strHead = strText.Left(nSpace);
    }
    const CString strSymbol = m_pSymbolListMgr->GetSymbolAndExchID(strHead).first;
    if (strSymbol.IsEmpty()) return result;

    if (!strName.IsEmpty()) {
        const FoundRecords byCode = FindSymbols(strSymbol);
        CString strCode;
        // There is no early exit, so of several records with the same name the last one wins. If
        // none matches, the lookup by head below still runs.
        for (int i = 0; i < byCode.nCount; ++i) {
            if (CString(SymbolName(byCode.records[i])).CompareNoCase(strName) == 0) {
                strCode = CString(SymbolCode(byCode.records[i]));
            }
        }
        if (!strCode.IsEmpty()) {
            EDBGetSymbolInfo(strCode, &result.info);
            result.bFound = TRUE;
            result.nCandidates = 1;
            return result;
        }
    }

    const FoundRecords byHead = FindSymbols(strHead);
    if (byHead.nCount == 1) {
        result.bFound = TRUE;
        result.info = byHead.records[0];
        result.nCandidates = 1;
    } else if (byHead.nCount > 1) {
        // Among several hits, one whose whole name equals the head, ignoring case, settles the
        // choice; otherwise only their number is reported.
        for (int i = 0; i < byHead.nCount; ++i) {
            if (CString(SymbolName(byHead.records[i])).CompareNoCase(strHead) == 0) {
                result.bFound = TRUE;
                result.info = byHead.records[i];
                result.nCandidates = 1;
                return result;
            }
        }
        result.nCandidates = byHead.nCount;
    }
    return result;
}

void CGroupListDlg::OnCodeChanged() {
    CString text;
    m_editCode.GetWindowText(text);
    text.Trim();
    const BOOL bAny = !text.IsEmpty();
    m_btnAdd.EnableWindow(bAny);
    m_btnSearch.EnableWindow(bAny);
    // Any change of the text drops the link to the list view row; ShowRowInCodeBox sets it again
    // after writing its own text.
    m_bCodeFromList = FALSE;
}

void CGroupListDlg::OnSubtitleChanged() {
    CString text;
    m_editSubtitle.GetWindowText(text);
    text.Trim();
    m_btnAddSubtitle.EnableWindow(!text.IsEmpty());
}

void CGroupListDlg::OnViewItemChanged(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const auto* pChange = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    // Deselections are ignored, so clearing row states in AddSelectedRows does not rewrite the
    // code box.
    if (pChange->uNewState & LVIS_SELECTED) ShowRowInCodeBox(pChange->iItem);
}

void CGroupListDlg::OnViewStateChanged(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    // A range selected at once shows its last row, as the last of the rows
    // selected one by one would.
    const auto* pChange = reinterpret_cast<const NMLVODSTATECHANGE*>(pNMHDR);
    if (pChange->uNewState & LVIS_SELECTED) ShowRowInCodeBox(pChange->iTo);
}

void CGroupListDlg::ShowRowInCodeBox(int nRow) {
    const SymbolInfo* pRecord = RowRecord(nRow);
    if (!pRecord) return;
    if (IsSubtitleRecord(*pRecord)) {
        m_editCode.SetWindowText("");
        return;
    }
    CString text;
    text.Format("%s %s", m_listView.GetItemText(nRow, 0).GetString(), m_listView.GetItemText(nRow, 1).GetString());
    m_editCode.SetWindowText(text);
    // Must follow SetWindowText, whose EN_CHANGE runs OnCodeChanged at once and clears the flag.
    m_bCodeFromList = TRUE;
}

void CGroupListDlg::OnViewDblClk(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const auto* pActivate = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
    const SymbolInfo* pRecord = RowRecord(pActivate->iItem);
    if (!pRecord || IsSubtitleRecord(*pRecord)) return;
    const CString strCode(SymbolCode(*pRecord));
    if (!SelectIfPresent(strCode)) AddSymbol(strCode);
}

// Selected rows take precedence while the box still shows a row's text; once the user has edited
// it, the typed text counts. Clearing the box at the end also resets m_bCodeFromList and disables
// the add and search buttons.
void CGroupListDlg::OnAdd() {
    if (!AddSelectedRows()) AddTypedSymbol();
    UpdateListButtons(m_listSelected.GetCurSel());
    m_editCode.SetWindowText("");
}

BOOL CGroupListDlg::AddSelectedRows() {
    if (!m_bCodeFromList || m_listView.GetSelectedCount() == 0) return FALSE;
    CString strCodes;
    for (int nRow = m_listView.GetNextItem(-1, LVNI_SELECTED); nRow >= 0; nRow = m_listView.GetNextItem(nRow, LVNI_SELECTED)) {
        // Deselecting here does not disturb the walk, because GetNextItem continues from nRow
        // whatever its state.
        m_listView.SetItemState(nRow, 0, LVIS_SELECTED);
        const SymbolInfo* pRecord = RowRecord(nRow);
        if (!pRecord || IsSubtitleRecord(*pRecord)) continue;
        strCodes += CString(SymbolCode(*pRecord)) + ",";
    }
    AddCodeList(strCodes);
    // TRUE even if only subtitle rows were selected, which keeps OnAdd from trying the box text as
    // a typed symbol.
    return TRUE;
}

BOOL CGroupListDlg::AddFocusedRow() {
    // Takes the first selected row only, whereas OnAdd takes them all. With nothing selected nRow
    // is -1, so the test below counts on RowRecord giving null for it.
    const int nRow = m_listView.GetNextItem(-1, LVNI_SELECTED);
    const SymbolInfo* pRecord = RowRecord(nRow);
    if (!pRecord || IsSubtitleRecord(*pRecord)) return FALSE;
    const CString strCode(SymbolCode(*pRecord));
    if (!SelectIfPresent(strCode)) AddSymbol(strCode);
    UpdateListButtons(m_listSelected.GetCurSel());
    m_editCode.SetWindowText("");
    return TRUE;
}

void CGroupListDlg::AddTypedSymbol() {
    CString text;
    m_editCode.GetWindowText(text);
    if (text.IsEmpty()) {
        ShowMessage(IDS_NO_SYMBOL_CHOSEN);
        return;
    }
    const TypedSymbol typed = ResolveTypedSymbol(text);
    if (typed.nCandidates == 0) {
        ShowMessage(IDS_NO_SUCH_SYMBOL);
    } else if (!typed.bFound) {
        SearchSymbols(text);
        UpdateListButtons(m_listSelected.GetCurSel());
    } else {
        const CString strCode(SymbolCode(typed.info));
        if (!SelectIfPresent(strCode)) AddSymbol(strCode);
        UpdateListButtons(m_listSelected.GetCurSel());
    }
    m_editCode.SetWindowText("");
}

void CGroupListDlg::OnSearch() {
    CString text;
    m_editCode.GetWindowText(text);
    text.Trim();
    const int nSpace = text.Find(' ');
    // Searches by what follows the first space: "AB12 Name One" looks for "Name One", while a text
    // without a space is searched whole.
    if (nSpace >= 0) {
        text = text.Mid(nSpace + 1);
        text.TrimLeft();
    }
    SearchSymbols(text);
}

void CGroupListDlg::SearchSymbols(const CString& strText) {
    // The rows point into m_pViewRecords, so they must go before the records are released.
    ClearView();
    ReleaseViewRecords();
    SymbolInfo* pFound = nullptr;
    int nFound = 0;
    EDBFindSymbol(strText, &pFound, &nFound, 1);
    // The page now owns the array; it lives as long as the rows shown from it and is freed by
    // ReleaseViewRecords.
    m_pViewRecords = pFound;
    m_nViewRecords = pFound ? nFound : 0;
    const CString strNoSubtitle;
    if (m_nViewRecords > 0) {
        m_listView.SetRedraw(FALSE);
        m_viewRows.reserve(static_cast<std::size_t>(m_nViewRecords));
        for (int i = 0; i < m_nViewRecords; ++i) AddViewRow(&m_pViewRecords[i], strNoSubtitle);
        ShowViewRows();
        m_listView.SetRedraw(TRUE);
        // A single hit is added to the selected list at once as well as shown.
        if (m_nViewRecords == 1) AddSymbol(CString(SymbolCode(m_pViewRecords[0])));
        SizeViewColumns();
    } else if (ShowMessageResult(IDS_SHOW_ALL_SYMBOLS, MB_YESNO) == IDYES) {
        m_listView.SetRedraw(FALSE);
        // Has to come before m_pAllSymbols is used, because the array is only filled on first
        // need.
        const int nSymbols = AllSymbols();
        m_viewRows.reserve(static_cast<std::size_t>(nSymbols));
        for (int i = 0; i < nSymbols; ++i) AddViewRow(&m_pAllSymbols[i], strNoSubtitle);
        ShowViewRows();
        m_listView.SetRedraw(TRUE);
        SizeViewColumns();
    }
    m_editCode.SetWindowText("");
    m_editCode.SetFocus();
}

// Collects the codes of all symbol rows, selected or not, and hands them over in one AddCodeList
// call. Rows with codes A and B around a subtitle give "A,B,", with the closing comma that
// AddCodeList expects.
void CGroupListDlg::AddAllRows() {
    const int nRows = m_listView.GetItemCount();
    if (nRows <= 0) return;
    std::string codes;
    for (int nRow = 0; nRow < nRows; ++nRow) {
        const SymbolInfo* pRecord = RowRecord(nRow);
        if (!pRecord || IsSubtitleRecord(*pRecord)) continue;
        codes += SymbolCode(*pRecord);
        codes += ',';
    }
    AddCodeList(CString(codes));
}

void CGroupListDlg::OnAddAll() { AddAllRows(); }
