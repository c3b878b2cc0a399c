// A report list view: a drawing area with the column header and the rows,
// beside a vertical scroll bar and above a horizontal one, in a frame. Only
// the visible rows are drawn, their texts read through the control
// (LVM_GETITEMTEXT, so that owner-data rows work) and their places, widths,
// selection and focus from the framework, so a list of any length costs its
// visible rows only. Presses on the rows become the framework's row
// selection and double-click; presses, moves and the release on the header
// go to the framework as mouse messages (it drags the column dividers), with
// the resize pointer over a divider. The wheel and the vertical scroll bar
// scroll the framework's list. Columns wider than the area scroll sideways
// here.
#pragma once

#include <string>
#include <vector>

#include "ControlMirror.h"

class CListViewMirror : public CControlMirror {
public:
    CListViewMirror(CTopLevelMirror& owner, HWND hWnd);
    ~CListViewMirror() override;

    GtkWidget* FocusWidget() const override { return m_pArea; }

protected:
    void UpdateContent(const ControlView& info) override;

private:
    static gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer self);
    static gboolean OnButtonPress(GtkWidget*, GdkEventButton* pEvent, gpointer self);
    static gboolean OnButtonRelease(GtkWidget*, GdkEventButton* pEvent, gpointer self);
    static gboolean OnMotion(GtkWidget* pArea, GdkEventMotion* pEvent, gpointer self);
    static gboolean OnScroll(GtkWidget*, GdkEventScroll* pEvent, gpointer self);
    static void OnVerticalMoved(GtkAdjustment* pAdjustment, gpointer self);
    static void OnHorizontalMoved(GtkAdjustment*, gpointer self);
    void DrawHeader(cairo_t* cr, PangoLayout* pLayout, const std::vector<int>& widths) const;
    void DrawRows(cairo_t* cr, PangoLayout* pLayout, const std::vector<int>& widths) const;
    // Scrolls the framework's list to make row wanted the top one.
    void ScrollTo(int wanted);
    // The framework's client x of a point of the area scrolled sideways.
    int FrameworkX(double x) const;

    GtkWidget* m_pArea;                  // the header and rows; owned by the widget tree
    GtkWidget* m_pVertical;              // the vertical scroll bar; owned by the widget tree
    GtkWidget* m_pHorizontal;            // the horizontal scroll bar; owned by the widget tree
    GtkAdjustment* m_pVerticalRange;     // rows, page and top row
    GtkAdjustment* m_pHorizontalRange;   // pixels of the columns, the area's width, the left edge shown
    std::vector<std::string> m_columns;  // the headers
    std::vector<int> m_shownWidths;      // the column widths shown (the last one fitted)
    bool m_bHeaderPressed = false;       // the left button went down on the header and is held
    bool m_bResizePointer = false;       // the resize pointer is shown
    int m_nCount = 0;                    // rows
    int m_nTop = 0;                      // the framework's top row
    int m_nCaret = -1;                   // the framework's focused row
    int m_nClientWidth = 0;              // the framework's client area width
    DWORD m_dwExStyle = 0;               // grid lines, full-row selection
};
