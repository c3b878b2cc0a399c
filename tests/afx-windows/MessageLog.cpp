/*
 * Compares the recorded entries with an expected sequence in one forward walk that may pass over
 * optional entries, and on a mismatch returns a failure that lists both sequences row by row.
 */
#include "MessageLog.h"

#include <algorithm>
#include <sstream>

#include "afx/WindowStyles.h"

::testing::AssertionResult MessageLog::Matches(const std::vector<LogEntry>& expected) const {
    size_t a = 0, e = 0;
    bool ok = true;
    while (e < expected.size() || a < m_entries.size()) {
        // An optional entry that matches is taken at once, with no going back: A (optional), A
        // against a log of one A fails.
        if (e < expected.size() && a < m_entries.size() && expected[e].text == m_entries[a]) {
            ++a, ++e;
        } else if (e < expected.size() && expected[e].optional) {
            ++e;
        } else {
            ok = false;
            break;
        }
    }
    if (ok) return ::testing::AssertionSuccess();
    std::ostringstream out;
    out << "message sequence differs\n";
    const size_t n = std::max(expected.size(), m_entries.size());
    for (size_t i = 0; i < n; ++i) {
        std::string left = i < expected.size() ? expected[i].text + (expected[i].optional ? " (optional)" : "") : "";
        std::string right = i < m_entries.size() ? m_entries[i] : "";
        out << (left == right ? "   " : " ! ") << left << std::string(left.size() < 36 ? 36 - left.size() : 1, ' ') << right
            << "\n";
    }
    return ::testing::AssertionFailure() << out.str();
}
