/*
 * Runs a checked script against the library's exports through two loops that share one cursor,
 * m_next. Run takes statements while no window is open; when an export opens a modal window, the
 * handler set in the constructor calls DriveWindow, which feeds the following statements to that
 * window. Host statements leave their result and outputs behind for later expectations. A failure
 * in either loop goes through Fail, whose m_failed flag stops both.
 */
#include "host/script/ScriptRunner.h"

#include "host/script/DialogDriver.h"
#include "host/script/StatementCheck.h"
#include "host/script/Verbs.h"

#include <cstdlib>
#include <ostream>

namespace script {

ScriptRunner::ScriptRunner(const host::ProductExports& exports, std::ostream& out, std::ostream& err, RunOptions options)
    : m_exports(exports), m_out(out), m_err(err), m_options(std::move(options)) {
    // The handler holds this, so the destructor must unset it; a window opened later would
    // otherwise call into a destroyed runner.
    automation::SetModalHandler([this](automation::ModalWindow& window) { DriveWindow(window); });
}

ScriptRunner::~ScriptRunner() { automation::SetModalHandler({}); }

std::vector<SyntaxError> ScriptRunner::Check(const std::vector<Statement>& statements) { return CheckStatements(statements); }

int ScriptRunner::Run(const std::vector<Statement>& statements) {
    const std::vector<SyntaxError> errors = Check(statements);
    if (!errors.empty()) {
        for (const SyntaxError& e : errors) m_err << "line " << e.line << ": " << e.message << "\n";
        return kRunSyntax;
    }
    m_statements = &statements;
    m_next = 0;
    m_failed = false;
    // m_next moves on before the statement runs, because DriveWindow may use up more during the
    // call: if statement 0 opens a window that statements 1 to 3 drive until it closes, the loop
    // resumes at 4.
    while (m_next < statements.size()) {
        const Statement& s = statements[m_next++];
        m_lastLine = s.line;
        // RunHostStatement returns true even when a window's statement failed during its call, so
        // m_failed is tested as well.
        if (!RunStatement(s) || m_failed) {
            // The run ends here, and the statements after it (a fini among
            // them) will not run: the server is ended as a host unloading the
            // library ends it, so that nothing it holds is left behind.
            if (m_serverStarted && m_exports.fini) m_exports.fini();
            m_serverStarted = false;
            return kRunFailed;
        }
    }
    return kRunPassed;
}

// Returns false so that callers can report and give up in one return; DriveWindow returns nothing
// and relies on m_failed.
bool ScriptRunner::Fail(const Statement& statement, const std::string& message) {
    m_err << "line " << statement.line << ": " << message << "\n";
    m_failed = true;
    return false;
}

void ScriptRunner::DriveWindow(automation::ModalWindow& window) {
    if (!m_statements) return;
    // Both conditions are tested again after each statement, since it may have closed this window,
    // or opened another one whose nested DriveWindow failed.
    while (!m_failed && window.IsOpen()) {
        if (m_next >= m_statements->size()) {
            Fail(m_statements->empty() ? Statement{} : m_statements->back(),
                 "the script ended with " + DescribeWindow(window) + " open; it was cancelled");
            return;
        }
        const Statement& s = (*m_statements)[m_next++];
        m_lastLine = s.line;
        if (const Verb* verb = FindVerb(s.Verb()); verb && verb->kind == VerbKind::Host) {
            Fail(s, "'" + s.Verb() + "' is a host statement, but " + DescribeWindow(window) + " is open; it was cancelled");
            return;
        }
        if (window.IsMessageBox() && !FitsMessageBox(s)) {
            Fail(s, "expected the script to answer " + DescribeWindow(window) + ", found '" + s.Verb() + "'");
            return;
        }
        std::string problem;
        // A standard exception becomes a script failure with its line number here, instead of
        // unwinding through the export that opened the window.
        try {
            problem = RunUserStatement(s, window, m_out, m_options.snap, m_options.scriptFolder);
            if (problem.empty() && m_options.afterUserStatement) m_options.afterUserStatement();
        } catch (const std::exception& e) {
            problem = e.what();
        }
        if (!problem.empty()) {
            Fail(s, problem);
            return;
        }
    }
}

bool ScriptRunner::RunStatement(const Statement& statement) {
    const Verb* verb = FindVerb(statement.Verb());
    if (verb && verb->kind == VerbKind::Expect) return RunExpectation(statement);
    if (verb && verb->kind == VerbKind::Host) return RunHostStatement(statement, *verb);
    return Fail(statement, "'" + statement.Verb() + "' acts on an open dialog, but no dialog is open");
}

// With the script folder /s, data becomes /s/data while /data stays; an empty path also stays,
// which asks for the library's default folder.
std::string ScriptRunner::ResolvePath(const std::string& path) const {
    if (path.empty() || path[0] == '/' || m_options.scriptFolder.empty()) return path;
    return m_options.scriptFolder + "/" + path;
}

// The separate name list keeps the order in which the verb gave its outputs, where the map alone
// would sort them. A line looks like: 3: getk -> 1 symbol="A" frequency=0 length=5
void ScriptRunner::Print(const Statement& statement, int result) {
    m_out << statement.line << ": " << statement.Verb() << " -> " << result;
    for (const std::string& name : m_outputOrder) m_out << " " << name << "=" << m_lastOutputs.at(name).Format();
    m_out << "\n";
}

bool ScriptRunner::RunHostStatement(const Statement& s, const Verb& verb) {
    // Only Init reads this folder; for a statement such as titles 5 the resolved token goes
    // unused.
    const std::string folder = s.tokens.size() > 1 ? ResolvePath(s.tokens[1].text) : m_options.dataFolder;
    HostCall call{s, m_exports, folder, m_serverStarted, {}};
    const int result = verb.runHost(call);
    std::vector<std::pair<std::string, Value>>& outputs = call.outputs;
    m_lastResult = result;
    m_lastOutputs.clear();
    m_outputOrder.clear();
    for (auto& [name, value] : outputs) {
        m_outputOrder.push_back(name);
        m_lastOutputs.emplace(name, std::move(value));
    }
    Print(s, result);
    // The result does not fail the statement by itself, whatever its value; a later expect result
    // judges it.
    return true;
}

bool ScriptRunner::RunExpectation(const Statement& s) {
    const std::string& what = s.tokens[1].text;
    if (IsWindowExpectation(what)) return Fail(s, "'expect " + what + "' checks an open dialog, but no dialog is open");
    if (!m_lastResult) return Fail(s, "expect: no host statement has run yet");
    if (what == "result") {
        const std::string wanted = s.tokens[2].text;
        if (std::to_string(*m_lastResult) != wanted)
            return Fail(s, "expected result " + wanted + ", found " + std::to_string(*m_lastResult));
        return true;
    }
    auto it = m_lastOutputs.find(what);
    if (it == m_lastOutputs.end()) {
        std::string names;
        for (const std::string& n : m_outputOrder) names += (names.empty() ? "" : ", ") + n;
        return Fail(s, "the last host statement has no output '" + what + "'" +
                           (names.empty() ? std::string(" (it has none)") : " (it has " + names + ")"));
    }
    const Value& value = it->second;
    std::vector<std::string> wanted;
    for (size_t i = 2; i < s.tokens.size(); ++i) wanted.push_back(s.tokens[i].text);
    std::vector<std::string> found;
    // A list gives one entry per item and any other value exactly one, so symbols ["A","B"] needs
    // the tokens A B in that order, and an empty list matches no tokens.
    if (value.kind == Value::Kind::List) {
        for (const Value& item : value.items) found.push_back(item.Plain());
    } else {
        found.push_back(value.Plain());
    }
    if (found != wanted) {
        std::string expected;
        for (const std::string& w : wanted) expected += " " + Quote(w);
        return Fail(s, "expected " + what + expected + ", found " + value.Format());
    }
    return true;
}

}  // namespace script
