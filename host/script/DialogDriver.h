// The user statements of scripts: each acts on, or checks, the topmost open
// modal window through the automation API, as a person would.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "afx/Automation.h"
#include "host/script/ScriptParser.h"

namespace script {

// How the script names an open window in messages: `message box "…"`,
// `dialog 602 "K線資料"`, `wizard page 1001 "…"`.
std::string DescribeWindow(const automation::ModalWindow& window);

// The control a script names (ControlName.h) in window. Throws
// automation::AutomationError saying what was addressed and what is open when
// no control answers, when the name is ambiguous (two visible controls with
// one id), and, with bMustBeVisible (actions), when the control is hidden.
HWND FindNamedControl(const automation::ModalWindow& window, const std::string& name, bool bMustBeVisible);

// Statements allowed while a message box is the topmost window.
bool FitsMessageBox(const Statement& statement);

// Runs one user statement on window; an empty text when it passed, else
// what went wrong (for a failed expectation: expected and found). Dump output
// goes to out.
// snap writes the window's picture to a path (null: no real windows).
using SnapFunction = std::function<std::string(HWND, const std::string& path)>;
std::string RunUserStatement(const Statement& statement, automation::ModalWindow& window, std::ostream& out,
                             const SnapFunction& snap, const std::string& scriptFolder);

}  // namespace script
