// The sheetport_dialog a handler receives: the open modal window, valid only
// while its handler runs. Handles are checked against the ones whose
// handlers are running, so a kept pointer is refused instead of used.
#pragma once

#include <string>

#include "afx/Automation.h"
#include "sheetport/sheetport.h"

struct sheetport_dialog {
    explicit sheetport_dialog(automation::ModalWindow& w) : window(w) {}
    automation::ModalWindow& window;
    std::string failReason;  // what sheetport_dialog_fail recorded
};

namespace capi {

// The automation handler that runs a C handler on each window it is given;
// a handler's failure is thrown as an automation::AutomationError, which
// cancels the window and fails the dialog call.
automation::ModalHandler MakeModalHandler(sheetport_dialog_handler handler, void* userData, bool* ran = nullptr);

// The dialog, after checking that it is open and the caller owns it.
sheetport_dialog& RequireDialog(sheetport_dialog* dialog, const char* call);

}  // namespace capi
