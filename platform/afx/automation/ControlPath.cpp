// Finding a control by a path of ids, refusing to guess: a step that two
// visible windows answer, or a hidden control where one is to be used, is an
// error rather than the first window found.
#include <string>

#include "afx/Window.h"
#include "afx/WindowStyles.h"
#include "automation/ControlFinder.h"

namespace automation {
namespace {

// Every window with id under hParent, depth-first, looking into control-parent
// children (property pages) as the dialog manager does.
void CollectMatches(HWND hParent, int id, std::vector<HWND>& matches) {
    for (HWND h = GetWindow(hParent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(h) == id) matches.push_back(h);
        if (GetWindowLongPtr(h, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) CollectMatches(h, id, matches);
    }
}

std::string PathText(const std::vector<int>& path, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += (i ? "/" : "") + std::to_string(path[i]);
    return text;
}

// The window one step finds: the one visible match, else the one hidden match.
HWND TakeStep(HWND hParent, const std::vector<int>& path, size_t step) {
    std::vector<HWND> matches;
    CollectMatches(hParent, path[step], matches);
    const std::string where = step == 0 ? std::string() : " inside control " + PathText(path, step);
    const std::string id = std::to_string(path[step]);
    if (matches.empty()) throw AutomationError(step == 0 ? "no control " + id : "no window " + id + where);
    HWND hVisible = nullptr;
    size_t nVisible = 0;
    for (HWND h : matches) {
        if (!IsWindowVisible(h)) continue;
        hVisible = h;
        ++nVisible;
    }
    if (nVisible > 1) throw AutomationError(std::to_string(nVisible) + " visible windows" + where + " have the id " + id);
    if (nVisible == 1) return hVisible;
    if (matches.size() > 1)
        throw AutomationError(std::to_string(matches.size()) + " hidden windows" + where + " have the id " + id +
                              " and none is visible");
    return matches.front();
}

}  // namespace

HWND ModalWindow::FindControlByPath(const std::vector<int>& path, bool bMustBeVisible) const {
    if (path.empty()) throw AutomationError("no control named");
    HWND h = m_hWnd;
    for (size_t step = 0; step < path.size(); ++step) h = TakeStep(h, path, step);
    if (bMustBeVisible && !IsWindowVisible(h)) throw AutomationError("control " + PathText(path, path.size()) + " is hidden");
    return h;
}

ControlInfo ModalWindow::Describe(HWND hCtl) const {
    if (!IsWindow(hCtl)) throw AutomationError("the control is gone");
    return DescribeControl(m_hWnd, hCtl);
}

}  // namespace automation
