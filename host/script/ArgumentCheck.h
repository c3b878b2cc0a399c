// The check of one statement's arguments before anything runs: each verb's
// check (Verbs.cpp) reports through it what does not fit.
#pragma once

#include <string>
#include <vector>

#include "host/script/ScriptParser.h"

namespace script {

constexpr long long kIntMin = -2147483648LL;
constexpr long long kIntMax = 2147483647LL;

// The text is an integer within min and max.
bool IsIn(const std::string& text, long long min, long long max);
// YYYY/MM/DD (one or two digits for month and day) naming a real day.
bool IsCalendarDate(const std::string& text);
// A word of digits (with a minus sign) is meant as a number.
bool LooksNumeric(const Token& token);

class ArgumentCheck {
public:
    ArgumentCheck(const Statement& s, std::vector<SyntaxError>& errors) : m_s(s), m_errors(errors) {}

    const Statement& statement() const { return m_s; }
    const std::string& Verb() const { return m_s.Verb(); }
    size_t Args() const { return m_s.tokens.size() - 1; }
    const std::string& Arg(size_t i) const { return m_s.tokens[i].text; }
    const Token& ArgToken(size_t i) const { return m_s.tokens[i]; }
    void Report(const std::string& message);

    // Argument i names a control; false (reported) when it does not.
    bool Control(size_t i);
    // Argument i is an index 0 to 2147483647; what names it in the message.
    void Index(size_t i, const std::string& what);

private:
    const Statement& m_s;
    std::vector<SyntaxError>& m_errors;
};

// The check of `expect WHAT ...`.
void CheckExpectation(ArgumentCheck& check);

}  // namespace script
