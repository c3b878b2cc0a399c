#include "terminal/SymbolSearchDialog.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "afx/DDX.h"
#include "afx/ListViewFind.h"
#include "afx/ModuleState.h"
#include "afx/Resources.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"
#include "terminal/KtSymbolListMgr.h"
#include "terminal/SymbolDatabase.h"
#include "terminal/SymbolSearch.h"
#include "terminal/TerminalModule.h"
#include "terminal/TerminalResourceIds.h"
#include "widgets/TerminalText.h"

namespace {

constexpr int kCodeColumnPercent = 40;  // of the list's width; the name takes the rest

// The dialog is the search the library shows from the moment it is loaded;
// tests and scripts may install their own answer instead.
const bool g_bSearchInstalled = [] {
    terminal::SetSymbolSearchHandler(&terminal::ShowSymbolSearchDialog);
    return true;
}();

}  // namespace

namespace {

std::vector<SymbolInfo> Find(const std::string& text) {
    SymbolInfo* pFound = nullptr;
    int nFound = 0;
    EDBFindSymbol(text.c_str(), &pFound, &nFound, 1);
    std::vector<SymbolInfo> found(pFound, pFound + (pFound ? nFound : 0));
    delete[] pFound;
    return found;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The first word of the text: the code of a "code name" text.
std::string CodePart(const std::string& text) {
    size_t begin = 0;
    while (begin < text.size() && IsBlank(text[begin])) ++begin;
    size_t end = begin;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    return text.substr(begin, end - begin);
}

bool SameCode(const char* pszCode, const std::string& code) {
    if (code.empty() || std::strlen(pszCode) != code.size()) return false;
    for (size_t i = 0; i < code.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(pszCode[i])) != std::tolower(static_cast<unsigned char>(code[i])))
            return false;
    return true;
}

// The matches of the whole text, then those of its code part that are not
// among them yet (each in database order): the text the box shows after a
// pick, "006201.TWO 元大富櫃50", finds its symbol by its code.
std::vector<SymbolInfo> FindMatches(const std::string& text) {
    std::vector<SymbolInfo> matches = Find(text);
    const std::string code = CodePart(text);
    if (code.empty() || code.size() == text.size()) return matches;
    for (const SymbolInfo& info : Find(code)) {
        const bool bListed = std::any_of(matches.begin(), matches.end(),
                                         [&](const SymbolInfo& m) { return std::strcmp(m.szCode, info.szCode) == 0; });
        if (!bListed) matches.push_back(info);
    }
    return matches;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSymbolSearchDialog, CDialog)
ON_EN_CHANGE(IDC_SEARCH_TEXT, &CSymbolSearchDialog::OnTextChanged)
ON_NOTIFY(NM_DBLCLK, IDC_SEARCH_LIST, &CSymbolSearchDialog::OnRowDoubleClicked)
ON_NOTIFY(LVN_GETDISPINFO, IDC_SEARCH_LIST, &CSymbolSearchDialog::OnGetRowText)
ON_NOTIFY(LVN_ODFINDITEM, IDC_SEARCH_LIST, &CSymbolSearchDialog::OnFindRow)
END_MESSAGE_MAP()

CSymbolSearchDialog::CSymbolSearchDialog(const CString& strText, CWnd* pParentWnd, CKtSymbolListMgr* pMgr)
    : CDialog(IDD_SYMBOL_SEARCH, pParentWnd), m_strText(strText), m_pMgr(pMgr) {}

void CSymbolSearchDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SEARCH_TEXT, m_editText);
    DDX_Control(pDX, IDC_SEARCH_LIST, m_listMatches);
}

BOOL CSymbolSearchDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    CRect rcList;
    m_listMatches.GetClientRect(&rcList);
    const int cxCode = rcList.Width() * kCodeColumnPercent / 100;
    m_listMatches.SetExtendedStyle(m_listMatches.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_listMatches.InsertColumn(0, terminal::LoadTerminalString(IDS_SEARCH_COLUMN_CODE), LVCFMT_LEFT, cxCode);
    m_listMatches.InsertColumn(1, terminal::LoadTerminalString(IDS_SEARCH_COLUMN_NAME), LVCFMT_LEFT,
                               std::max(0, rcList.Width() - cxCode));
    // Setting the text lists its matches (the edit sends EN_CHANGE).
    m_editText.SetWindowText(m_strText);
    // The user starts in the text, all of it selected.
    GotoDlgCtrl(&m_editText);
    return FALSE;
}

void CSymbolSearchDialog::OnTextChanged() {
    if (m_listMatches.m_hWnd) Refresh();
}

void CSymbolSearchDialog::Refresh() {
    CString strText;
    m_editText.GetWindowText(strText);
    m_matches = FindMatches(strText.ToStdString());
    // The text's own symbol (its code part equals the code: the box showed
    // "code name" of a pick) comes first and is chosen, so Enter takes it.
    const std::string strCode = CodePart(strText.ToStdString());
    auto itExact =
        std::find_if(m_matches.begin(), m_matches.end(), [&](const SymbolInfo& info) { return SameCode(info.szCode, strCode); });
    const bool bExact = itExact != m_matches.end();
    if (bExact) std::rotate(m_matches.begin(), itExact, itExact + 1);

    // The list keeps no rows (owner data): it asks for the texts it shows.
    m_listMatches.SetRedraw(FALSE);
    m_listMatches.DeleteAllItems();
    m_shownCodeLengths.assign(m_matches.size(), -1);
    m_listMatches.SetItemCountEx(static_cast<int>(m_matches.size()));
    m_listMatches.SetRedraw(TRUE);
    if (bExact || m_matches.size() == 1) ChooseRow(0);
    const std::string strCount = std::to_string(m_matches.size());
    SetDlgItemText(IDC_SEARCH_COUNT, terminal::FormatTerminalString(IDS_SEARCH_COUNT, {strCount}));
}

void CSymbolSearchDialog::OnOK() {
    int nRow = m_listMatches.GetNextItem(-1, LVNI_SELECTED);
    if (nRow < 0 && m_listMatches.GetItemCount() == 1) nRow = 0;
    if (nRow < 0) {
        // Nothing to take: stay open where the user can choose.
        ::MessageBeep(0);
        if (m_listMatches.GetItemCount() > 0) m_listMatches.SetFocus();
        else m_editText.SetFocus();
        return;
    }
    TakeRow(nRow);
}

BOOL CSymbolSearchDialog::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_editText.m_hWnd && (pMsg->wParam == VK_DOWN || pMsg->wParam == VK_UP)) {
        const int nRows = m_listMatches.GetItemCount();
        if (nRows > 0) {
            const int nRow = m_listMatches.GetNextItem(-1, LVNI_SELECTED);
            const int nStep = pMsg->wParam == VK_DOWN ? 1 : -1;
            ChooseRow(nRow < 0 ? 0 : std::clamp(nRow + nStep, 0, nRows - 1));
        }
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CSymbolSearchDialog::ChooseRow(int nRow) {
    m_listMatches.SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_listMatches.EnsureVisible(nRow, FALSE);
}

void CSymbolSearchDialog::OnRowDoubleClicked(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* pActivate = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
    if (pActivate->iItem >= 0 && pActivate->iItem < m_listMatches.GetItemCount()) TakeRow(pActivate->iItem);
    *pResult = 0;
}

void CSymbolSearchDialog::TakeRow(int nRow) {
    if (nRow < 0 || static_cast<size_t>(nRow) >= m_matches.size()) return;
    m_chosen = m_matches[static_cast<size_t>(nRow)];
    EndDialog(IDOK);
}

std::string_view CSymbolSearchDialog::ShownCode(int nRow) {
    int& nLength = m_shownCodeLengths[static_cast<size_t>(nRow)];
    const SymbolInfo& info = m_matches[static_cast<size_t>(nRow)];
    if (nLength < 0) nLength = static_cast<int>(terminal::ShownSymbolCodeLength(m_pMgr, info));
    return std::string_view(info.szCode).substr(0, static_cast<size_t>(nLength));
}

void CSymbolSearchDialog::OnGetRowText(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    LVITEM& item = reinterpret_cast<NMLVDISPINFO*>(pNMHDR)->item;
    if (item.iItem < 0 || static_cast<size_t>(item.iItem) >= m_matches.size()) return;
    // A row's item data is its index into m_matches, as the rows' records are.
    if (item.mask & LVIF_PARAM) item.lParam = item.iItem;
    if (!(item.mask & LVIF_TEXT)) return;
    // The shown code is the start of the record's code, copied; the name is
    // answered where the record keeps it.
    if (item.iSubItem == 0 && item.pszText && item.cchTextMax > 0)
        AfxCopyTextBounded(item.pszText, static_cast<size_t>(item.cchTextMax), ShownCode(item.iItem));
    else if (item.iSubItem == 1) item.pszText = m_matches[static_cast<size_t>(item.iItem)].szName;
}

void CSymbolSearchDialog::OnFindRow(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* pFind = reinterpret_cast<const NMLVFINDITEM*>(pNMHDR);
    *pResult = AfxFindRowByText(pFind->lvfi, pFind->iStart, static_cast<int>(m_matches.size()),
                                [this](int nRow) { return ShownCode(nRow); });
}

namespace terminal {

int ShowSymbolSearchDialog(CKtSymbolListMgr* pMgr, HWND hOwner, const CString& strText, SymbolInfo& info) {
    // The dialog's template and strings are the terminal's own.
    AFX_MANAGE_STATE(TerminalModuleState());
    CSymbolSearchDialog dlg(strText, CWnd::FromHandle(hOwner), pMgr);
    if (dlg.DoModal() != IDOK) return 0;
    info = dlg.GetChosen();
    return 1;
}

}  // namespace terminal
