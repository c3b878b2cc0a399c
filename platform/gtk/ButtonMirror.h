// A button control: a push button as a GtkButton, a check box as a
// GtkCheckButton, a radio button as a GtkRadioButton alone in its GTK group
// (the framework, not GTK, unchecks the others), a group box as a GtkFrame.
#pragma once

#include "ControlMirror.h"

class CButtonMirror : public CControlMirror {
public:
    CButtonMirror(CTopLevelMirror& owner, HWND hWnd);

protected:
    void UpdateContent(const automation::ControlInfo& info) override;

private:
    static void OnClicked(GtkButton*, gpointer self);

    DWORD m_dwType;           // BS_ type of the button
    std::string m_strText;    // the text last shown
    int m_nChecked = -1;      // the check state last shown
};
