// The open list of a drop-down list combo box, shown as Windows shows it: a
// pop-up window of its own below the field (above it near the screen's
// bottom), free to reach past the dialog's edge, with the framework's rows:
// its top row, its number of whole rows, its row height and its selection
// highlighted. It takes no keyboard focus (keys stay with the combo box);
// a click on a row picks it (where the button goes up), the wheel and the scroll bar scroll the
// framework's list. The pop-up is in a window group of its own, so that the
// dialog's modality leaves its clicks alone.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "afx/ControlView.h"
#include "afx/UserInput.h"

class CTopLevelMirror;

// The title of the pop-up window, which shows no title bar.
inline constexpr const char* kDroppedListTitle = "drop-down list";

class CDroppedList {
public:
    CDroppedList(CTopLevelMirror& owner, HWND hCombo);
    ~CDroppedList();
    CDroppedList(const CDroppedList&) = delete;
    CDroppedList& operator=(const CDroppedList&) = delete;

    // Shows the framework's open list: the items, its top row and selection,
    // placed below a field of fieldHeight pixels at the control's rectangle.
    void Show(const std::vector<std::string>& items, const ControlView& info, int fieldHeight);

private:
    static gboolean OnDraw(GtkWidget* pArea, cairo_t* cr, gpointer self);
    static gboolean OnButtonPress(GtkWidget*, GdkEventButton* pEvent, gpointer self);
    static gboolean OnButtonRelease(GtkWidget* pArea, GdkEventButton* pEvent, gpointer self);
    static gboolean OnScroll(GtkWidget*, GdkEventScroll* pEvent, gpointer self);
    static void OnScrollBarMoved(GtkAdjustment* pAdjustment, gpointer self);
    void Place(const RECT& rcControl, int fieldHeight, int height);
    // The item shown at y of the rows; -1 off them.
    int RowAt(double y) const;

    CTopLevelMirror& m_owner;
    HWND m_hCombo;                     // the combo box whose list this is
    GtkWidget* m_pWindow;              // the pop-up window; ours
    GtkWidget* m_pArea;                // the rows
    GtkWidget* m_pScrollBar;           // shown when not every row fits
    GtkAdjustment* m_pAdjustment;      // the scroll bar's rows, page and top row
    std::vector<std::string> m_items;  // the item texts shown
    int m_nTop = 0;                    // the framework's top row
    int m_nSel = -1;                   // the framework's selection
    int m_nRowHeight = 16;             // the framework's row height
    int m_nRows = 1;                   // the whole rows the list shows
    bool m_bPressed = false;           // the left button went down on the list
};
