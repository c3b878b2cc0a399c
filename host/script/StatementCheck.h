// The check of a script before anything runs: known statements (Verbs.h),
// their numbers of arguments, and every number, control name, key and choice
// word within what the statement takes.
#pragma once

#include <string>
#include <vector>

#include "afx/Automation.h"
#include "host/script/ScriptParser.h"

namespace script {

// `expect WHAT CTRL VALUE...` that compares a list of values of a control.
bool IsValueCheck(const std::string& what);
// `expect WHAT ...` that checks the open window (a control, the focus, the
// message box) rather than the last host statement.
bool IsWindowExpectation(const std::string& what);

// A key as scripts name it: Return, Tab, ..., with an optional Shift+ or Ctrl+.
bool ParseKeyName(const std::string& name, automation::Key& key, automation::Modifiers& mods);

// One message per statement that does not fit the language.
std::vector<SyntaxError> CheckStatements(const std::vector<Statement>& statements);

}  // namespace script
