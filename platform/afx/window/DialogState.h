// The state the dialog class keeps for each dialog window.
#pragma once

#include <string>

#include "afx/DialogUnits.h"
#include "window/WindowRecord.h"

struct DialogState : ControlState {
    int nDefId = 0;            // DM_SETDEFID id; 0 until set (then BS_DEFPUSHBUTTON decides)
    UINT nTemplateId = 0;      // the template's id; 0 for dialogs built in code
    std::string faceName;      // the template font face
    int nPointSize = 0;        // the template font size
    DialogBaseUnits base{};    // pixels per 4 horizontal / 8 vertical dialog units
};
