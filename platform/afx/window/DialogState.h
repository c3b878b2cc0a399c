// The state the dialog class keeps for each dialog window.
#pragma once

#include <memory>

#include "afx/CFont.h"
#include "afx/DialogUnits.h"
#include "window/WindowRecord.h"

struct DialogState : ControlState {
    int nDefId = 0;               // DM_SETDEFID id; 0 until set (then BS_DEFPUSHBUTTON decides)
    UINT nTemplateId = 0;         // the template's id; 0 for dialogs built in code
    std::unique_ptr<CFont> font;  // the dialog's own font (DS_SETFONT), sent to it and its controls; null without one
    DialogBaseUnits base{};       // pixels per 4 horizontal / 8 vertical dialog units
};
