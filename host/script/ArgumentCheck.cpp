/*
 * Judges the words of a statement without running it: small predicates test a text's form and
 * range, and ArgumentCheck turns a misfit into an error that carries the statement's line. Reports
 * go to the caller's list and do not stop the check, so one statement can yield several.
 * CheckExpectation picks its rule by the word after `expect`. Argument numbers equal token
 * indexes, the verb being token 0, so an argument may be read only once Args() has shown that it
 * exists.
 */
#include "host/script/ArgumentCheck.h"

#include <set>

#include "host/script/ControlName.h"
#include "host/script/StatementCheck.h"

namespace script {

bool IsIn(const std::string& text, long long min, long long max) {
    long long value = 0;
    return ParseIntegerIn(text, min, max, value);
}

bool IsCalendarDate(const std::string& text) {
    int parts[3] = {};
    size_t part = 0;
    size_t digits = 0;
    for (char c : text) {
        if (c == '/') {
            // A slash must close a part that has digits, and a third slash is refused before part
            // could index past the array.
            if (digits == 0 || ++part > 2) return false;
            digits = 0;
        } else if (c >= '0' && c <= '9') {
            // The caps of four and two digits also keep the sums far from int overflow.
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
    // The table may be indexed because month was held to 1 to 12 above. 2024/2/29 passes, as 28 +
    // 1 is 29; 1900/2/29 fails, as 1900 divides by 100 but not by 400.
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool LooksNumeric(const Token& token) {
    const std::string& t = token.text;
    if (token.quoted || t.empty()) return false;
    const size_t first = t[0] == '-' ? 1 : 0;
    // A lone "-" leaves nothing after the sign, so it counts as a word and not as a number.
    return first < t.size() && t.find_first_not_of("0123456789", first) == std::string::npos;
}

void ArgumentCheck::Report(const std::string& message) { m_errors.push_back({m_s.line, Shown(message)}); }

bool ArgumentCheck::Control(size_t i) {
    std::vector<int> path;
    std::string error;
    if (ParseControlName(Arg(i), path, error)) return true;
    Report(error);
    return false;
}

void ArgumentCheck::Index(size_t i, const std::string& what) {
    if (!IsIn(Arg(i), 0, kMaxIndex)) Report("'" + Arg(i) + "' is not " + what + " (0 to 2147483647)");
}

void CheckExpectation(ArgumentCheck& c) {
    if (c.Args() < 1) {
        c.Report("expect needs what to check: result, an output name, or a control check");
        return;
    }
    const std::string& what = c.Arg(1);
    if (what == "result") {
        if (c.Args() != 2 || !IsIn(c.Arg(2), kIntMin, kIntMax)) c.Report("expect result needs one integer");
    } else if (what == "focus") {
        if (c.Args() != 2) c.Report("expect focus needs one control");
        else c.Control(2);
    } else if (what == "message") {
        if (c.Args() < 2 || c.Args() > 4) c.Report("expect message takes a string id, then optionally the caption and the text");
        else if (!IsIn(c.Arg(2), 0, kMaxResourceId)) c.Report("'" + c.Arg(2) + "' is not a string id (0 to 65535)");
    } else if (what == "rect" || what == "pixels") {
        if (c.Args() != 3 && c.Args() != 6) {
            c.Report("expect " + what + " takes a control and X Y WIDTH HEIGHT, or a control and another control");
        } else if (c.Control(2)) {
            if (c.Args() == 3) c.Control(3);
            // With six arguments, 3 to 6 are the four numbers, and each wrong one gets its own
            // report.
            for (size_t i = 3; c.Args() == 6 && i <= 6; ++i)
                if (!IsIn(c.Arg(i), kIntMin, kIntMax)) c.Report("'" + c.Arg(i) + "' is not an integer");
        }
    } else if (what == "image") {
        if (c.Args() != 2 && c.Args() != 4) {
            c.Report("expect image takes a control, then its strip and image index (none: no image)");
        } else if (c.Control(2) && c.Args() == 4) {
            if (!IsIn(c.Arg(3), 0, kMaxResourceId)) c.Report("'" + c.Arg(3) + "' is not a bitmap id (0 to 65535)");
            c.Index(4, "an image index");
        }
    } else if (IsValueCheck(what)) {
        if (c.Args() < 2) c.Report("expect " + what + " needs a control");
        else c.Control(2);
    }
}

}  // namespace script
