// CGroupListDlg: the symbol page, first page of the quote wizard (template
// 1001). The left half holds the selected list (781) with its editing
// buttons; the right half browses markets, groups and the user's own lists
// (761, 762, 782) and finds symbols by code, name or search (741, 805, 806,
// 807). The page's result is m_SymbolList, which the server copies after the
// wizard ended with Finish.
//
// The selected list shows one line per entry of m_SymbolList, in its order,
// and ends with the blank end row " ", which is no entry. Each entry line's
// item data points at its entry's record; every change of m_SymbolList links
// all lines again before it returns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "afx/CComboBox.h"
#include "afx/CEdit.h"
#include "afx/CListCtrl.h"
#include "afx/CPropertyPage.h"
#include "afx/Collections.h"
#include "afx/MessageMap.h"
#include "symbols/SymbolList.h"
#include "terminal/CharEdit.h"
#include "terminal/KtIconButton.h"
#include "terminal/KtToolTip.h"
#include "ui/common/FirstPageButtons.h"
#include "ui/controls/ListBoxEdit.h"
#include "ui/controls/ListBoxItem.h"
#include "ui/selection/SymbolCodeIndex.h"

class CKtSymbolListMgr;

class CGroupListDlg : public CPropertyPage {
    DECLARE_DYNAMIC(CGroupListDlg)
public:
    // pSymbolList is copied; the caller keeps and later deletes its own list.
    CGroupListDlg(CKtSymbolListMgr* pSymbolListMgr, CSymbolList* pSymbolList);
    ~CGroupListDlg() override;

    CSymbolList m_SymbolList;  // the selected entries, in their order: the page's result

    // The outcome of ResolveTypedSymbol.
    struct TypedSymbol {
        BOOL bFound = FALSE;  // one record was named
        SymbolInfo info{};    // that record
        int nCandidates = 0;  // records the text could stand for
    };

    // The selected list's core operations. Codes are texts; a run of codes
    // is one text with the codes separated by commas (empty pieces skipped).
    int FindSelectedSymbol(const CString& strCode) const;  // line, or -1
    void AddSymbol(const CString& strCode);
    void PutSymbol(const CString& strCode, int nLine, BOOL bInsertBefore);
    void AddSymbols(const CString& strCodes);
    BOOL AddCodeList(const CString& strCodes);  // codes each followed by a comma
    void SplitNewAndDuplicate(const CString& strCodes, CString& strNew, CString& strDuplicate) const;
    void ReportDuplicates(const CString& strCodes);
    void UpdateListButtons(int nLine);
    void RefillSelectedList();

    // Finding and adding.
    TypedSymbol ResolveTypedSymbol(const CString& strText) const;
    void AddTypedSymbol();
    void SearchSymbols(const CString& strText);
    BOOL AddSelectedRows();
    BOOL AddFocusedRow();
    void AddAllRows();

    // Browsing.
    void FillGroupCombo(const CString* pMarketKey, BOOL bMyLists);
    void ResetGroupCombo(BOOL bFill);
    void FillGroupView(const CString* pKey, int nKind, int nListPos);
    void AddViewRow(const SymbolInfo* pRecord, const CString& strSubtitle);
    BOOL SelectComboItemByKey(CComboBox& box, const CString& strKey, int* pIndex = nullptr);
    void RestoreLastChoice();

    // Editing.
    void BeginEdit(int nLine);
    void CommitEdit();
    int OnEditEnd(int nReason);

    // The market and group last chosen on either symbol page, for the life
    // of the process: a market id or "G0" (the user's lists), and a group id
    // or a user list's name.
    static CString s_strLastMarket;
    static CString s_strLastGroup;

protected:
    CGroupListDlg(UINT nIDTemplate, CKtSymbolListMgr* pSymbolListMgr, CSymbolList* pSymbolList);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void OnMoveUp();
    void OnMoveDown();
    void OnDelete();
    void OnSortByCode();
    void OnSearch();
    void OnAdd();
    void OnAddAll();
    void OnMarketChosen();
    void OnGroupChosen();
    void OnCodeChanged();
    void OnSubtitleChanged();
    void OnListDblClk();
    void OnListSelChange();
    void OnViewItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void OnViewDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    void OnViewGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
    void OnViewFindItem(NMHDR* pNMHDR, LRESULT* pResult);
    void OnViewStateChanged(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    CKtSymbolListMgr* m_pSymbolListMgr;  // the symbol library; not owned
    CFirstPageButtons m_wizardButtons;   // Next in Finish's place while the page shows

    // Controls bound by data exchange.
    CEdit m_editCode;                // 741
    CCharEdit m_editSubtitle;        // 745, hidden
    CListBoxItem m_listSelected;     // 781
    CComboBox m_comboMarket;         // 761
    CComboBox m_comboGroup;          // 762
    CListCtrl m_listView;            // 782
    CKtIconButton m_btnUp;           // 801
    CKtIconButton m_btnDown;         // 802
    CKtIconButton m_btnDelete;       // 803
    CKtIconButton m_btnSort;         // 804
    CKtIconButton m_btnSearch;       // 805
    CKtIconButton m_btnAdd;          // 806
    CKtIconButton m_btnAddAll;       // 807
    CKtIconButton m_btnAddSubtitle;  // 808, hidden
    CKtToolTip m_toolTip;

    // Browsing area.
    SymbolInfo* m_pAllSymbols = nullptr;  // every symbol of the library (new[], owned), read on first need
    int m_nAllSymbols = 0;
    BOOL m_bAllSymbolsRead = FALSE;        // m_pAllSymbols holds the library's symbols
    SymbolInfo* m_pViewRecords = nullptr;  // records of the shown group, user list or search (new[], owned)
    int m_nViewRecords = 0;
    // One row of the list view 782, which keeps no rows of its own (owner
    // data): the view asks for its texts (OnViewGetDispInfo).
    struct ViewRow {
        const SymbolInfo* pRecord;  // the record the row stands for (in m_pAllSymbols or m_pViewRecords)
        int nCaption;               // a subtitle row's caption in m_viewCaptions; -1 for a symbol's row
        int nCodeLength;            // bytes of the code as shown, a start of the record's code; -1 until asked
    };
    std::vector<ViewRow> m_viewRows;          // the rows shown, in order
    std::vector<std::string> m_viewCaptions;  // the subtitle rows' captions
    CStringArray m_arrMarketIDs;              // ids behind the market items from item 2 on
    CStringArray m_arrGroupIDs;               // ids behind the group items of the chosen market
    CPtrArray m_arrUserLists;                 // the user's own lists (CSymbolList*, the library's)
    int m_nUserListCount = 0;
    int m_nMyListsItem = -1;   // index of "我的商品組合" in the market box
    BOOL m_bRestored = FALSE;  // RestoreLastChoice has run
    // Keys of the box items: an item's data is 1 + the index of its key
    // here, 0 for an item without key.
    CStringArray m_arrMarketKeys;
    CStringArray m_arrGroupKeys;

    // Finding.
    BOOL m_bCodeFromList = FALSE;  // the code box shows a selected row's text

    // Editing.
    CListBoxEdit* m_pEditor = nullptr;  // the in-place editor over 781 (owned)
    int m_nLastSel = -1;                // the line last clicked, edited or added to
    BOOL m_bSelChanged = FALSE;         // another line was clicked, or an edit just ended here
    BOOL m_bEditStarted = FALSE;        // the last click on the current line opened the editor

    // Points every entry line at its entry and rebuilds the code index.
    void RelinkLines();

private:
    int EntryCount() { return m_SymbolList.GetEntryCount(); }
    CString LineText(int nEntry) const;
    // The first entry (in order) whose record is a symbol record with this
    // code, through the index that RelinkLines and IndexEntries keep.
    int HeldEntry(std::string_view code) const;
    void IndexEntries();
    // When the code is an entry already: says so (48019), makes its line
    // current and answers TRUE.
    BOOL SelectIfPresent(const CString& strCode);
    void ShowMessage(UINT nID, UINT nStyle = 0) { ShowMessageResult(nID, nStyle); }
    int ShowMessageResult(UINT nID, UINT nStyle);
    // The browsing area's start: the fixed items, all symbols, the markets,
    // the list view's columns and the remembered choice.
    void StartBrowsing();
    void SizeViewColumns();
    // The library's symbols, copied when first shown rather than at page
    // start (a page opened on a group never copies them); their count.
    int AllSymbols();
    void ReleaseViewRecords();
    const SymbolInfo* RowRecord(int nRow) const;
    // Empties the list view and its rows.
    void ClearView();
    // Shows the rows added since ClearView (the view's row count, set once).
    void ShowViewRows();
    // The code column's text of a row: the code as shown, empty for a subtitle.
    std::string_view ViewCode(int nRow);
    // Puts a selected row's "code name" in the code box (empty for a subtitle row).
    void ShowRowInCodeBox(int nRow);
    void CloseOpenEdit();
    static int EditEndThunk(int nReason, int, int, void* pContext);
    // Adds the groups of pGroup (the markets when null) to a box, their ids
    // to ids and, as keys, to keys; the number of groups.
    int AddGroupItems(void* pGroup, CComboBox& box, CStringArray& keys, CStringArray& ids);
    static int AddKeyedItem(CComboBox& box, CStringArray& keys, const CString& strText, const CString* pKey);
    // The key of item nItem; null for an item without key.
    const CString* ItemKey(const CComboBox& box, const CStringArray& keys, int nItem) const;

    SymbolCodeIndex m_entryIndex;  // the first entry of each code, rebuilt with every relink
};
