// The browsing area of the symbol page: the market box 761, the group box
// 762 and the list view 782 with the symbols of the choice, and the market
// and group remembered across runs.
#include <algorithm>
#include <cstring>
#include <memory>

#include "afx/ListViewFind.h"
#include "afx/Resources.h"
#include "afx/WindowStyles.h"
#include "terminal/GroupInfo.h"
#include "terminal/KtSymbolListMgr.h"
#include "ui/common/SymbolDisplayText.h"
#include "ui/selection/GroupListDlg.h"
#include "ui/selection/SymbolPageIds.h"

using namespace symbolpage;

namespace {

constexpr int kKind = 1;  // the kind of every library call of the page

// The field may fill its array without a terminating NUL; strnlen stops at nSize, so nothing
// beyond the array is read.
CString GroupText(const char* pszField, std::size_t nSize) {
    return CString(std::string_view(pszField, strnlen(pszField, nSize)));
}

CString LoadText(UINT nID) {
    CString text;
    text.LoadString(nID);
    return text;
}

}  // namespace

// The item's data is its key's index plus one, which leaves 0 to mean "no key". The first key
// added to an empty array has index 0 and is stored as 1. A failed AddString returns its negative
// code and adds no key.
int CGroupListDlg::AddKeyedItem(CComboBox& box, CStringArray& keys, const CString& strText, const CString* pKey) {
    const int nItem = box.AddString(strText);
    if (nItem < 0) return nItem;
    DWORD_PTR data = 0;
    if (pKey) data = static_cast<DWORD_PTR>(keys.Add(*pKey)) + 1;
    box.SetItemData(nItem, data);
    return nItem;
}

// Takes off the one that AddKeyedItem added: with two keys, data 2 gives keys[1] and data 3 is
// refused. Null means no such item or an item without a key, which the callers read as "all
// symbols". The pointer leads into the array, so copy the string before the array is changed.
const CString* CGroupListDlg::ItemKey(const CComboBox& box, const CStringArray& keys, int nItem) const {
    if (nItem < 0 || nItem >= box.GetCount()) return nullptr;
    const DWORD_PTR data = box.GetItemData(nItem);
    if (data == 0 || data == static_cast<DWORD_PTR>(CB_ERR) || static_cast<INT_PTR>(data) > keys.GetSize()) return nullptr;
    return &keys[static_cast<INT_PTR>(data) - 1];
}

// A null pGroup lists the markets; a handle from GetGroupHandle lists that market's groups. The
// result is the library's count, so zero or less tells the caller that no item was added.
int CGroupListDlg::AddGroupItems(void* pGroup, CComboBox& box, CStringArray& keys, CStringArray& ids) {
    const int nGroups = m_pSymbolListMgr->GetGroupCount(kKind, pGroup);
    for (int i = 0; i < nGroups; ++i) {
        GroupInfo info{};
        m_pSymbolListMgr->GetGroupInfo(kKind, pGroup, i, &info);
        const CString strID = GroupText(info.szID, sizeof info.szID);
        ids.Add(strID);
        AddKeyedItem(box, keys, GroupText(info.szName, sizeof info.szName), &strID);
    }
    return nGroups;
}

// View rows may point into this array, so they must be cleared first, as FillGroupView does.
// Nulling the pointer makes a second call harmless.
void CGroupListDlg::ReleaseViewRecords() {
    delete[] m_pViewRecords;
    m_pViewRecords = nullptr;
    m_nViewRecords = 0;
}

const SymbolInfo* CGroupListDlg::RowRecord(int nRow) const {
    // Both sizes are checked because m_viewRows is filled before the list view is told its new
    // count.
    if (nRow < 0 || nRow >= m_listView.GetItemCount() || nRow >= static_cast<int>(m_viewRows.size())) return nullptr;
    return m_viewRows[static_cast<std::size_t>(nRow)].pRecord;
}

// Drops the rows and captions but not the records they point to, which m_pViewRecords and
// m_pAllSymbols hold.
void CGroupListDlg::ClearView() {
    m_listView.DeleteAllItems();
    m_viewRows.clear();
    m_viewCaptions.clear();
}

// Passes only a count: the control then asks OnViewGetDispInfo for the texts it needs.
void CGroupListDlg::ShowViewRows() { m_listView.SetItemCountEx(static_cast<int>(m_viewRows.size())); }

// The code's length is worked out on first use and kept in the row, -1 meaning not yet known. The
// result points into the record, so it lasts no longer than the record does. A subtitle row has an
// empty code. nRow must be a valid index, as it is not checked here.
std::string_view CGroupListDlg::ViewCode(int nRow) {
    ViewRow& row = m_viewRows[static_cast<std::size_t>(nRow)];
    if (row.nCaption >= 0) return "";
    if (row.nCodeLength < 0) row.nCodeLength = static_cast<int>(FormatSymbolCodeLength(m_pSymbolListMgr, *row.pRecord));
    return std::string_view(SymbolCode(*row.pRecord)).substr(0, static_cast<std::size_t>(row.nCodeLength));
}

void CGroupListDlg::OnViewGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    LVITEM& item = reinterpret_cast<NMLVDISPINFO*>(pNMHDR)->item;
    if (item.iItem < 0 || item.iItem >= static_cast<int>(m_viewRows.size())) return;
    const ViewRow& row = m_viewRows[static_cast<std::size_t>(item.iItem)];
    if (item.mask & LVIF_PARAM) item.lParam = reinterpret_cast<LPARAM>(row.pRecord);
    if (!(item.mask & LVIF_TEXT)) return;
    // Names and captions are answered where they are kept; a shown code is
    // the start of the record's code, copied into the view's buffer.
    if (item.iSubItem == 0) {
        const std::string_view code = ViewCode(item.iItem);
        if (item.pszText && item.cchTextMax > 0)
            AfxCopyTextBounded(item.pszText, static_cast<std::size_t>(item.cchTextMax), code);
    } else if (item.iSubItem == 1) {
        // Here the control gets a pointer instead of a copy. The text must therefore stay in place
        // while the row is shown, which holds as long as the captions and records are replaced
        // only after ClearView.
        item.pszText = const_cast<LPSTR>(row.nCaption >= 0 ? m_viewCaptions[static_cast<std::size_t>(row.nCaption)].c_str()
                                                           : row.pRecord->szName);
    }
}

// The control stores no texts of its own, so it asks for searches too. They run over the shown
// codes in column 0, not over the names.
void CGroupListDlg::OnViewFindItem(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* pFind = reinterpret_cast<const NMLVFINDITEM*>(pNMHDR);
    *pResult = AfxFindRowByText(pFind->lvfi, pFind->iStart, static_cast<int>(m_viewRows.size()),
                                [this](int nRow) { return ViewCode(nRow); });
}

void CGroupListDlg::SizeViewColumns() {
    // The order matters: on the last column this flag takes up the width left over, so column 0
    // must have its width first.
    m_listView.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
    m_listView.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
}

int CGroupListDlg::AllSymbols() {
    if (!m_bAllSymbolsRead) {
        // Set before the call, so an empty or failed read is not repeated until StartBrowsing
        // clears the flag.
        m_bAllSymbolsRead = TRUE;
        m_pSymbolListMgr->GetAllSymbolInfos(&m_pAllSymbols, &m_nAllSymbols);
        // A count without an array would send the loop in FillGroupView through a null pointer.
        if (!m_pAllSymbols) m_nAllSymbols = 0;
    }
    return m_nAllSymbols;
}

void CGroupListDlg::StartBrowsing() {
    m_comboMarket.ResetContent();
    m_comboGroup.ResetContent();
    m_arrMarketKeys.RemoveAll();
    m_arrGroupKeys.RemoveAll();
    AddKeyedItem(m_comboMarket, m_arrMarketKeys, LoadText(IDS_ALL_SYMBOLS_MARKET), nullptr);
    AddKeyedItem(m_comboGroup, m_arrGroupKeys, LoadText(IDS_ALL_SYMBOLS_GROUP), nullptr);
    // Rows may point into m_pAllSymbols, so they go before the array is deleted.
    ClearView();
    delete[] m_pAllSymbols;
    m_pAllSymbols = nullptr;
    m_nAllSymbols = 0;
    m_bAllSymbolsRead = FALSE;

    const CString strMyListsKey(kMyListsKey);
    m_nMyListsItem = AddKeyedItem(m_comboMarket, m_arrMarketKeys, LoadText(IDS_MY_LISTS), &strMyListsKey);
    // Kept as an upper limit for the loop that later fills the group box with the user's lists.
    m_nUserListCount = m_pSymbolListMgr->GetKtSymbolListCount(kKind);

    m_arrMarketIDs.RemoveAll();
    AddGroupItems(nullptr, m_comboMarket, m_arrMarketKeys, m_arrMarketIDs);

    m_listView.SetExtendedStyle(m_listView.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    m_listView.InsertColumn(0, LoadText(IDS_COLUMN_CODE), LVCFMT_LEFT);
    m_listView.InsertColumn(1, LoadText(IDS_COLUMN_NAME), LVCFMT_LEFT);
    SizeViewColumns();

    // Comes last because it selects among the market items added above and fills the view.
    RestoreLastChoice();
}

void CGroupListDlg::RestoreLastChoice() {
    if (s_strLastMarket.IsEmpty() || s_strLastGroup.IsEmpty()) {
        m_bRestored = TRUE;
        // FALSE leaves the view empty, so the full symbol set is not read until it is asked for.
        ResetGroupCombo(FALSE);
        m_comboMarket.SetCurSel(0);
        return;
    }
    // Copies are needed: FillGroupCombo below overwrites s_strLastMarket, and by showing a
    // market's first group it can overwrite s_strLastGroup as well.
    const CString strMarket = s_strLastMarket;
    const CString strGroup = s_strLastGroup;
    if (strMarket == kMyListsKey) {
        SelectComboItemByKey(m_comboMarket, strMarket);
        FillGroupCombo(nullptr, TRUE);
        // If no list has the remembered name, the first one is shown.
        int nItem = 0;
        for (int i = 0; i < m_comboGroup.GetCount(); ++i) {
            CString text;
            m_comboGroup.GetLBText(i, text);
            if (text == strGroup) nItem = i;  // the last list of that name wins
        }
        m_comboGroup.SetCurSel(nItem);
        // For kind 1 the position picks the list; the key matters only for being non-null.
        FillGroupView(&strGroup, 1, nItem);
    } else {
        SelectComboItemByKey(m_comboMarket, strMarket);
        FillGroupCombo(&strMarket, FALSE);
        SelectComboItemByKey(m_comboGroup, strGroup);
        FillGroupView(&strGroup, 0, -1);
    }
    m_bRestored = TRUE;
}

void CGroupListDlg::OnMarketChosen() {
    const int nItem = m_comboMarket.GetCurSel();
    if (nItem < 0) return;
    const CString* pKey = ItemKey(m_comboMarket, m_arrMarketKeys, nItem);
    if (!pKey) {
        ResetGroupCombo(TRUE);
        // Forgetting both makes the next RestoreLastChoice start with the "all symbols" entries.
        s_strLastMarket.Empty();
        s_strLastGroup.Empty();
    } else if (nItem == m_nMyListsItem && *pKey == kMyListsKey) {
        FillGroupCombo(nullptr, TRUE);
    } else {
        const CString strKey = *pKey;
        FillGroupCombo(&strKey, FALSE);
    }
}

void CGroupListDlg::OnGroupChosen() {
    const int nItem = m_comboGroup.GetCurSel();
    if (nItem < 0) return;
    const int nMarket = m_comboMarket.GetCurSel();
    const CString* pMarketKey = ItemKey(m_comboMarket, m_arrMarketKeys, nMarket);
    const CString* pKey = ItemKey(m_comboGroup, m_arrGroupKeys, nItem);
    if (!pKey) {
        ResetGroupCombo(TRUE);
        return;
    }
    const CString strKey = *pKey;
    if (nMarket == m_nMyListsItem && pMarketKey && *pMarketKey == kMyListsKey) {
        // A user list is looked up by its position in the box, a group by its key.
        FillGroupView(&strKey, 1, nItem);
    } else {
        FillGroupView(&strKey, 0, -1);
    }
}

// Leaves one keyless entry in the group box. With bFill the whole symbol set is shown, and read
// first if need be; without it the view is not touched.
void CGroupListDlg::ResetGroupCombo(BOOL bFill) {
    m_comboGroup.ResetContent();
    m_arrGroupKeys.RemoveAll();
    const int nItem = AddKeyedItem(m_comboGroup, m_arrGroupKeys, LoadText(IDS_ALL_SYMBOLS_GROUP), nullptr);
    m_comboGroup.SetCurSel(nItem);
    if (bFill && AllSymbols() > 0) FillGroupView(nullptr, 0, -1);
}

// Refills the group box and at once shows its first entry, so one market choice updates both the
// box and the view. pMarketKey is not used when bMyLists is set.
void CGroupListDlg::FillGroupCombo(const CString* pMarketKey, BOOL bMyLists) {
    m_comboGroup.ResetContent();
    m_arrGroupKeys.RemoveAll();
    if (!bMyLists) {
        m_arrGroupIDs.RemoveAll();
        void* pGroup = nullptr;
        m_pSymbolListMgr->GetGroupHandle(kKind, pMarketKey ? static_cast<const char*>(*pMarketKey) : "", &pGroup, 0);
        // A market without groups ends here, with the box empty and the remembered market and the
        // view unchanged.
        if (AddGroupItems(pGroup, m_comboGroup, m_arrGroupKeys, m_arrGroupIDs) <= 0) return;
        s_strLastMarket = pMarketKey ? *pMarketKey : CString();
    } else {
        m_arrUserLists.RemoveAll();
        m_pSymbolListMgr->GetSymbolList(m_arrUserLists, kKind);
        // The count dates from StartBrowsing while the array is fresh, so the smaller of the two
        // limits the loop.
        for (int i = 0; i < m_nUserListCount && i < m_arrUserLists.GetSize(); ++i) {
            auto* pList = static_cast<CSymbolList*>(m_arrUserLists[i]);
            if (!pList) continue;
            const CString strName = pList->GetListName();
            AddKeyedItem(m_comboGroup, m_arrGroupKeys, strName, &strName);
        }
        s_strLastMarket = kMyListsKey;
    }
    m_comboGroup.SetCurSel(0);
    const CString* pFirstKey = ItemKey(m_comboGroup, m_arrGroupKeys, 0);
    const CString strFirstKey = pFirstKey ? *pFirstKey : CString();
    if (!bMyLists) {
        FillGroupView(pFirstKey ? &strFirstKey : nullptr, 0, -1);
    } else {
        FillGroupView(pFirstKey ? &strFirstKey : nullptr, 1, 0);
    }
}

// Three sources share this method: kind 0 without a key is the whole symbol set, kind 0 with a key
// is that group, and kind 1 is the user list at nListPos. Rows keep pointers, so each record array
// is allocated at full size before the first row is added and does not move afterwards.
void CGroupListDlg::FillGroupView(const CString* pKey, int nKind, int nListPos) {
    ClearView();
    // Painting is off during the refill. An early return below would leave it off, so each branch
    // runs on to SetRedraw(TRUE).
    m_listView.SetRedraw(FALSE);
    const CString strNoSubtitle;
    if (!pKey && nKind == 0) {
        const int nSymbols = AllSymbols();
        m_viewRows.reserve(static_cast<std::size_t>(nSymbols));
        for (int i = 0; i < nSymbols; ++i) AddViewRow(&m_pAllSymbols[i], strNoSubtitle);
        m_btnAddAll.EnableWindow(FALSE);
    } else if (nKind == 0) {
        void* pGroup = nullptr;
        m_pSymbolListMgr->GetGroupHandle(kKind, *pKey, &pGroup, 0);
        const int nSymbols = m_pSymbolListMgr->GetGroupSymbolCount(pGroup);
        // An empty group leaves the view empty but keeps the old record array, the remembered
        // group and the state of the add-all button.
        if (nSymbols > 0) {
            ReleaseViewRecords();
            // The trailing parentheses zero the records before the library fills them.
            m_pViewRecords = new SymbolInfo[static_cast<std::size_t>(nSymbols)]();
            m_nViewRecords = nSymbols;
            s_strLastGroup = *pKey;
            for (int i = 0; i < nSymbols; ++i) {
                m_pSymbolListMgr->GetGroupSymbolInfo(pGroup, i, &m_pViewRecords[i]);
                AddViewRow(&m_pViewRecords[i], strNoSubtitle);
            }
            m_btnAddAll.EnableWindow(TRUE);
        }
    } else {
        m_arrUserLists.RemoveAll();
        m_pSymbolListMgr->GetSymbolList(m_arrUserLists, kKind);
        auto* pList =
            nListPos >= 0 && nListPos < m_arrUserLists.GetSize() ? static_cast<CSymbolList*>(m_arrUserLists[nListPos]) : nullptr;
        const int nEntries = pList ? pList->GetEntryCount() : 0;
        if (nEntries > 0) {
            ReleaseViewRecords();
            m_pViewRecords = new SymbolInfo[static_cast<std::size_t>(nEntries)]();
            m_nViewRecords = nEntries;
            // While RestoreLastChoice is running for the first time, FillGroupCombo passes here
            // with the first list; the test keeps that from replacing the remembered name.
            if (m_bRestored) s_strLastGroup = pKey ? pList->GetListName() : CString();
            for (int i = 0; i < nEntries; ++i) {
                pList->GetEntry(i, &m_pViewRecords[i]);
                AddViewRow(&m_pViewRecords[i], IsSubtitleRecord(m_pViewRecords[i]) ? pList->GetIDAt(i) : strNoSubtitle);
            }
            m_btnAddAll.EnableWindow(TRUE);
        }
    }
    ShowViewRows();
    SizeViewColumns();
    m_listView.SetRedraw(TRUE);
}

void CGroupListDlg::AddViewRow(const SymbolInfo* pRecord, const CString& strSubtitle) {
    // A symbol's texts are its record's (names are NUL-terminated within
    // it); a subtitle row shows its caption, the subtitle without its
    // last colon, in the name column.
    int nCaption = -1;
    if (IsSubtitleRecord(*pRecord)) {
        CString strCaption = strSubtitle;
        const int nColon = strCaption.ReverseFind(':');
        // Cuts out the last colon wherever it stands: "A:B:" becomes "A:B" and "AB:C" becomes
        // "ABC".
        if (nColon >= 0) strCaption = strCaption.Left(nColon) + strCaption.Mid(nColon + 1);
        // An index stays right when m_viewCaptions grows and moves its strings; a pointer would
        // not.
        nCaption = static_cast<int>(m_viewCaptions.size());
        m_viewCaptions.push_back(strCaption.ToStdString());
    }
    m_viewRows.push_back(ViewRow{pRecord, nCaption, -1});
}

// The first item with the key wins. Without a match the selection and *pIndex stay as they were.
// SetCurSel sends no selection notice to the parent, so callers fill the dependent box or view
// themselves.
BOOL CGroupListDlg::SelectComboItemByKey(CComboBox& box, const CString& strKey, int* pIndex) {
    // Any box other than m_comboMarket is taken to be the group box.
    const CStringArray& keys = &box == &m_comboMarket ? m_arrMarketKeys : m_arrGroupKeys;
    for (int i = 0; i < box.GetCount(); ++i) {
        const CString* pKey = ItemKey(box, keys, i);
        if (pKey && *pKey == strKey) {
            box.SetCurSel(i);
            if (pIndex) *pIndex = i;
            return TRUE;
        }
    }
    return FALSE;
}
