#include "ListViewMirror.h"

#include <algorithm>

#include "DoubleClick.h"
#include "ListViewModel.h"
#include "TopLevelMirror.h"
#include "afx/ControlMessages.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"

namespace {
constexpr DWORD kNoColumnHeader = 0x4000;  // LVS_NOCOLUMNHEADER
}

CListViewMirror::CListViewMirror(CTopLevelMirror& owner, HWND hWnd) : CControlMirror(owner, hWnd) {
    GtkWidget* pScrolled = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(pScrolled), GTK_SHADOW_IN);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(pScrolled), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    // Scroll bars stay, as a list view's do, rather than float over the rows.
    gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(pScrolled), FALSE);
    m_pScrolled = GTK_SCROLLED_WINDOW(pScrolled);
    m_pTree = GTK_TREE_VIEW(gtk_tree_view_new());
    gtk_tree_view_set_enable_search(m_pTree, FALSE);
    gtk_tree_view_set_headers_visible(m_pTree, (Style() & kNoColumnHeader) == 0);
    gtk_tree_view_set_fixed_height_mode(m_pTree, TRUE);
    gtk_tree_selection_set_mode(gtk_tree_view_get_selection(m_pTree), GTK_SELECTION_NONE);
    gtk_container_add(GTK_CONTAINER(pScrolled), GTK_WIDGET(m_pTree));
    g_signal_connect(m_pTree, "button-press-event", G_CALLBACK(OnButtonPress), this);
    TrackFocus(GTK_WIDGET(m_pTree));
    SetWidget(pScrolled);
}

CListViewMirror::~CListViewMirror() {
    if (m_pModel) g_object_unref(m_pModel);
}

void CListViewMirror::RebuildColumns(const ControlView& info) {
    while (GtkTreeViewColumn* pColumn = gtk_tree_view_get_column(m_pTree, 0)) gtk_tree_view_remove_column(m_pTree, pColumn);
    gtk_tree_view_set_model(m_pTree, nullptr);
    if (m_pModel) g_object_unref(m_pModel);
    m_pModel = NewRowModel(Handle(), static_cast<int>(info.columns.size()));
    const gint selected = RowModelSelectedColumn(m_pModel);
    for (size_t i = 0; i < info.columns.size(); ++i) {
        GtkCellRenderer* pCell = gtk_cell_renderer_text_new();
        g_object_set(pCell, "ellipsize", PANGO_ELLIPSIZE_END, "ypad", 0, "cell-background", "#0078d7", "foreground", "#ffffff",
                     nullptr);
        GtkTreeViewColumn* pColumn =
            gtk_tree_view_column_new_with_attributes(info.columns[i].c_str(), pCell, "text", static_cast<gint>(i),
                                                     "cell-background-set", selected, "foreground-set", selected, nullptr);
        // The header's own label, shown: the column's built-in one would stay
        // hidden under a widget tree whose show-all has already run.
        GtkWidget* pHeader = gtk_label_new(info.columns[i].c_str());
        gtk_label_set_xalign(GTK_LABEL(pHeader), 0.0f);
        gtk_label_set_ellipsize(GTK_LABEL(pHeader), PANGO_ELLIPSIZE_END);
        gtk_widget_show(pHeader);
        gtk_tree_view_column_set_widget(pColumn, pHeader);
        gtk_tree_view_column_set_sizing(pColumn, GTK_TREE_VIEW_COLUMN_FIXED);
        const int width = i < info.columnWidths.size() ? info.columnWidths[i] : 50;
        gtk_tree_view_column_set_fixed_width(pColumn, std::max(width, 1));
        gtk_tree_view_append_column(m_pTree, pColumn);
    }
    m_columns = info.columns;
    m_widths = info.columnWidths;
    m_nTopShown = -1;
    m_nCaretShown = -1;
    SetRowModelCount(m_pModel, info.count);
    gtk_tree_view_set_model(m_pTree, m_pModel);
}

void CListViewMirror::ShowCaret(const ControlView& info) {
    // The focus rectangle goes round the framework's focused row, not round
    // the row GTK's own cursor last stood on (the first, when nobody moved it).
    if (info.caret == m_nCaretShown || info.caret < 0 || info.caret >= info.count) return;
    m_nCaretShown = info.caret;
    GtkTreePath* pPath = gtk_tree_path_new_from_indices(info.caret, -1);
    // Selection stays the framework's (the tree selects nothing); moving the
    // cursor may scroll, so the framework's top row is applied again after it.
    gtk_tree_view_set_cursor(m_pTree, pPath, nullptr, FALSE);
    gtk_tree_path_free(pPath);
    m_nTopShown = -1;
}

void CListViewMirror::UpdateContent(const ControlView& info) {
    if (!m_pModel || info.columns != m_columns || info.columnWidths != m_widths) {
        RebuildColumns(info);
    } else if (RowModelCount(m_pModel) != info.count) {
        // The view indexes its rows once per count; detached meanwhile, it
        // hears of no row that is not there yet.
        gtk_tree_view_set_model(m_pTree, nullptr);
        SetRowModelCount(m_pModel, info.count);
        gtk_tree_view_set_model(m_pTree, m_pModel);
        m_nTopShown = -1;
        m_nCaretShown = -1;
    }
    FitLastColumn(info);
    ShowCaret(info);
    // Texts and selection are read as the rows are drawn.
    gtk_widget_queue_draw(GTK_WIDGET(m_pTree));
    if (info.topIndex != m_nTopShown && info.topIndex >= 0 && info.topIndex < info.count) {
        m_nTopShown = info.topIndex;
        GtkTreePath* pPath = gtk_tree_path_new_from_indices(info.topIndex, -1);
        gtk_tree_view_scroll_to_cell(m_pTree, pPath, nullptr, TRUE, 0, 0);
        gtk_tree_path_free(pPath);
    }
}

void CListViewMirror::FitLastColumn(const ControlView& info) {
    const gint nColumns = static_cast<gint>(info.columnWidths.size());
    GtkTreeViewColumn* pLast = nColumns ? gtk_tree_view_get_column(m_pTree, nColumns - 1) : nullptr;
    if (!pLast) return;
    // Columns made to fill the client area fill what the vertical scroll
    // bar leaves of it, instead of asking for a horizontal one.
    RECT rc{};
    GetClientRect(Handle(), &rc);
    int total = 0;
    for (int width : info.columnWidths) total += width;
    const int page = static_cast<int>(SendMessage(Handle(), LVM_GETCOUNTPERPAGE, 0, 0));
    int scrollBar = 0;
    if (info.count > page) gtk_widget_get_preferred_width(gtk_scrolled_window_get_vscrollbar(m_pScrolled), nullptr, &scrollBar);
    // The tree view keeps a separator's width beside the columns.
    gint separator = 0;
    gtk_widget_style_get(GTK_WIDGET(m_pTree), "horizontal-separator", &separator, nullptr);
    const int excess = total + scrollBar + separator - static_cast<int>(rc.right - rc.left);
    int shown = info.columnWidths.back();
    if (total <= rc.right - rc.left && excess > 0) shown = std::max(1, shown - excess);
    if (gtk_tree_view_column_get_fixed_width(pLast) != shown) gtk_tree_view_column_set_fixed_width(pLast, shown);
}

gboolean CListViewMirror::OnButtonPress(GtkWidget*, GdkEventButton* pEvent, gpointer self) {
    auto* pThis = static_cast<CListViewMirror*>(self);
    // Presses on the column headers stay GTK's (they only resize columns).
    if (pEvent->window != gtk_tree_view_get_bin_window(pThis->m_pTree)) return FALSE;
    // GTK's double and triple presses repeat a press already taken.
    if (pEvent->button != 1 || pEvent->type != GDK_BUTTON_PRESS) return TRUE;
    GtkTreePath* pPath = nullptr;
    const HWND hWnd = pThis->Handle();
    if (!gtk_tree_view_get_path_at_pos(pThis->m_pTree, static_cast<gint>(pEvent->x), static_cast<gint>(pEvent->y), &pPath,
                                       nullptr, nullptr, nullptr)) {
        pThis->m_owner.Act(hWnd, [hWnd] { automation::input::Focus(hWnd); });
        return TRUE;
    }
    const int row = gtk_tree_path_get_indices(pPath)[0];
    gtk_tree_path_free(pPath);
    const automation::Modifiers mods{(pEvent->state & GDK_CONTROL_MASK) != 0, (pEvent->state & GDK_SHIFT_MASK) != 0};
    const bool bDouble = IsDoubleClickPress(hWnd, pEvent);
    pThis->m_owner.Act(hWnd, [hWnd, row, mods, bDouble] { automation::input::SelectRow(hWnd, row, mods, bDouble); });
    return TRUE;
}
