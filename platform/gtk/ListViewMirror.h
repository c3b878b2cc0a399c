// A report list view as a GtkTreeView over a list store of text columns with
// the framework's headers and widths. GTK's own selection handling is kept
// out: presses become the automation's row selection and double-click, and
// the framework's selection is shown.
#pragma once

#include <string>
#include <vector>

#include "ControlMirror.h"

class CListViewMirror : public CControlMirror {
public:
    CListViewMirror(CTopLevelMirror& owner, HWND hWnd);
    ~CListViewMirror() override;

    GtkWidget* FocusWidget() const override { return GTK_WIDGET(m_pTree); }

protected:
    void UpdateContent(const automation::ControlInfo& info) override;

private:
    static gboolean OnButtonPress(GtkWidget*, GdkEventButton* pEvent, gpointer self);
    void RebuildColumns(const automation::ControlInfo& info);

    GtkTreeView* m_pTree;                     // the rows; owned by the widget tree
    GtkListStore* m_pStore = nullptr;         // one string column per list view column; ours
    std::vector<std::string> m_columns;       // the headers last shown
    std::vector<int> m_widths;                // the column widths last shown
    std::vector<std::vector<std::string>> m_rows;  // the row texts last shown
};
