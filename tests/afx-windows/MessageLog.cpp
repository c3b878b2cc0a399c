#include "MessageLog.h"

#include <algorithm>
#include <sstream>

#include "afx/WindowStyles.h"

::testing::AssertionResult MessageLog::Matches(const std::vector<LogEntry>& expected) const {
    size_t a = 0, e = 0;
    bool ok = true;
    while (e < expected.size() || a < m_entries.size()) {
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
        out << (left == right ? "   " : " ! ") << left << std::string(left.size() < 36 ? 36 - left.size() : 1, ' ') << right << "\n";
    }
    return ::testing::AssertionFailure() << out.str();
}

DialogTemplate MakeTemplate(UINT id, int cx, int cy) {
    DialogTemplate tmpl;
    tmpl.id = id;
    tmpl.style = WS_POPUP | WS_CAPTION | DS_SETFONT | DS_MODALFRAME;
    tmpl.caption = "Test " + std::to_string(id);
    tmpl.pointSize = 9;
    tmpl.faceName = "新細明體";
    tmpl.cx = cx;
    tmpl.cy = cy;
    return tmpl;
}

void AddItem(DialogTemplate& tmpl, int id, const char* className, DWORD style, const char* caption, int x, int y, int cx, int cy) {
    DialogItemTemplate item;
    item.id = id;
    item.className = className;
    item.caption = caption;
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    tmpl.items.push_back(item);
}
