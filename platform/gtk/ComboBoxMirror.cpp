#include "ComboBoxMirror.h"

#include <algorithm>

#include "TopLevelMirror.h"

CComboBoxMirror::CComboBoxMirror(CTopLevelMirror& owner, HWND hWnd) : CControlMirror(owner, hWnd) {
    GtkWidget* pCombo = gtk_combo_box_text_new();
    // Long items are cut, so the combo box keeps its rectangle's width.
    GList* pCells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(pCombo));
    for (GList* p = pCells; p; p = p->next) g_object_set(p->data, "ellipsize", PANGO_ELLIPSIZE_END, "width-chars", 1, nullptr);
    g_list_free(pCells);
    g_signal_connect(pCombo, "changed", G_CALLBACK(OnChanged), this);
    TrackFocus(pCombo);
    SetWidget(pCombo);
}

int CComboBoxMirror::ShownHeight(int cy) const {
    gint minimum = 0, natural = 0;
    gtk_widget_get_preferred_height(Widget(), &minimum, &natural);
    return std::min(cy, std::max(minimum, natural));
}

void CComboBoxMirror::OnChanged(GtkComboBox* pCombo, gpointer self) {
    auto* pThis = static_cast<CComboBoxMirror*>(self);
    if (pThis->m_owner.IsUpdating()) return;
    const int index = gtk_combo_box_get_active(pCombo);
    if (index < 0) return;
    const HWND hWnd = pThis->Handle();
    pThis->m_owner.Act(hWnd, [hWnd, index] { automation::input::Choose(hWnd, index); });
}

void CComboBoxMirror::UpdateContent(const automation::ControlInfo& info) {
    GtkComboBoxText* pCombo = GTK_COMBO_BOX_TEXT(Widget());
    std::vector<std::string> items;
    items.reserve(info.items.size());
    for (const automation::ItemInfo& item : info.items) items.push_back(item.text);
    if (items != m_items) {
        m_items = std::move(items);
        gtk_combo_box_text_remove_all(pCombo);
        for (const std::string& text : m_items) gtk_combo_box_text_append_text(pCombo, text.c_str());
    }
    if (gtk_combo_box_get_active(GTK_COMBO_BOX(pCombo)) != info.curSel) gtk_combo_box_set_active(GTK_COMBO_BOX(pCombo), info.curSel);
}
