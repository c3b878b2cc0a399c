/*
 * Shows the closed field of a combo box and, while the framework has its list dropped, a
 * CDroppedList below the same handle. The event box takes the pointer, so a press goes through
 * OnFieldPress and the owner's Act to the framework instead of opening GTK's pop-up. UpdateContent
 * then brings back items, selection and the dropped state, and creates or destroys the list to
 * match.
 */
#include "ComboBoxMirror.h"

#include <algorithm>

#include "TopLevelMirror.h"
#include "afx/ControlMessages.h"
#include "afx/Window.h"

namespace {

void FindToggle(GtkWidget* pWidget, gpointer pFound) {
    if (GTK_IS_TOGGLE_BUTTON(pWidget) && !*static_cast<GtkWidget**>(pFound)) *static_cast<GtkWidget**>(pFound) = pWidget;
}

// The combo box's own button, which holds the keyboard focus (and shows it)
// for the combo box.
GtkWidget* ToggleOf(GtkWidget* pCombo) {
    GtkWidget* pFound = nullptr;
    // The button is an internal child of the combo box, which forall visits and foreach would
    // skip. FindToggle keeps the first match.
    gtk_container_forall(GTK_CONTAINER(pCombo), FindToggle, &pFound);
    return pFound ? pFound : pCombo;
}

}  // namespace

CComboBoxMirror::CComboBoxMirror(CTopLevelMirror& owner, HWND hWnd) : CControlMirror(owner, hWnd) {
    m_pCombo = gtk_combo_box_text_new();
    // Long items are cut, so the combo box keeps its rectangle's width.
    GList* pCells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(m_pCombo));
    for (GList* p = pCells; p; p = p->next) g_object_set(p->data, "ellipsize", PANGO_ELLIPSIZE_END, "width-chars", 1, nullptr);
    g_list_free(pCells);
    GtkWidget* pBox = gtk_event_box_new();
    // Placed above the child, the event box's input window gets the press before the combo box
    // does; being invisible, it paints nothing over it.
    gtk_event_box_set_above_child(GTK_EVENT_BOX(pBox), TRUE);
    gtk_event_box_set_visible_window(GTK_EVENT_BOX(pBox), FALSE);
    gtk_widget_add_events(pBox, GDK_BUTTON_PRESS_MASK);
    gtk_container_add(GTK_CONTAINER(pBox), m_pCombo);
    g_signal_connect(pBox, "button-press-event", G_CALLBACK(OnFieldPress), this);
    m_pFocus = ToggleOf(m_pCombo);
    gtk_widget_set_can_focus(m_pFocus, TRUE);
    TrackFocus(m_pFocus);
    SetWidget(pBox);
}

CComboBoxMirror::~CComboBoxMirror() = default;

int CComboBoxMirror::ShownHeight(int cy) const {
    gint minimum = 0, natural = 0;
    gtk_widget_get_preferred_height(m_pCombo, &minimum, &natural);
    // With a rectangle 200 high and a natural height of 34 the field gets 34; a rectangle only 20
    // high keeps 20.
    return std::min(cy, std::max(minimum, natural));
}

gboolean CComboBoxMirror::OnFieldPress(GtkWidget*, GdkEventButton* pEvent, gpointer self) {
    auto* pThis = static_cast<CComboBoxMirror*>(self);
    // GTK sends a double click as two plain presses plus a double-press event, so the extra event
    // is swallowed, as are the other buttons.
    if (pEvent->button != 1 || pEvent->type != GDK_BUTTON_PRESS) return TRUE;
    const HWND hWnd = pThis->Handle();
    const int x = static_cast<int>(pEvent->x), y = static_cast<int>(pEvent->y);
    // The control opens or closes its list on the press, as it does on Windows.
    pThis->m_owner.Act(hWnd, [hWnd, x, y] {
        if (automation::input::MouseDown(hWnd, x, y)) automation::input::MouseUp(hWnd, x, y);
    });
    return TRUE;
}

void CComboBoxMirror::UpdateContent(const ControlView& info) {
    GtkComboBoxText* pCombo = GTK_COMBO_BOX_TEXT(m_pCombo);
    std::vector<std::string> items;
    items.reserve(info.items.size());
    for (const ControlViewItem& item : info.items) items.push_back(item.text);
    const bool bItemsChanged = items != m_items;
    if (bItemsChanged) {
        m_items = std::move(items);
        gtk_combo_box_text_remove_all(pCombo);
        for (const std::string& text : m_items) gtk_combo_box_text_append_text(pCombo, text.c_str());
    }
    // Must follow the refill, because removing the items also clears GTK's active item.
    if (gtk_combo_box_get_active(GTK_COMBO_BOX(pCombo)) != info.curSel)
        gtk_combo_box_set_active(GTK_COMBO_BOX(pCombo), info.curSel);
    if (!info.dropped || !info.visible) {
        m_pList.reset();
        return;
    }
    if (!m_pList) m_pList = std::make_unique<CDroppedList>(m_owner, Handle());
    m_pList->Show(m_items, info, ShownHeight(static_cast<int>(info.rect.bottom - info.rect.top)));
}
