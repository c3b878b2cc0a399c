#include "host/script/StatementCheck.h"

#include <cstdio>
#include <map>
#include <set>

#include "afx/UserInput.h"
#include "host/script/ControlName.h"
#include "host/script/ScriptParser.h"

namespace script {

namespace {

struct Arity {
    size_t min;
    size_t max;  // kAny: any number
};

constexpr size_t kAny = static_cast<size_t>(-1);

const std::map<std::string, Arity>& HostStatements() {
    static const std::map<std::string, Arity> table = {
        {"init", {0, 1}},       {"fini", {0, 0}},       {"update", {0, 0}},      {"quote", {0, 0}},
        {"history", {0, 0}},    {"histhelper", {0, 0}}, {"khelper", {0, 0}},     {"getquote", {0, 0}},
        {"getquote2", {0, 0}},  {"gethistory", {0, 0}}, {"gethist", {0, 0}},     {"getk", {0, 0}},
        {"histnames", {0, kAny}}, {"titles", {0, kAny}}, {"display", {0, kAny}},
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

// Control checks that compare a list of values: `expect WHAT CTRL VALUE...`.
const std::set<std::string>& ValueChecks() {
    static const std::set<std::string> kinds = {"text",    "items",   "data",    "sel",     "caret",
                                                "count",   "enabled", "visible", "checked", "tooltip"};
    return kinds;
}

constexpr long long kIntMin = -2147483648LL;
constexpr long long kIntMax = 2147483647LL;

bool IsIn(const std::string& text, long long min, long long max) {
    long long value = 0;
    return ParseIntegerIn(text, min, max, value);
}

// YYYY/MM/DD (one or two digits for month and day) naming a real day.
bool IsCalendarDate(const std::string& text) {
    int parts[3] = {};
    size_t part = 0;
    size_t digits = 0;
    for (char c : text) {
        if (c == '/') {
            if (digits == 0 || ++part > 2) return false;
            digits = 0;
        } else if (c >= '0' && c <= '9') {
            if (++digits > (part == 0 ? 4u : 2u)) return false;
            parts[part] = parts[part] * 10 + (c - '0');
        } else {
            return false;
        }
    }
    if (part != 2 || digits == 0) return false;
    const int year = parts[0], month = parts[1], day = parts[2];
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// A word of digits (with a minus sign) is meant as a number.
bool LooksNumeric(const Token& token) {
    const std::string& t = token.text;
    if (token.quoted || t.empty()) return false;
    const size_t first = t[0] == '-' ? 1 : 0;
    return first < t.size() && t.find_first_not_of("0123456789", first) == std::string::npos;
}

class StatementChecker {
public:
    StatementChecker(const Statement& s, std::vector<SyntaxError>& errors) : m_s(s), m_errors(errors) {}

    void Check() {
        const std::string& verb = m_s.Verb();
        if (verb == "expect") {
            CheckExpectation();
            return;
        }
        const Arity* arity = nullptr;
        if (auto it = HostStatements().find(verb); it != HostStatements().end()) arity = &it->second;
        if (auto it = UserStatements().find(verb); it != UserStatements().end()) arity = &it->second;
        if (!arity) {
            Report("unknown statement '" + verb + "'");
            return;
        }
        if (Args() < arity->min || Args() > arity->max) {
            Report("'" + verb + "' takes " +
                   (arity->min == arity->max ? std::to_string(arity->min)
                                             : std::to_string(arity->min) + " to " + std::to_string(arity->max)) +
                   " argument(s), not " + std::to_string(Args()));
            return;
        }
        CheckArguments(verb);
    }

private:
    size_t Args() const { return m_s.tokens.size() - 1; }
    const std::string& Arg(size_t i) const { return m_s.tokens[i].text; }
    void Report(const std::string& message) { m_errors.push_back({m_s.line, Shown(message)}); }

    bool Control(size_t i) {
        std::vector<int> path;
        std::string error;
        if (ParseControlName(Arg(i), path, error)) return true;
        Report(error);
        return false;
    }

    void Index(size_t i, const std::string& what) {
        if (!IsIn(Arg(i), 0, kMaxIndex)) Report("'" + Arg(i) + "' is not " + what + " (0 to 2147483647)");
    }

    void CheckArguments(const std::string& verb) {
        if (verb == "histnames" || verb == "titles") {
            for (size_t i = 1; i <= Args(); ++i)
                if (!IsIn(Arg(i), 0, 0xFFFFFFFFLL)) {
                    Report("'" + verb + "' takes field ids (unsigned integers)");
                    return;
                }
        } else if (verb == "dialog") {
            if (Arg(1) != "message" && Arg(1) != "search" && Arg(1) != "date" && !IsIn(Arg(1), 0, kMaxResourceId))
                Report("'dialog' takes a template id (0 to 65535), message, search or date, not '" + Arg(1) + "'");
        } else if (verb == "click" || verb == "type" || verb == "focus" || verb == "scroll") {
            std::vector<UINT> chars;
            std::string error;
            if (verb == "type" && !automation::input::DecodeTypedText(Arg(2), chars, error)) {
                Report("'type' cannot type its text: " + error);
            }
            Control(1);
        } else if (verb == "key") {
            automation::Key key;
            automation::Modifiers mods;
            if (!ParseKeyName(Arg(1), key, mods)) Report("unknown key '" + Arg(1) + "'");
            if (Args() > 1) Control(2);
        } else if (verb == "select" || verb == "dblclick" || verb == "choose") {
            if (Control(1)) Index(2, verb == "choose" ? "an item index" : "a row index");
            if (Args() > 2 && Arg(3) != "ctrl" && Arg(3) != "shift") Report("'select' takes ctrl or shift as its modifier");
        } else if (verb == "answer") {
            if (Arg(1) != "OK" && Arg(1) != "Yes" && Arg(1) != "No" && Arg(1) != "Cancel")
                Report("'answer' takes OK, Yes, No or Cancel, not '" + Arg(1) + "'");
            if (Args() > 1 && LooksNumeric(m_s.tokens[2]) && !IsIn(Arg(2), 0, kMaxResourceId))
                Report("'" + Arg(2) + "' is not a string id (0 to 65535); quote it to look for a text");
        } else if (verb == "pick") {
            if (Arg(1) != "cancel") Index(1, "a row index or cancel");
        } else if (verb == "date") {
            if (Arg(1) != "cancel" && !IsCalendarDate(Arg(1)))
                Report("'date' takes YYYY/MM/DD (a real day of the years 1 to 9999) or cancel, not '" + Arg(1) + "'");
        }
    }

    void CheckExpectation() {
        if (Args() < 1) {
            Report("expect needs what to check: result, an output name, or a control check");
            return;
        }
        const std::string& what = Arg(1);
        if (what == "result") {
            if (Args() != 2 || !IsIn(Arg(2), kIntMin, kIntMax)) Report("expect result needs one integer");
        } else if (what == "focus") {
            if (Args() != 2) Report("expect focus needs one control");
            else Control(2);
        } else if (what == "message") {
            if (Args() < 2 || Args() > 4) Report("expect message takes a string id, then optionally the caption and the text");
            else if (!IsIn(Arg(2), 0, kMaxResourceId)) Report("'" + Arg(2) + "' is not a string id (0 to 65535)");
        } else if (what == "rect" || what == "pixels") {
            if (Args() != 3 && Args() != 6) {
                Report("expect " + what + " takes a control and X Y WIDTH HEIGHT, or a control and another control");
            } else if (Control(2)) {
                if (Args() == 3) Control(3);
                for (size_t i = 3; Args() == 6 && i <= 6; ++i)
                    if (!IsIn(Arg(i), kIntMin, kIntMax)) Report("'" + Arg(i) + "' is not an integer");
            }
        } else if (what == "image") {
            if (Args() != 2 && Args() != 4) {
                Report("expect image takes a control, then its strip and image index (none: no image)");
            } else if (Control(2) && Args() == 4) {
                if (!IsIn(Arg(3), 0, kMaxResourceId)) Report("'" + Arg(3) + "' is not a bitmap id (0 to 65535)");
                Index(4, "an image index");
            }
        } else if (ValueChecks().count(what)) {
            if (Args() < 2) Report("expect " + what + " needs a control");
            else Control(2);
        }
    }

    const Statement& m_s;
    std::vector<SyntaxError>& m_errors;
};

}  // namespace

bool IsHostStatement(const std::string& verb) { return HostStatements().count(verb) != 0; }

bool IsWindowExpectation(const std::string& what) {
    return ValueChecks().count(what) || what == "focus" || what == "message" || what == "rect" || what == "pixels" ||
           what == "image";
}

bool ParseKeyName(const std::string& name, automation::Key& key, automation::Modifiers& mods) {
    using automation::Key;
    static const std::map<std::string, Key> keys = {
        {"Return", Key::Return}, {"Tab", Key::Tab},     {"Escape", Key::Escape}, {"Up", Key::Up},
        {"Down", Key::Down},     {"Left", Key::Left},   {"Right", Key::Right},   {"Home", Key::Home},
        {"End", Key::End},       {"Space", Key::Space}, {"Delete", Key::Delete}, {"F4", Key::F4},
        {"PageUp", Key::PageUp}, {"PageDown", Key::PageDown}, {"Backspace", Key::Backspace}};
    std::string rest = name;
    mods = {};
    if (rest.rfind("Shift+", 0) == 0) {
        mods.shift = true;
        rest = rest.substr(6);
    } else if (rest.rfind("Ctrl+", 0) == 0) {
        mods.ctrl = true;
        rest = rest.substr(5);
    }
    auto it = keys.find(rest);
    if (it == keys.end()) return false;
    key = it->second;
    return true;
}

std::vector<SyntaxError> CheckStatements(const std::vector<Statement>& statements) {
    std::vector<SyntaxError> errors;
    for (const Statement& s : statements) StatementChecker(s, errors).Check();
    return errors;
}

}  // namespace script
