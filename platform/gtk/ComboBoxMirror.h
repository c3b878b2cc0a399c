// A drop-down list combo box as a GtkComboBoxText: the framework's items and
// selection are shown; the person's pick becomes the automation's Choose.
#pragma once

#include <string>
#include <vector>

#include "ControlMirror.h"

class CComboBoxMirror : public CControlMirror {
public:
    bool WantsItems() const override { return true; }
    CComboBoxMirror(CTopLevelMirror& owner, HWND hWnd);

protected:
    void UpdateContent(const automation::ControlInfo& info) override;
    // A drop-down combo box's rectangle includes its list: only the closed
    // field is shown.
    int ShownHeight(int cy) const override;

private:
    static void OnChanged(GtkComboBox* pCombo, gpointer self);

    std::vector<std::string> m_items;  // the item texts last shown
};
