#include "ListViewMirror.h"

#include <algorithm>

#include "TopLevelMirror.h"
#include "afx/ControlMessages.h"
#include "afx/WindowStyles.h"

namespace {
constexpr DWORD kNoColumnHeader = 0x4000;  // LVS_NOCOLUMNHEADER
}

CListViewMirror::CListViewMirror(CTopLevelMirror& owner, HWND hWnd) : CControlMirror(owner, hWnd) {
    GtkWidget* pScrolled = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(pScrolled), GTK_SHADOW_IN);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(pScrolled), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    m_pTree = GTK_TREE_VIEW(gtk_tree_view_new());
    gtk_tree_view_set_enable_search(m_pTree, FALSE);
    gtk_tree_view_set_headers_visible(m_pTree, (Style() & kNoColumnHeader) == 0);
    gtk_tree_selection_set_mode(gtk_tree_view_get_selection(m_pTree), GTK_SELECTION_MULTIPLE);
    gtk_container_add(GTK_CONTAINER(pScrolled), GTK_WIDGET(m_pTree));
    g_signal_connect(m_pTree, "button-press-event", G_CALLBACK(OnButtonPress), this);
    TrackFocus(GTK_WIDGET(m_pTree));
    SetWidget(pScrolled);
}

CListViewMirror::~CListViewMirror() {
    if (m_pStore) g_object_unref(m_pStore);
}

void CListViewMirror::RebuildColumns(const automation::ControlInfo& info) {
    while (GtkTreeViewColumn* pColumn = gtk_tree_view_get_column(m_pTree, 0)) gtk_tree_view_remove_column(m_pTree, pColumn);
    const size_t n = std::max<size_t>(info.columns.size(), 1);
    std::vector<GType> types(n, G_TYPE_STRING);
    GtkListStore* pStore = gtk_list_store_newv(static_cast<gint>(n), types.data());
    gtk_tree_view_set_model(m_pTree, GTK_TREE_MODEL(pStore));
    if (m_pStore) g_object_unref(m_pStore);
    m_pStore = pStore;
    for (size_t i = 0; i < info.columns.size(); ++i) {
        GtkCellRenderer* pCell = gtk_cell_renderer_text_new();
        g_object_set(pCell, "ellipsize", PANGO_ELLIPSIZE_END, "ypad", 0, nullptr);
        GtkTreeViewColumn* pColumn =
            gtk_tree_view_column_new_with_attributes(info.columns[i].c_str(), pCell, "text", static_cast<gint>(i), nullptr);
        gtk_tree_view_column_set_sizing(pColumn, GTK_TREE_VIEW_COLUMN_FIXED);
        const int width = i < info.columnWidths.size() ? info.columnWidths[i] : 50;
        gtk_tree_view_column_set_fixed_width(pColumn, std::max(width, 1));
        gtk_tree_view_append_column(m_pTree, pColumn);
    }
    m_columns = info.columns;
    m_widths = info.columnWidths;
    m_rows.clear();
}

void CListViewMirror::UpdateContent(const automation::ControlInfo& info) {
    if (!m_pStore || info.columns != m_columns || info.columnWidths != m_widths) RebuildColumns(info);
    std::vector<std::vector<std::string>> rows;
    rows.reserve(info.rows.size());
    for (const automation::RowInfo& row : info.rows) rows.push_back(row.texts);
    if (rows != m_rows) {
        m_rows = std::move(rows);
        gtk_list_store_clear(m_pStore);
        const gint columns = gtk_tree_model_get_n_columns(GTK_TREE_MODEL(m_pStore));
        for (const auto& texts : m_rows) {
            GtkTreeIter iter;
            gtk_list_store_append(m_pStore, &iter);
            for (gint c = 0; c < columns && c < static_cast<gint>(texts.size()); ++c)
                gtk_list_store_set(m_pStore, &iter, c, texts[static_cast<size_t>(c)].c_str(), -1);
        }
    }
    GtkTreeSelection* pSelection = gtk_tree_view_get_selection(m_pTree);
    for (size_t i = 0; i < info.rows.size(); ++i) {
        GtkTreePath* pPath = gtk_tree_path_new_from_indices(static_cast<gint>(i), -1);
        const bool bShown = gtk_tree_selection_path_is_selected(pSelection, pPath);
        if (bShown != info.rows[i].selected) {
            if (info.rows[i].selected) gtk_tree_selection_select_path(pSelection, pPath);
            else gtk_tree_selection_unselect_path(pSelection, pPath);
        }
        gtk_tree_path_free(pPath);
    }
}

gboolean CListViewMirror::OnButtonPress(GtkWidget*, GdkEventButton* pEvent, gpointer self) {
    auto* pThis = static_cast<CListViewMirror*>(self);
    // Presses on the column headers stay GTK's (they only resize columns).
    if (pEvent->window != gtk_tree_view_get_bin_window(pThis->m_pTree)) return FALSE;
    if (pEvent->button != 1 || (pEvent->type != GDK_BUTTON_PRESS && pEvent->type != GDK_2BUTTON_PRESS)) return TRUE;
    GtkTreePath* pPath = nullptr;
    const int id = pThis->Id();
    if (!gtk_tree_view_get_path_at_pos(pThis->m_pTree, static_cast<gint>(pEvent->x), static_cast<gint>(pEvent->y), &pPath,
                                       nullptr, nullptr, nullptr)) {
        pThis->m_owner.Act([id](automation::ModalWindow& w) { w.Focus(id); });
        return TRUE;
    }
    const int row = gtk_tree_path_get_indices(pPath)[0];
    gtk_tree_path_free(pPath);
    const automation::Modifiers mods{(pEvent->state & GDK_CONTROL_MASK) != 0, (pEvent->state & GDK_SHIFT_MASK) != 0};
    if (pEvent->type == GDK_2BUTTON_PRESS)
        pThis->m_owner.Act([id, row](automation::ModalWindow& w) { w.DoubleClickRow(id, row); });
    else
        pThis->m_owner.Act([id, row, mods](automation::ModalWindow& w) { w.SelectRow(id, row, mods); });
    return TRUE;
}
