// Reading what a control shows: what every window has from its record, then
// what its class adds from the readers the classes registered.
#include <strings.h>
#include <map>
#include <string>
#include <vector>

#include "afx/ControlView.h"
#include "afx/Window.h"
#include "window/ControlViewReaders.h"

namespace {

// Collects a snapshot of a control: AfxReadControlView fills in the common properties, then runs
// the readers registered for every window, and last those of the control's class. Because class
// readers run last, they can override what came before. Class names compare without regard to
// case, as this ordering defines.
struct ClassNameLess {
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

std::map<std::string, std::vector<ControlViewReader>, ClassNameLess>& ClassReaders() {
    // Created on first use, so that registrations made while other files' statics are initialised
    // find a constructed map.
    static std::map<std::string, std::vector<ControlViewReader>, ClassNameLess> s_readers;
    return s_readers;
}

std::vector<ControlViewReader>& EveryWindowReaders() {
    static std::vector<ControlViewReader> s_readers;
    return s_readers;
}

std::string Text(HWND h) {
    // One extra byte takes the terminator GetWindowText writes; it is cut off again below.
    std::string text(static_cast<size_t>(GetWindowTextLength(h)) + 1, '\0');
    GetWindowText(h, text.data(), static_cast<int>(text.size()));
    text.resize(text.size() - 1);
    return text;
}

// The control's rectangle relative to hTop's client area.
RECT RectIn(HWND hTop, HWND hCtl) {
    RECT rc{};
    GetWindowRect(hCtl, &rc);
    POINT origin{0, 0};
    ClientToScreen(hTop, &origin);
    OffsetRect(&rc, -origin.x, -origin.y);
    return rc;
}

}  // namespace

void AfxRegisterControlViewReader(const char* className, ControlViewReader reader) {
    if (className) ClassReaders()[className].push_back(reader);
    else EveryWindowReaders().push_back(reader);
}

ControlView AfxReadControlView(HWND hTop, HWND hCtl, bool bItems) {
    ControlView view;
    view.className = AfxGetClassName(hCtl);
    view.style = static_cast<DWORD>(GetWindowLongPtr(hCtl, GWL_STYLE));
    view.text = Text(hCtl);
    view.visible = IsWindowVisible(hCtl);
    view.enabled = true;
    // A disabled parent makes the control unusable too, so each level below hTop must be enabled.
    // The state of hTop itself is not counted.
    for (HWND h = hCtl; h && h != hTop; h = GetParent(h)) view.enabled = view.enabled && IsWindowEnabled(h);
    view.focused = GetFocus() == hCtl;
    view.rect = RectIn(hTop, hCtl);
    for (ControlViewReader reader : EveryWindowReaders()) reader(hCtl, view, bItems);
    const auto found = ClassReaders().find(view.className);
    if (found != ClassReaders().end())
        for (ControlViewReader reader : found->second) reader(hCtl, view, bItems);
    return view;
}
