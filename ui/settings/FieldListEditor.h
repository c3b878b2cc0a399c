// The editing rules of a chosen-fields list, shared by the quote field page,
// the history settings page and the history data helper: the selected list S
// (ending with the blank end row " ", item data 0) and the available list A,
// with Add, Add one, Delete, Move up and Move down and the enabled state of
// their buttons. Each client states where its differences lie (Rules).
//
// The editor is a command target: its message map binds the buttons' clicks
// and the two lists' notifications, and each client's OnCmdMsg asks it after
// the client's own map, as MFC's frames ask their views.
#pragma once

#include <functional>
#include <vector>

#include "afx/CCmdTarget.h"
#include "afx/CListBox.h"
#include "afx/CString.h"

class CFieldListEditor : public CCmdTarget {
public:
    struct Rules {
        // After Add or Add one: take every field S holds out of A (the quote
        // page), or only each added field (the history lists).
        bool bRemoveEveryPresentField = false;
        // After Add: select again the field that was selected (or the blank
        // end row after appends), update the buttons, and leave A without a
        // selection (the history helper); otherwise select A's first item
        // and leave S alone.
        bool bReselectAfterAdd = false;
        // Where a deleted field returns; empty: into A before the first item
        // with a greater id, keeping A in ascending id order.
        std::function<void(UINT nFieldID)> returnDeleted;
    };

    CFieldListEditor(CListBox& selected, CListBox& available, CWnd& btnUp, CWnd& btnDown, CWnd& btnDelete, CWnd& btnAdd,
                     Rules rules);

    // S starts with only the blank end row, selected; the three buttons disabled.
    void Prepare();

    // Enables Move up, Move down and Delete for selection index s of S.
    void UpdateButtons(int s);
    void UpdateButtonsForSelection() { UpdateButtons(m_selected.GetCurSel()); }
    // Add is enabled exactly when A has a selected item.
    void UpdateAddButton();

    void Add();
    void AddOne();
    void Delete();
    void MoveUp();
    void MoveDown();

    // Deletes from A the first item of each field S holds.
    void RemovePresentFromAvailable();
    // The ids of S's fields in list order.
    std::vector<UINT> FieldIds() const;
    // The ids joined by "," ("%d" each), the field set's value text.
    CString FieldListText() const;
    int FieldCount() const { return m_selected.GetCount() - 1; }

    DECLARE_MESSAGE_MAP()

private:
    // Puts one field into S: before the selected field (which stays
    // selected), else at the end before the blank end row (nothing selected).
    // TRUE when it was appended.
    bool Insert(const CString& strText, UINT nFieldID);
    void RemoveFromAvailable(UINT nFieldID);
    void InsertIntoAvailableByID(const CString& strText, UINT nFieldID);
    void RemoveAddedFromAvailable(const std::vector<UINT>& added);
    int BlankRow() const { return m_selected.GetCount() - 1; }

    CListBox& m_selected;   // S
    CListBox& m_available;  // A
    CWnd& m_btnUp;
    CWnd& m_btnDown;
    CWnd& m_btnDelete;
    CWnd& m_btnAdd;
    Rules m_rules;
};
