#include "host/script/ScriptRunner.h"

#include "host/script/DialogDriver.h"

#include <cerrno>
#include <cstdlib>
#include <ostream>
#include <set>

namespace script {

namespace {

struct Arity {
    size_t min;
    size_t max;  // SIZE_MAX: any number
};

constexpr size_t kAny = static_cast<size_t>(-1);

const std::map<std::string, Arity>& HostStatements() {
    static const std::map<std::string, Arity> table = {
        {"init", {0, 1}},      {"fini", {0, 0}},      {"update", {0, 0}},      {"quote", {0, 0}},
        {"history", {0, 0}},   {"histhelper", {0, 0}}, {"khelper", {0, 0}},     {"getquote", {0, 0}},
        {"gethistory", {0, 0}}, {"gethist", {0, 0}},   {"getk", {0, 0}},        {"histnames", {0, kAny}},
        {"titles", {0, kAny}}, {"display", {0, kAny}},
    };
    return table;
}

const std::map<std::string, Arity>& UserStatements() {
    static const std::map<std::string, Arity> table = {
        {"dialog", {1, 1}}, {"click", {1, 1}},   {"type", {2, 2}},  {"key", {1, 2}},    {"focus", {1, 1}},
        {"select", {2, 3}}, {"dblclick", {2, 2}}, {"choose", {2, 2}}, {"scroll", {1, 1}}, {"answer", {1, 2}},
        {"pick", {1, 1}},   {"date", {1, 1}},    {"dump", {0, 0}},  {"snap", {1, 1}},
    };
    return table;
}

const std::set<std::string>& ControlExpectations() {
    static const std::set<std::string> kinds = {"text",    "items",   "data",    "sel",    "caret",
                                                "count",   "enabled", "visible", "checked", "focus"};
    return kinds;
}

bool ParseInteger(const std::string& text, long long& value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

bool IsUnsignedIds(const Statement& s) {
    for (size_t i = 1; i < s.tokens.size(); ++i) {
        long long v;
        if (!ParseInteger(s.tokens[i].text, v) || v < 0 || v > 0xFFFFFFFFLL) return false;
    }
    return true;
}

Value TextList(const CStringArray& a) {
    std::vector<Value> items;
    for (const CString& s : a) items.push_back(Value::Text(s.ToStdString()));
    return Value::List(std::move(items));
}

Value IdList(const CUIntArray& a) {
    std::vector<Value> items;
    for (UINT id : a) items.push_back(Value::Integer(id));
    return Value::List(std::move(items));
}

CUIntArray IdsOf(const Statement& s) {
    CUIntArray ids;
    for (size_t i = 1; i < s.tokens.size(); ++i) ids.Add(static_cast<UINT>(std::strtoull(s.tokens[i].text.c_str(), nullptr, 10)));
    return ids;
}

}  // namespace

ScriptRunner::ScriptRunner(const host::ProductExports& exports, std::ostream& out, std::ostream& err,
                           RunOptions options)
    : m_exports(exports), m_out(out), m_err(err), m_options(std::move(options)) {
    automation::SetModalHandler([this](automation::ModalWindow& window) { DriveWindow(window); });
}

ScriptRunner::~ScriptRunner() { automation::SetModalHandler({}); }

std::vector<SyntaxError> ScriptRunner::Check(const std::vector<Statement>& statements) {
    std::vector<SyntaxError> errors;
    for (const Statement& s : statements) {
        const std::string& verb = s.Verb();
        const size_t args = s.tokens.size() - 1;
        auto report = [&](const std::string& message) { errors.push_back({s.line, message}); };
        const Arity* arity = nullptr;
        if (auto it = HostStatements().find(verb); it != HostStatements().end()) arity = &it->second;
        if (auto it = UserStatements().find(verb); it != UserStatements().end()) arity = &it->second;
        if (verb == "expect") {
            if (args < 1) {
                report("expect needs what to check: result, an output name, or a control check");
            } else if (s.tokens[1].text == "result") {
                long long v;
                if (args != 2 || !ParseInteger(s.tokens[2].text, v)) report("expect result needs one integer");
            } else if (s.tokens[1].text == "focus") {
                if (args != 2) report("expect focus needs one control");
            } else if (ControlExpectations().count(s.tokens[1].text) && args < 2) {
                report("expect " + s.tokens[1].text + " needs a control");
            }
            continue;
        }
        if (!arity) {
            report("unknown statement '" + verb + "'");
            continue;
        }
        if (args < arity->min || args > arity->max) {
            report("'" + verb + "' takes " +
                   (arity->min == arity->max ? std::to_string(arity->min)
                                             : std::to_string(arity->min) + " to " + std::to_string(arity->max)) +
                   " argument(s), not " + std::to_string(args));
            continue;
        }
        if ((verb == "histnames" || verb == "titles") && !IsUnsignedIds(s))
            report("'" + verb + "' takes field ids (unsigned integers)");
    }
    return errors;
}

int ScriptRunner::Run(const std::vector<Statement>& statements) {
    const std::vector<SyntaxError> errors = Check(statements);
    if (!errors.empty()) {
        for (const SyntaxError& e : errors) m_err << "line " << e.line << ": " << e.message << "\n";
        return kRunSyntax;
    }
    m_statements = &statements;
    m_next = 0;
    m_failed = false;
    while (m_next < statements.size()) {
        const Statement& s = statements[m_next++];
        m_lastLine = s.line;
        if (!RunStatement(s) || m_failed) return kRunFailed;
    }
    return kRunPassed;
}

bool ScriptRunner::Fail(const Statement& statement, const std::string& message) {
    m_err << "line " << statement.line << ": " << message << "\n";
    m_failed = true;
    return false;
}

void ScriptRunner::DriveWindow(automation::ModalWindow& window) {
    if (!m_statements) return;
    while (!m_failed && window.IsOpen()) {
        if (m_next >= m_statements->size()) {
            Fail(m_statements->empty() ? Statement{} : m_statements->back(),
                 "the script ended with " + DescribeWindow(window) + " open; it was cancelled");
            return;
        }
        const Statement& s = (*m_statements)[m_next++];
        m_lastLine = s.line;
        if (HostStatements().count(s.Verb())) {
            Fail(s, "'" + s.Verb() + "' is a host statement, but " + DescribeWindow(window) +
                        " is open; it was cancelled");
            return;
        }
        if (window.IsMessageBox() && !FitsMessageBox(s)) {
            Fail(s, "expected the script to answer " + DescribeWindow(window) + ", found '" + s.Verb() + "'");
            return;
        }
        std::string problem;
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
    if (statement.Verb() == "expect") return RunExpectation(statement);
    if (HostStatements().count(statement.Verb())) return RunHostStatement(statement);
    return Fail(statement, "'" + statement.Verb() + "' acts on an open dialog, but no dialog is open");
}

std::string ScriptRunner::ResolvePath(const std::string& path) const {
    if (path.empty() || path[0] == '/' || m_options.scriptFolder.empty()) return path;
    return m_options.scriptFolder + "/" + path;
}

void ScriptRunner::Print(const Statement& statement, int result) {
    m_out << statement.line << ": " << statement.Verb() << " -> " << result;
    for (const std::string& name : m_outputOrder) m_out << " " << name << "=" << m_lastOutputs.at(name).Format();
    m_out << "\n";
}

bool ScriptRunner::RunHostStatement(const Statement& s) {
    const std::string& verb = s.Verb();
    const host::ProductExports* e = &m_exports;
    std::vector<std::pair<std::string, Value>> outputs;
    int result = 0;
    if (verb == "init") {
        const std::string folder = s.tokens.size() > 1 ? ResolvePath(s.tokens[1].text) : m_options.dataFolder;
        result = e->init(CString(folder.c_str()));
    } else if (verb == "fini") {
        e->fini();
        result = 1;
    } else if (verb == "update") {
        result = e->update();
    } else if (verb == "quote") {
        result = e->callQuoteWizard();
    } else if (verb == "history") {
        result = e->callHistDataWizard();
    } else if (verb == "histhelper") {
        result = e->callHistDataHelper();
    } else if (verb == "khelper") {
        result = e->callKDataHelper();
    } else if (verb == "getquote") {
        CStringArray symbols;
        CUIntArray fields;
        int formula = 0, server = 0;
        result = e->getQuoteWizardData(&symbols, &fields, &formula, &server);
        outputs = {{"symbols", TextList(symbols)}, {"fields", IdList(fields)},
                   {"formula", Value::Integer(formula)}, {"server", Value::Integer(server)}};
    } else if (verb == "gethistory") {
        CStringArray symbols;
        CUIntArray fields;
        FrequencyType frequency = FreqTick;
        long start = 0, end = 0;
        int length = 0;
        result = e->getHistDataWizardData(&symbols, frequency, start, end, length, &fields);
        outputs = {{"symbols", TextList(symbols)},         {"fields", IdList(fields)},
                   {"frequency", Value::Integer(frequency)}, {"length", Value::Integer(length)},
                   {"start", Value::Integer(start)},         {"end", Value::Integer(end)}};
    } else if (verb == "gethist") {
        CString symbol;
        FrequencyType frequency = FreqTick;
        int length = 0;
        CUIntArray fields;
        result = e->getHistData(symbol, frequency, length, &fields);
        outputs = {{"symbol", Value::Text(symbol.ToStdString())}, {"frequency", Value::Integer(frequency)},
                   {"length", Value::Integer(length)},            {"fields", IdList(fields)}};
    } else if (verb == "getk") {
        CString symbol;
        FrequencyType frequency = FreqTick;
        int length = 0;
        result = e->getKData(symbol, frequency, length);
        outputs = {{"symbol", Value::Text(symbol.ToStdString())}, {"frequency", Value::Integer(frequency)},
                   {"length", Value::Integer(length)}};
    } else if (verb == "histnames") {
        const CUIntArray ids = IdsOf(s);
        CStringArray codes, names;
        result = e->getHistFieldName(&ids, &codes, &names);
        outputs = {{"codes", TextList(codes)}, {"names", TextList(names)}};
    } else if (verb == "titles") {
        const CUIntArray ids = IdsOf(s);
        CStringArray names;
        result = e->getTitleName(&ids, &names);
        outputs = {{"names", TextList(names)}};
    } else if (verb == "display") {
        CStringArray codes, texts;
        for (size_t i = 1; i < s.tokens.size(); ++i) codes.Add(CString(s.tokens[i].text.c_str()));
        result = e->getSymbolDisplayText(&codes, &texts);
        outputs = {{"texts", TextList(texts)}};
    }
    m_lastResult = result;
    m_lastOutputs.clear();
    m_outputOrder.clear();
    for (auto& [name, value] : outputs) {
        m_outputOrder.push_back(name);
        m_lastOutputs.emplace(name, std::move(value));
    }
    Print(s, result);
    return true;
}

bool ScriptRunner::RunExpectation(const Statement& s) {
    const std::string& what = s.tokens[1].text;
    if (ControlExpectations().count(what))
        return Fail(s, "'expect " + what + "' checks a control of an open dialog, but no dialog is open");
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
