// Runs a script: host statements call the library's exports and print one
// transcript line each; expectations check results, outputs and controls.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "afx/Automation.h"
#include "host/ProductLibrary.h"
#include "host/script/ScriptParser.h"
#include "host/script/Value.h"
#include "host/script/Verbs.h"

namespace script {

struct RunOptions {
    std::string dataFolder;    // passed by `init` without a folder (empty: the library's default)
    std::string scriptFolder;  // relative paths in the script are resolved against it
    // With real windows: called after every user statement (to let a person
    // watch), and to write a window's picture (an error text, empty on success).
    std::function<void()> afterUserStatement;
    std::function<std::string(HWND, const std::string& path)> snap;
};

// Exit statuses of a run.
constexpr int kRunPassed = 0;
constexpr int kRunFailed = 1;  // a failed expectation or a statement that does not fit
constexpr int kRunSyntax = 2;  // a syntax error; nothing ran

class ScriptRunner {
public:
    ScriptRunner(const host::ProductExports& exports, std::ostream& out, std::ostream& err, RunOptions options);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Checks every statement, then runs them in order; stops at the first failure.
    int Run(const std::vector<Statement>& statements);

    // The syntax check alone: one message per bad statement.
    static std::vector<SyntaxError> Check(const std::vector<Statement>& statements);

private:
    bool RunStatement(const Statement& statement);
    // Called for every modal window that opens: runs the script's next
    // statements on it until it closes.
    void DriveWindow(automation::ModalWindow& window);
    bool RunHostStatement(const Statement& statement, const Verb& verb);
    bool RunExpectation(const Statement& statement);
    bool Fail(const Statement& statement, const std::string& message);
    void Print(const Statement& statement, int result);
    std::string ResolvePath(const std::string& path) const;

    const host::ProductExports& m_exports;
    std::ostream& m_out;
    std::ostream& m_err;
    RunOptions m_options;
    std::optional<int> m_lastResult;                       // result of the last host statement
    std::map<std::string, Value> m_lastOutputs;            // its outputs, by name
    std::vector<std::string> m_outputOrder;                // their names in print order
    const std::vector<Statement>* m_statements = nullptr;  // the script being run
    size_t m_next = 0;                                     // index of the next statement to run
    bool m_failed = false;                                 // a statement failed; open windows are being cancelled
    int m_lastLine = 0;                                    // line of the last statement run
    bool m_serverStarted = false;                          // init ran and no fini since: a failed run ends the server
};

}  // namespace script
