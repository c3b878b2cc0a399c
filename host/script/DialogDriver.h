// The user statements of scripts act on, or check, the topmost open modal
// window through the automation API, as a person would; these are the
// pieces their rows in Verbs.cpp are made of.
#pragma once

#include <iosfwd>
#include <string>

#include "afx/Automation.h"
#include "host/script/ScriptParser.h"
#include "host/script/Verbs.h"

namespace script {

// How the script names an open window in messages: `message box "…"`,
// `dialog 602 "K線資料"`, `wizard page 1001 "…"`.
std::string DescribeWindow(const automation::ModalWindow& window);

// What `dialog` compares with: message, search, date, or the template id of
// the showing page or dialog.
std::string WindowKind(const automation::ModalWindow& window);

// The control a script names (ControlName.h) in window. Throws
// automation::AutomationError saying what was addressed and what is open when
// no control answers, when the name is ambiguous (two visible controls with
// one id), and, with bMustBeVisible (actions), when the control is hidden.
HWND FindNamedControl(const automation::ModalWindow& window, const std::string& name, bool bMustBeVisible);

// A control an action works on. The automation's actions take an id and
// find the control among the children of the window they act in, so a
// control found by its path is acted on from its parent, where its id must
// name it alone. Throws automation::AutomationError when it cannot be.
struct ActionTarget {
    HWND hwnd;
    automation::ModalWindow within;
    int id;
};
ActionTarget FindActionTarget(const automation::ModalWindow& window, const std::string& name);

// Throw automation::AutomationError unless the control is a list box or
// list view with that row (RequireRow), or a drop-down list with that item.
void RequireRow(const automation::ModalWindow& window, const std::string& name, HWND hCtl, int index);
void RequireItem(const automation::ModalWindow& window, const std::string& name, HWND hCtl, int index);

// Presses a button of the open message box after checking, when the
// statement names one, its string id or text.
std::string AnswerMessageBox(const Statement& statement, automation::ModalWindow& window);

// Prints every control of the window with its state, children indented.
void DumpWindow(automation::ModalWindow& window, std::ostream& out);

// Statements allowed while a message box is the topmost window.
bool FitsMessageBox(const Statement& statement);

// Runs one user statement (or window expectation) on window: an empty text
// when it passed, else what went wrong (for a failed expectation: expected
// and found). Dump output goes to out.
std::string RunUserStatement(const Statement& statement, automation::ModalWindow& window, std::ostream& out,
                             const SnapFunction& snap, const std::string& scriptFolder);

}  // namespace script
