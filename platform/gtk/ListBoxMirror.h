// A list box: a drawing area beside a real vertical scroll bar. Owner-drawn
// list boxes are drawn by the product's own DrawItem through a device context
// on the area's cairo context; plain ones draw their item texts and
// selection here. Clicks, double-clicks, the wheel and the scroll bar become
// the automation's row selection and scrolling; the framework decides the
// selection, caret and top row, which are then shown.
#pragma once

#include "ControlMirror.h"

class CListBoxMirror : public CControlMirror {
public:
    CListBoxMirror(CTopLevelMirror& owner, HWND hWnd);
    ~CListBoxMirror() override;

    GtkWidget* FocusWidget() const override { return m_pArea; }
    void QueueDraw() override;
    int ShownClientWidth(int cx) const override;

protected:
    void UpdateContent(const ControlView& info) override;

private:
    static gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer self);
    static gboolean OnButtonPress(GtkWidget*, GdkEventButton* pEvent, gpointer self);
    static gboolean OnScroll(GtkWidget*, GdkEventScroll* pEvent, gpointer self);
    static void OnScrollBarMoved(GtkAdjustment* pAdjustment, gpointer self);
    void DrawPlainItems(cairo_t* cr);
    int VisibleRows() const;

    GtkWidget* m_pArea;            // the rows; owned by the widget tree
    GtkWidget* m_pScrollBar;       // the vertical scroll bar; owned by the widget tree
    GtkAdjustment* m_pAdjustment;  // the scroll bar's range: rows, page, top row
    bool m_bOwnerDraw;             // LBS_OWNERDRAWFIXED or LBS_OWNERDRAWVARIABLE
};
