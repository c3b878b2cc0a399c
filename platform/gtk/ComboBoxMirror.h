// A drop-down list combo box. The closed field is a GtkComboBoxText whose
// own pop-up never opens: an event box above it takes the pointer, so a
// press reaches the framework as the control's own click. The list the
// framework drops (a click, F4, Alt+Down) shows as a pop-up list of the
// framework's rows (CDroppedList).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ControlMirror.h"
#include "DroppedList.h"

class CComboBoxMirror : public CControlMirror {
public:
    CComboBoxMirror(CTopLevelMirror& owner, HWND hWnd);
    ~CComboBoxMirror() override;

    bool WantsItems() const override { return true; }
    GtkWidget* FocusWidget() const override { return m_pFocus; }

protected:
    void UpdateContent(const ControlView& info) override;
    // A drop-down combo box's rectangle includes its list: only the closed
    // field is shown.
    int ShownHeight(int cy) const override;

private:
    static gboolean OnFieldPress(GtkWidget*, GdkEventButton* pEvent, gpointer self);

    GtkWidget* m_pCombo;                    // the closed field; in the widget tree
    GtkWidget* m_pFocus;                    // the field's button, which takes the focus
    std::unique_ptr<CDroppedList> m_pList;  // the open list; null while closed
    std::vector<std::string> m_items;       // the item texts last shown
};
