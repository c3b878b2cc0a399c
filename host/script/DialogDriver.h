// The user statements of scripts: each acts on, or checks, the topmost open
// modal window through the automation API, as a person would.
#pragma once

#include <iosfwd>
#include <string>

#include "afx/Automation.h"
#include "host/script/ScriptParser.h"

namespace script {

// How the script names an open window in messages: `message box "…"`,
// `dialog 602 "K線資料"`, `wizard page 1001 "…"`.
std::string DescribeWindow(const automation::ModalWindow& window);

// Statements allowed while a message box is the topmost window.
bool FitsMessageBox(const Statement& statement);

// Runs one user statement on window; an empty text when it passed, else
// what went wrong (for a failed expectation: expected and found). Dump output
// goes to out.
std::string RunUserStatement(const Statement& statement, automation::ModalWindow& window, std::ostream& out);

}  // namespace script
