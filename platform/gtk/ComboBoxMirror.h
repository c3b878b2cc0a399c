// A drop-down list combo box. The closed field is a GtkComboBoxText whose
// own pop-up never opens: an event box above it takes the pointer, so a
// press reaches the framework as the control's own click. The list the
// framework drops (a click, F4, Alt+Down) shows as a short list below the
// field with a scroll bar, as high as the control's dropped rectangle, above
// the other controls of the window; it follows the framework's selection
// while open, and a click on a row picks it.
#pragma once

#include <string>
#include <vector>

#include "ControlMirror.h"

class CComboBoxMirror : public CControlMirror {
public:
    CComboBoxMirror(CTopLevelMirror& owner, HWND hWnd);
    ~CComboBoxMirror() override;

    bool WantsItems() const override { return true; }
    GtkWidget* FocusWidget() const override { return m_pFocus; }

protected:
    void UpdateContent(const automation::ControlInfo& info) override;
    // A drop-down combo box's rectangle includes its list: only the closed
    // field is shown.
    int ShownHeight(int cy) const override;

private:
    static gboolean OnFieldPress(GtkWidget*, GdkEventButton* pEvent, gpointer self);
    static gboolean OnListPress(GtkWidget*, GdkEventButton* pEvent, gpointer self);
    static void OnListAllocated(GtkWidget*, GdkRectangle*, gpointer self);
    void ShowList(const automation::ControlInfo& info);
    void PlaceList();
    void HideList();

    GtkWidget* m_pCombo;                 // the closed field; in the widget tree
    GtkWidget* m_pFocus;                 // the field's button, which takes the focus
    GtkWidget* m_pPopup = nullptr;       // the dropped list, in the window's layout; ours
    GtkTreeView* m_pList = nullptr;      // the rows of the dropped list
    GtkListStore* m_pStore = nullptr;    // the item texts of the dropped list; ours
    std::vector<std::string> m_items;    // the item texts last shown
    int m_nScrollTo = -1;                // the row the opened list shows once it has its size
    int m_nShownSel = -1;                // the selection the open list last showed
    RECT m_rcControl{};                  // the control's rectangle when its list opened
    int m_nRowHeight = 1;                // the open list's row height
};
