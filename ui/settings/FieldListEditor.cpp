/*
 * Moves fields between an available list and an ordered selected list, and keeps the buttons in
 * step. The list boxes themselves hold the state: each row's item data is its field id, and the
 * selected list ends in a blank row with id 0, which stands for the place after the last field.
 * Prepare must run first to create that row. Add and AddOne go through Insert and then thin out
 * the available list; Delete gives a field back, either through the page's callback or by id
 * order.
 */
#include "ui/settings/FieldListEditor.h"

#include <utility>

#include "resources/SettingsIds.h"

namespace {
// Only for display: FieldIds recognises the blank row by its item data 0, not by this text.
const char kBlankRowText[] = " ";
}

BEGIN_MESSAGE_MAP(CFieldListEditor, CCmdTarget)
ON_BN_CLICKED(IDC_MOVE_UP, &CFieldListEditor::MoveUp)
ON_BN_CLICKED(IDC_MOVE_DOWN, &CFieldListEditor::MoveDown)
ON_BN_CLICKED(IDC_DELETE_FIELD, &CFieldListEditor::Delete)
// The field pages' add button, and the history data helper's.
ON_BN_CLICKED(IDC_ADD_FIELD, &CFieldListEditor::Add)
ON_BN_CLICKED(IDC_HELPER_ADD_FIELD, &CFieldListEditor::Add)
ON_LBN_DBLCLK(IDC_AVAILABLE_FIELDS, &CFieldListEditor::AddOne)
ON_LBN_SELCHANGE(IDC_AVAILABLE_FIELDS, &CFieldListEditor::UpdateAddButton)
ON_LBN_SETFOCUS(IDC_AVAILABLE_FIELDS, &CFieldListEditor::UpdateAddButton)
ON_LBN_KILLFOCUS(IDC_AVAILABLE_FIELDS, &CFieldListEditor::UpdateAddButton)
ON_LBN_SELCHANGE(IDC_SELECTED_FIELDS, &CFieldListEditor::UpdateButtonsForSelection)
END_MESSAGE_MAP()

CFieldListEditor::CFieldListEditor(CListBox& selected, CListBox& available, CWnd& btnUp, CWnd& btnDown, CWnd& btnDelete,
                                   CWnd& btnAdd, Rules rules)
    : m_selected(selected),
      m_available(available),
      m_btnUp(btnUp),
      m_btnDown(btnDown),
      m_btnDelete(btnDelete),
      m_btnAdd(btnAdd),
      m_rules(std::move(rules)) {}

// The blank row starts out selected, so the first field added is appended.
void CFieldListEditor::Prepare() {
    m_selected.ResetContent();
    const int row = m_selected.AddString(kBlankRowText);
    m_selected.SetItemData(row, 0);
    m_selected.SetCurSel(row);
    UpdateButtons(row);
}

// With three fields the blank row is 3 and n is 4: row 0 can only go down, row 1 both ways, row 2
// only up, and row 3 disables all three buttons.
void CFieldListEditor::UpdateButtons(int s) {
    const int n = m_selected.GetCount();
    const bool bField = n > 1 && s >= 0 && s < n - 1;
    m_btnUp.EnableWindow(bField && s >= 1);
    m_btnDown.EnableWindow(bField && s < n - 2);
    m_btnDelete.EnableWindow(bField);
}

void CFieldListEditor::UpdateAddButton() { m_btnAdd.EnableWindow(m_available.GetSelCount() > 0); }

// Returns true when the field was appended, false when it went in before a selected field.
bool CFieldListEditor::Insert(const CString& strText, UINT nFieldID) {
    const int c = m_selected.GetCurSel();
    if (c >= 0 && c != BlankRow()) {
        m_selected.InsertString(c, strText);
        m_selected.SetItemData(c, nFieldID);
        // The selection follows the field it was on, so several additions keep their order: with
        // A, B and B selected, adding X and then Y gives A, X, Y, B.
        m_selected.SetCurSel(c + 1);
        return false;
    }
    m_selected.DeleteString(static_cast<UINT>(BlankRow()));
    const int row = m_selected.AddString(strText);
    m_selected.SetItemData(row, nFieldID);
    const int blank = m_selected.AddString(kBlankRowText);
    m_selected.SetItemData(blank, 0);
    // With no current row the next Insert of the same Add appends too; the callers decide whether
    // to select the blank row again.
    m_selected.SetCurSel(-1);
    return true;
}

void CFieldListEditor::Add() {
    const int count = m_available.GetSelCount();
    if (count <= 0) return;
    std::vector<int> rows(static_cast<size_t>(count));
    m_available.GetSelItems(count, rows.data());
    std::vector<UINT> added;
    bool bAppended = false;
    // Rows leave the available list only after this loop, so the collected row numbers stay valid
    // throughout.
    for (const int row : rows) {
        CString text;
        m_available.GetText(row, text);
        const UINT id = static_cast<UINT>(m_available.GetItemData(row));
        m_available.SetSel(row, FALSE);
        // One Add either appends all its fields or inserts them all, so the last result speaks for
        // the whole batch.
        bAppended = Insert(text, id);
        added.push_back(id);
    }
    RemoveAddedFromAvailable(added);
    if (m_rules.bReselectAfterAdd) {
        if (bAppended) m_selected.SetCurSel(BlankRow());
        UpdateButtonsForSelection();
        m_available.SetSel(-1, FALSE);
    } else if (m_available.GetCount() > 0) {
        // Selecting the first remaining field lets a further press of the add button take the next
        // one.
        m_available.SetSel(0, TRUE);
    }
    UpdateAddButton();
}

// Adds the row with the caret, the one double-clicked, whatever else is selected. The range test
// covers an empty list.
void CFieldListEditor::AddOne() {
    const int caret = m_available.GetCaretIndex();
    if (caret < 0 || caret >= m_available.GetCount()) return;
    CString text;
    m_available.GetText(caret, text);
    const UINT id = static_cast<UINT>(m_available.GetItemData(caret));
    m_available.SetSel(caret, FALSE);
    if (Insert(text, id)) m_selected.SetCurSel(BlankRow());
    UpdateButtonsForSelection();
    RemoveAddedFromAvailable({id});
    UpdateAddButton();
}

void CFieldListEditor::Delete() {
    int s = m_selected.GetCurSel();
    if (s < 0 || s >= BlankRow()) return;
    CString text;
    m_selected.GetText(s, text);
    const UINT id = static_cast<UINT>(m_selected.GetItemData(s));
    m_selected.DeleteString(static_cast<UINT>(s));
    // After the last field is deleted the blank row has moved up into s, so the selection steps
    // back to the new last field. With no field left, s stays 0, on the blank row.
    if (s == BlankRow() && s >= 1) --s;
    m_selected.SetCurSel(s);
    UpdateButtons(s);
    if (m_rules.returnDeleted) {
        // Called once the row is gone, so that a page rebuilding its available list from FieldIds
        // sees the field as free.
        m_rules.returnDeleted(id);
    } else {
        InsertIntoAvailableByID(text, id);
    }
}

// Moves the row above to below the selected one. In A, B, C with C selected, B is taken out and
// put back at 2, giving A, C, B with C now at 1. The first field and the blank row are refused.
void CFieldListEditor::MoveUp() {
    const int s = m_selected.GetCurSel();
    const int n = m_selected.GetCount();
    if (s < 1 || s > n - 2) return;
    CString text;
    m_selected.GetText(s - 1, text);
    const DWORD_PTR id = m_selected.GetItemData(s - 1);
    m_selected.DeleteString(static_cast<UINT>(s - 1));
    m_selected.InsertString(s, text);
    m_selected.SetItemData(s, id);
    m_selected.SetCurSel(s - 1);
    UpdateButtons(s - 1);
}

void CFieldListEditor::MoveDown() {
    const int s = m_selected.GetCurSel();
    const int n = m_selected.GetCount();
    // Row n - 2 is the last field; moving it down would put it behind the blank row, where
    // FieldIds would miss it.
    if (s < 0 || s >= n - 2) return;
    CString text;
    m_selected.GetText(s, text);
    const DWORD_PTR id = m_selected.GetItemData(s);
    m_selected.DeleteString(static_cast<UINT>(s));
    m_selected.InsertString(s + 1, text);
    m_selected.SetItemData(s + 1, id);
    m_selected.SetCurSel(s + 1);
    UpdateButtons(s + 1);
}

void CFieldListEditor::RemoveFromAvailable(UINT nFieldID) {
    const int count = m_available.GetCount();
    for (int i = 0; i < count; ++i) {
        if (static_cast<UINT>(m_available.GetItemData(i)) == nFieldID) {
            m_available.DeleteString(static_cast<UINT>(i));
            // Deleting shifts the rows and makes count stale, so the search ends at the first
            // match.
            return;
        }
    }
}

void CFieldListEditor::RemovePresentFromAvailable() {
    for (const UINT id : FieldIds()) RemoveFromAvailable(id);
}

void CFieldListEditor::RemoveAddedFromAvailable(const std::vector<UINT>& added) {
    // Either everything now chosen is taken out, or just the fields of this addition.
    if (m_rules.bRemoveEveryPresentField) {
        RemovePresentFromAvailable();
        return;
    }
    for (const UINT id : added) RemoveFromAvailable(id);
}

// Expects the available list in ascending id order. With 3, 5, 9 in the list, 7 goes in at row 2,
// before the 9, while 10 finds no greater id and goes to the end.
void CFieldListEditor::InsertIntoAvailableByID(const CString& strText, UINT nFieldID) {
    const int count = m_available.GetCount();
    int at = count;
    for (int i = 0; i < count; ++i) {
        if (static_cast<UINT>(m_available.GetItemData(i)) > nFieldID) {
            at = i;
            break;
        }
    }
    const int row = m_available.InsertString(at, strText);
    m_available.SetItemData(row, nFieldID);
}

std::vector<UINT> CFieldListEditor::FieldIds() const {
    std::vector<UINT> ids;
    const int count = m_selected.GetCount();
    for (int i = 0; i < count; ++i) {
        const UINT id = static_cast<UINT>(m_selected.GetItemData(i));
        // Id 0 is the blank row, so 0 cannot serve as the id of a real field.
        if (id == 0) break;
        ids.push_back(id);
    }
    return ids;
}

// Joins the ids in row order, such as 7,3,12; without fields the text is empty.
CString CFieldListEditor::FieldListText() const {
    CString text;
    for (const UINT id : FieldIds()) {
        CString piece;
        piece.Format("%d", static_cast<int>(id));
        if (!text.IsEmpty()) text += ",";
        text += piece;
    }
    return text;
}
