// Expectations on the open window: a control's state, its place in dialog
// units and in pixels, its tool tip and its image, the focus, and the
// message box's string id, caption and text.
#pragma once

#include <string>
#include <vector>

#include "afx/Automation.h"
#include "host/script/ScriptParser.h"

namespace script {

// Runs `expect WHAT ...` on window: an empty text when it held, else what
// was expected and what was found.
std::string CheckWindowExpectation(const Statement& statement, automation::ModalWindow& window);

// The values `expect WHAT CTRL` compares for the control, as texts; `rect`
// and `pixels` give x, y, width and height in the parent's client area.
// Throws automation::AutomationError for `rect` outside a template's dialog.
std::vector<std::string> ObservedValues(const std::string& what, HWND hCtl, const automation::ControlInfo& info);

// ["a","b"]: how values appear in messages.
std::string JoinedValues(const std::vector<std::string>& values);

}  // namespace script
