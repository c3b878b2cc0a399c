// CSymbolSearchDialog: the symbol library's search dialog (template
// IDD_SYMBOL_SEARCH). The symbols the database finds for the text typed are
// listed by code and name, with their number, and follow every change of the
// text; OK or a double-click takes a row.
#pragma once

#include <string_view>
#include <vector>

#include "afx/CDialog.h"
#include "afx/CEdit.h"
#include "afx/CListCtrl.h"
#include "afx/MessageMap.h"
#include "terminal/SymbolInfo.h"

class CKtSymbolListMgr;

class CSymbolSearchDialog : public CDialog {
public:
    // pMgr (may be null) decides how codes are shown: as the pages show them.
    explicit CSymbolSearchDialog(const CString& strText, CWnd* pParentWnd = nullptr, CKtSymbolListMgr* pMgr = nullptr);

    // The record of the row taken; valid after DoModal returned IDOK.
    const SymbolInfo& GetChosen() const { return m_chosen; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Takes the selected row; with none selected, the only row there is
    // (which a lone match always is: it shows chosen).
    // Without either the dialog stays open.
    void OnOK() override;
    // Up and Down in the text box move the chosen row, so that the keyboard
    // alone can type, choose and confirm (Enter).
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnTextChanged();
    void OnRowDoubleClicked(NMHDR* pNMHDR, LRESULT* pResult);
    void OnGetRowText(NMHDR* pNMHDR, LRESULT* pResult);
    void OnFindRow(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // Lists the matches of the text now in the box.
    void Refresh();
    void TakeRow(int nRow);
    void ChooseRow(int nRow);
    // The code column's text of a row: the code as shown.
    std::string_view ShownCode(int nRow);

    CString m_strText;                    // the text the dialog opens with
    CKtSymbolListMgr* m_pMgr;             // shows the codes; may be null
    CEdit m_editText;                     // IDC_SEARCH_TEXT
    CListCtrl m_listMatches;              // IDC_SEARCH_LIST, owner data: row i shows m_matches[i]
    std::vector<SymbolInfo> m_matches;    // the rows' records, in database order
    std::vector<int> m_shownCodeLengths;  // bytes of each row's code as shown, a start of its code; -1 until asked
    SymbolInfo m_chosen{};                // the record taken by OK
};

namespace terminal {

// The search behind CKtSymbolListMgr::DoSearchUI: the dialog over hOwner,
// opened with strText. Non-zero when the user took a symbol; info then holds
// its record. Installed as the symbol search handler when the terminal
// library is loaded.
int ShowSymbolSearchDialog(CKtSymbolListMgr* pMgr, HWND hOwner, const CString& strText, SymbolInfo& info);

}  // namespace terminal
