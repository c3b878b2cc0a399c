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

CComboBoxMirror::~CComboBoxMirror() {
    HideList();
}

int CComboBoxMirror::ShownHeight(int cy) const {
    gint minimum = 0, natural = 0;
    gtk_widget_get_preferred_height(m_pCombo, &minimum, &natural);
    return std::min(cy, std::max(minimum, natural));
}

gboolean CComboBoxMirror::OnFieldPress(GtkWidget*, GdkEventButton* pEvent, gpointer self) {
    auto* pThis = static_cast<CComboBoxMirror*>(self);
    if (pEvent->button != 1 || pEvent->type != GDK_BUTTON_PRESS) return TRUE;
    const HWND hWnd = pThis->Handle();
    const int x = static_cast<int>(pEvent->x), y = static_cast<int>(pEvent->y);
    // The control opens or closes its list on the press, as it does on Windows.
    pThis->m_owner.Act(hWnd, [hWnd, x, y] {
        if (automation::input::MouseDown(hWnd, x, y)) automation::input::MouseUp(hWnd, x, y);
    });
    return TRUE;
}

gboolean CComboBoxMirror::OnListPress(GtkWidget*, GdkEventButton* pEvent, gpointer self) {
    auto* pThis = static_cast<CComboBoxMirror*>(self);
    if (pEvent->button != 1 || pEvent->type != GDK_BUTTON_PRESS) return TRUE;
    GtkTreePath* pPath = nullptr;
    if (!gtk_tree_view_get_path_at_pos(pThis->m_pList, static_cast<gint>(pEvent->x), static_cast<gint>(pEvent->y), &pPath,
                                       nullptr, nullptr, nullptr))
        return TRUE;
    const int index = gtk_tree_path_get_indices(pPath)[0];
    gtk_tree_path_free(pPath);
    const HWND hWnd = pThis->Handle();
    pThis->m_owner.Act(hWnd, [hWnd, index] { automation::input::Choose(hWnd, index); });
    return TRUE;
}

void CComboBoxMirror::OnListAllocated(GtkWidget*, GdkRectangle*, gpointer self) {
    // Scrolled once the list has its size: the opened list shows its selection
    // as its first row (or as far up as the rows below it allow).
    auto* pThis = static_cast<CComboBoxMirror*>(self);
    GdkRectangle row{};
    GtkTreePath* pFirst = gtk_tree_path_new_first();
    gtk_tree_view_get_background_area(pThis->m_pList, pFirst, nullptr, &row);
    gtk_tree_path_free(pFirst);
    if (row.height > 0 && row.height != pThis->m_nRowHeight) {
        // Rows drawn higher or lower than measured: the list is sized again
        // in whole rows (the next allocation finds the same height).
        pThis->m_nRowHeight = row.height;
        pThis->PlaceList();
    }
    if (pThis->m_nScrollTo < 0) return;
    GtkTreePath* pPath = gtk_tree_path_new_from_indices(pThis->m_nScrollTo, -1);
    pThis->m_nScrollTo = -1;
    gtk_tree_view_scroll_to_cell(pThis->m_pList, pPath, nullptr, TRUE, 0, 0);
    gtk_tree_path_free(pPath);
}

void CComboBoxMirror::ShowList(const automation::ControlInfo& info) {
    if (!m_pPopup) {
        GtkWidget* pScrolled = gtk_scrolled_window_new(nullptr, nullptr);
        gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(pScrolled), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(pScrolled), FALSE);
        gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(pScrolled), GTK_SHADOW_IN);
        m_pStore = gtk_list_store_new(1, G_TYPE_STRING);
        m_pList = GTK_TREE_VIEW(gtk_tree_view_new_with_model(GTK_TREE_MODEL(m_pStore)));
        gtk_tree_view_set_headers_visible(m_pList, FALSE);
        gtk_tree_view_set_enable_search(m_pList, FALSE);
        gtk_widget_set_can_focus(GTK_WIDGET(m_pList), FALSE);
        GtkCellRenderer* pCell = gtk_cell_renderer_text_new();
        g_object_set(pCell, "ellipsize", PANGO_ELLIPSIZE_END, "ypad", 0, nullptr);
        gtk_tree_view_append_column(m_pList, gtk_tree_view_column_new_with_attributes("", pCell, "text", 0, nullptr));
        g_signal_connect(m_pList, "button-press-event", G_CALLBACK(OnListPress), this);
        g_signal_connect_after(m_pList, "size-allocate", G_CALLBACK(OnListAllocated), this);
        gtk_container_add(GTK_CONTAINER(pScrolled), GTK_WIDGET(m_pList));
        gtk_style_context_add_class(gtk_widget_get_style_context(pScrolled), "sheetport-dropped");
        gtk_widget_show_all(pScrolled);
        // Put last into the window's layout, the list shows above the
        // controls below the field.
        m_pPopup = GTK_WIDGET(g_object_ref_sink(pScrolled));
        gtk_layout_put(m_owner.Layout(), m_pPopup, 0, 0);
    }
    gtk_list_store_clear(m_pStore);
    for (const std::string& text : m_items) gtk_list_store_insert_with_values(m_pStore, nullptr, -1, 0, text.c_str(), -1);
    // A row's height, first as the cell measures it with the separator the
    // tree view keeps between rows; once the list has its size, as drawn.
    int rowHeight = 0;
    GList* pCells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(gtk_tree_view_get_column(m_pList, 0)));
    if (pCells) gtk_cell_renderer_get_preferred_height(GTK_CELL_RENDERER(pCells->data), GTK_WIDGET(m_pList), nullptr, &rowHeight);
    g_list_free(pCells);
    gint separator = 0;
    gtk_widget_style_get(GTK_WIDGET(m_pList), "vertical-separator", &separator, nullptr);
    m_rcControl = info.rect;
    m_nRowHeight = std::max(rowHeight + separator, 8);
    PlaceList();
}

void CComboBoxMirror::PlaceList() {
    // Below the field, as wide as it, as high as the control's rectangle
    // leaves below the field (a scroll bar shows what does not fit), in
    // whole rows.
    const RECT& rc = m_rcControl;
    const int cx = std::max(1, static_cast<int>(rc.right - rc.left));
    const int fieldHeight = ShownHeight(static_cast<int>(rc.bottom - rc.top));
    const int listHeight = static_cast<int>(rc.bottom - rc.top) - fieldHeight;
    const int count = static_cast<int>(m_items.size());
    const int rows = std::max(1, std::min(count, std::max(1, listHeight / m_nRowHeight)));
    // The list stays inside the window: where too little room is left below
    // the field it opens above it, as on a screen's edge.
    RECT rcClient{};
    GetClientRect(m_owner.Handle(), &rcClient);
    const int below = static_cast<int>(rcClient.bottom) - static_cast<int>(rc.top) - fieldHeight;
    const int above = static_cast<int>(rc.top);
    const int wanted = rows * m_nRowHeight + 2;
    const bool bAbove = wanted > below && above > below;
    const int room = std::max(m_nRowHeight + 2, std::min(wanted, bAbove ? above : below));
    const int fitted = ((room - 2) / m_nRowHeight) * m_nRowHeight + 2;
    gtk_widget_set_size_request(m_pPopup, cx, fitted);
    // The layout gives a child its natural size: the rows' own height must
    // not make the list higher than this. The old limit goes first: a list
    // placed again higher than before would otherwise have its new minimum
    // refused for exceeding the old maximum.
    gtk_scrolled_window_set_max_content_height(GTK_SCROLLED_WINDOW(m_pPopup), -1);
    gtk_scrolled_window_set_min_content_height(GTK_SCROLLED_WINDOW(m_pPopup), fitted - 2);
    gtk_scrolled_window_set_max_content_height(GTK_SCROLLED_WINDOW(m_pPopup), fitted - 2);
    gtk_layout_move(m_owner.Layout(), m_pPopup, rc.left, bAbove ? rc.top - fitted : rc.top + fieldHeight);
}

void CComboBoxMirror::HideList() {
    if (!m_pPopup) return;
    g_signal_handlers_disconnect_matched(m_pList, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
    gtk_widget_destroy(m_pPopup);
    g_object_unref(m_pPopup);
    m_pPopup = nullptr;
    m_pList = nullptr;
    if (m_pStore) g_object_unref(m_pStore);
    m_pStore = nullptr;
}

void CComboBoxMirror::UpdateContent(const automation::ControlInfo& info) {
    GtkComboBoxText* pCombo = GTK_COMBO_BOX_TEXT(m_pCombo);
    std::vector<std::string> items;
    items.reserve(info.items.size());
    for (const automation::ItemInfo& item : info.items) items.push_back(item.text);
    const bool bItemsChanged = items != m_items;
    if (bItemsChanged) {
        m_items = std::move(items);
        gtk_combo_box_text_remove_all(pCombo);
        for (const std::string& text : m_items) gtk_combo_box_text_append_text(pCombo, text.c_str());
    }
    if (gtk_combo_box_get_active(GTK_COMBO_BOX(pCombo)) != info.curSel) gtk_combo_box_set_active(GTK_COMBO_BOX(pCombo), info.curSel);
    if (!info.dropped || !info.visible) {
        HideList();
        return;
    }
    const bool bOpening = !m_pPopup || bItemsChanged;
    if (bOpening) ShowList(info);
    // The open list shows the framework's selection, in view.
    GtkTreeSelection* pSelection = gtk_tree_view_get_selection(m_pList);
    if (info.curSel >= 0 && info.curSel < static_cast<int>(m_items.size())) {
        GtkTreePath* pPath = gtk_tree_path_new_from_indices(info.curSel, -1);
        gtk_tree_selection_select_path(pSelection, pPath);
        // Opening, the list shows its selection in the middle; afterwards it
        // scrolls only as far as the keys move it.
        if (bOpening) m_nScrollTo = info.curSel;
        else if (info.curSel != m_nShownSel) gtk_tree_view_scroll_to_cell(m_pList, pPath, nullptr, FALSE, 0, 0);
        m_nShownSel = info.curSel;
        gtk_tree_path_free(pPath);
    } else {
        gtk_tree_selection_unselect_all(pSelection);
    }
}
