// A report list view as a GtkTreeView in fixed-height mode over a model that
// reads the framework's rows as they are drawn (ListViewModel.h), with the
// framework's headers and widths. A change redraws the visible rows only; a
// new row count rebuilds the view's row index once. GTK's own selection
// handling is kept out: presses become the row selection and double-click
// of the framework, whose selection is drawn from the model.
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
    void UpdateContent(const ControlView& info) override;

private:
    static gboolean OnButtonPress(GtkWidget*, GdkEventButton* pEvent, gpointer self);
    void RebuildColumns(const ControlView& info);
    void FitLastColumn(const ControlView& info);
    void ShowCaret(const ControlView& info);

    GtkScrolledWindow* m_pScrolled;      // around the rows; the control's widget
    GtkTreeView* m_pTree;                // the rows; owned by the widget tree
    GtkTreeModel* m_pModel = nullptr;    // the framework's rows; ours
    std::vector<std::string> m_columns;  // the headers last shown
    std::vector<int> m_widths;           // the column widths last shown
    int m_nTopShown = -1;                // the framework's top row last scrolled to
    int m_nCaretShown = -1;              // the framework's focused row last made the tree's cursor
};
