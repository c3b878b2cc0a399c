// A button control: a push button as a GtkButton, a check box as a
// GtkCheckButton, a radio button as a GtkRadioButton in a GTK group of its
// own (the framework, not GTK, unchecks the others), a group box as a
// GtkFrame. Owner-drawn buttons have a mirror of their own.
#pragma once

#include <string>
#include <vector>

#include "ControlMirror.h"

class CButtonMirror : public CControlMirror {
public:
    CButtonMirror(CTopLevelMirror& owner, HWND hWnd);
    ~CButtonMirror() override;

    // A button made owner-drawn after it was shown needs the owner-drawn mirror.
    bool IsOutdated() const override;

protected:
    void UpdateContent(const ControlView& info) override;

private:
    static void OnClicked(GtkButton*, gpointer self);
    // Shows the check state: a radio button is unchecked by checking the
    // hidden radio of its GTK group, as GTK keeps one of a group active.
    void ShowChecked(bool bChecked);

    // Shows the framework's bitmap in place of the text (BS_BITMAP), or the
    // text again when the bitmap is gone.
    void ShowImage(const ControlView& info);

    DWORD m_dwType;                     // BS_ type of the button
    std::string m_strText;              // the text last shown
    bool m_bTextShown = true;           // the text shows (no bitmap in its place)
    int m_nChecked = -1;                // the check state last shown
    bool m_bPushedShown = false;        // the framework's pushed state last shown
    RECT m_rcImage{};                   // the bitmap's place last shown
    std::vector<DWORD> m_arrImage;      // the bitmap's pixels last shown; empty: the text shows
    GtkWidget* m_pNoneRadio = nullptr;  // a radio button's hidden group mate, active while it is unchecked; ours
};
