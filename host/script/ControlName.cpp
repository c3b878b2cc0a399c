/*
 * Turns the words by which scripts name numbers and controls into integers and id paths, and turns
 * a window back into a path for messages. ParseControlName reads each step of a path through
 * ParseIntegerIn, so ids follow the same strict number rules as other integers.
 */
#include "host/script/ControlName.h"

#include <cerrno>
#include <cstdlib>
#include <map>

#include "afx/ControlMessages.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"

namespace script {

bool ParseIntegerIn(const std::string& text, long long min, long long max, long long& value) {
    // strtoll would skip leading blanks and take a plus sign; testing the first character refuses
    // both.
    if (text.empty() || (text[0] != '-' && (text[0] < '0' || text[0] > '9'))) return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old value would fail
    // a good number.
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed < min || parsed > max) return false;
    value = parsed;
    return true;
}

bool ParseControlName(const std::string& text, std::vector<int>& path, std::string& error) {
    static const std::map<std::string, int> buttons = {
        {"OK", IDOK}, {"Cancel", IDCANCEL}, {"Back", ID_WIZBACK}, {"Next", ID_WIZNEXT}, {"Finish", ID_WIZFINISH}};
    path.clear();
    if (auto it = buttons.find(text); it != buttons.end()) {
        path.push_back(it->second);
        return true;
    }
    size_t start = 0;
    // "781/745" gives 781, then 745. An empty step is no integer, so "781/" and "/745" are
    // refused.
    while (true) {
        const size_t slash = text.find('/', start);
        const std::string step = text.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        long long id = 0;
        if (!ParseIntegerIn(step, 0, kMaxControlId, id)) {
            error = "'" + text +
                    "' is not a control: control ids are 0 to 65535, a path joins them with '/' (781/745), "
                    "or one of OK Cancel Back Next Finish";
            return false;
        }
        path.push_back(static_cast<int>(id));
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

std::string ControlPathOf(HWND hTop, HWND hCtl) {
    std::string path;
    for (HWND h = hCtl; h && h != hTop; h = GetParent(h)) {
        // Property pages are searched through, so their ids are no step.
        if (h != hCtl && (GetWindowLongPtr(h, GWL_EXSTYLE) & WS_EX_CONTROLPARENT)) continue;
        path = std::to_string(GetDlgCtrlID(h)) + (path.empty() ? "" : "/" + path);
    }
    return path;
}

}  // namespace script
