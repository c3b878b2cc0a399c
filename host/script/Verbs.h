// The statements of the script language, one row each: the verb, its
// operands, what it does, how its arguments are checked and how it runs.
// The check (StatementCheck.h), the runner (ScriptRunner.h), the dialog
// driver (DialogDriver.h), the C interface and `sheetport run --help` all
// read this one table; docs/scripts.md is checked against it.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "afx/Automation.h"
#include "host/ProductLibrary.h"
#include "host/script/ScriptParser.h"
#include "host/script/Value.h"

namespace script {

class ArgumentCheck;

enum class VerbKind {
    Host,    // calls an export; runs while no dialog is open
    User,    // acts on, or checks, the open window
    Expect,  // checks the last host statement, or the open window
};

// What a host statement works with: the library's exports, the folder
// `init` without one uses, and whether the server was started.
struct HostCall {
    const Statement& statement;
    const host::ProductExports& exports;
    std::string initFolder;  // init's folder, resolved against the script's
    bool& serverStarted;
    std::vector<std::pair<std::string, Value>> outputs;  // in print order
};

// snap writes the window's picture to a path (null: no real windows).
using SnapFunction = std::function<std::string(HWND, const std::string& path)>;

// What a user statement works on.
struct UserCall {
    const Statement& statement;
    automation::ModalWindow& window;
    std::ostream& out;  // dump's output
    const SnapFunction& snap;
    const std::string& scriptFolder;
};

constexpr size_t kAnyCount = static_cast<size_t>(-1);

struct Verb {
    const char* name;
    VerbKind kind;
    size_t minArgs;
    size_t maxArgs;                     // kAnyCount: any number
    const char* operands;               // as help and docs write them: "CTRL INDEX [ctrl|shift]"
    const char* meaning;                // one line for help
    bool fitsMessageBox;                // may run while a message box is the topmost window
    void (*check)(ArgumentCheck&);      // null: the count of arguments is all there is to check
    int (*runHost)(HostCall&);          // host statements: the export's result
    std::string (*runUser)(UserCall&);  // user statements: empty when it passed, else what went wrong
};

const std::vector<Verb>& Verbs();
// The row of a verb; null for an unknown one.
const Verb* FindVerb(const std::string& name);

// The statements as `sheetport run --help` lists them.
std::string VerbListing();

}  // namespace script
