/*
 * Checks a script against the verb table before anything runs, so that the code running the
 * statements can rely on argument counts and forms. CheckStatements hands each statement to
 * CheckStatement, which leaves the arguments to the verb's own check. The key and expectation
 * helpers also serve the running side, so both sides accept the same words.
 */
#include "host/script/StatementCheck.h"

#include <map>
#include <set>

#include "host/script/ArgumentCheck.h"
#include "host/script/Verbs.h"

namespace script {

namespace {

// The number of arguments is settled before the verb's own check is called, because those checks
// read arguments by position; an unknown verb or a wrong count therefore ends the work on this
// statement.
void CheckStatement(const Statement& s, std::vector<SyntaxError>& errors) {
    ArgumentCheck check(s, errors);
    const Verb* verb = FindVerb(s.Verb());
    if (!verb) {
        check.Report("unknown statement '" + s.Verb() + "'");
        return;
    }
    const size_t args = check.Args();
    if (args < verb->minArgs || args > verb->maxArgs) {
        check.Report("'" + s.Verb() + "' takes " +
                     (verb->minArgs == verb->maxArgs ? std::to_string(verb->minArgs)
                                                     : std::to_string(verb->minArgs) + " to " + std::to_string(verb->maxArgs)) +
                     " argument(s), not " + std::to_string(args));
        return;
    }
    if (verb->check) verb->check(check);
}

}  // namespace

bool IsValueCheck(const std::string& what) {
    static const std::set<std::string> kinds = {"text",  "items",   "data",    "sel",     "caret",
                                                "count", "enabled", "visible", "checked", "tooltip"};
    return kinds.count(what) != 0;
}

bool IsWindowExpectation(const std::string& what) {
    return IsValueCheck(what) || what == "focus" || what == "message" || what == "rect" || what == "pixels" || what == "image";
}

bool ParseKeyName(const std::string& name, automation::Key& key, automation::Modifiers& mods) {
    using automation::Key;
    static const std::map<std::string, Key> keys = {
        {"Return", Key::Return}, {"Tab", Key::Tab},           {"Escape", Key::Escape},      {"Up", Key::Up},
        {"Down", Key::Down},     {"Left", Key::Left},         {"Right", Key::Right},        {"Home", Key::Home},
        {"End", Key::End},       {"Space", Key::Space},       {"Delete", Key::Delete},      {"F4", Key::F4},
        {"PageUp", Key::PageUp}, {"PageDown", Key::PageDown}, {"Backspace", Key::Backspace}};
    std::string rest = name;
    mods = {};
    // At most one prefix is removed: Shift+Tab gives shift and Tab, while Shift+Ctrl+Tab leaves
    // Ctrl+Tab, which the table does not hold.
    if (rest.rfind("Shift+", 0) == 0) {
        mods.shift = true;
        rest = rest.substr(6);
    } else if (rest.rfind("Ctrl+", 0) == 0) {
        mods.ctrl = true;
        rest = rest.substr(5);
    }
    auto it = keys.find(rest);
    // On failure key is left unassigned, though mods has already been overwritten.
    if (it == keys.end()) return false;
    key = it->second;
    return true;
}

std::vector<SyntaxError> CheckStatements(const std::vector<Statement>& statements) {
    std::vector<SyntaxError> errors;
    for (const Statement& s : statements) CheckStatement(s, errors);
    return errors;
}

}  // namespace script
