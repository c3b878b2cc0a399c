/*
 * Compares what a script expects of the open window with what the window shows, both as lists of
 * texts, so that a single equality test covers numbers, strings and rows. CheckWindowExpectation
 * sends message and focus checks to their own helpers; for the others it finds the control, has
 * the window describe it and lets ObservedValues pick the values. The statement's words are read
 * here without counting them first, so its arguments must have been checked beforehand.
 */
#include "host/script/ControlChecks.h"

#include "afx/Window.h"
#include "host/script/ControlName.h"
#include "host/script/DialogDriver.h"
#include "terminal/DialogAutomation.h"

namespace script {

namespace {

using automation::ControlInfo;
using automation::ModalWindow;

// Turns corners into position and size: left 10, top 20, right 110, bottom 50 gives 10, 20, 100,
// 30.
void AddRect(const RECT& rc, std::vector<std::string>& out) {
    for (const LONG v : {rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top}) out.push_back(std::to_string(v));
}

std::string CheckMessage(const Statement& s, const ModalWindow& window) {
    if (!window.IsMessageBox()) return "'expect message' needs a message box, but " + DescribeWindow(window) + " is open";
    std::vector<std::string> wanted, found = {std::to_string(window.MessageStringId()), window.Caption(), window.MessageText()};
    for (size_t i = 2; i < s.tokens.size(); ++i) wanted.push_back(s.tokens[i].text);
    // Cutting the found values to the number of words given makes caption and text optional:
    // `expect message 105` compares the string id alone. The failure message below still shows all
    // three found values.
    found.resize(wanted.size());
    if (found == wanted) return "";
    auto describe = [](const std::vector<std::string>& parts) {
        std::string text = "message " + parts[0];
        for (size_t i = 1; i < parts.size(); ++i) text += " " + Quote(parts[i]);
        return text;
    };
    return "expected " + describe(wanted) + ", found " +
           describe({std::to_string(window.MessageStringId()), window.Caption(), window.MessageText()});
}

std::string CheckFocus(const std::string& name, const ModalWindow& window) {
    const HWND hWanted = FindNamedControl(window, name, false);
    const HWND hFocus = GetFocus();
    if (hFocus == hWanted) return "";
    // Focus on a window outside this one has no path from its top, so it is reported as none.
    const bool inside = hFocus && IsChild(window.Handle(), hFocus);
    return "expected focus " + name + ", found " + (inside ? ControlPathOf(window.Handle(), hFocus) : std::string("none"));
}

}  // namespace

// An empty list is a valid answer: nothing selected, no tool tip or no image. A script expects it
// by giving no values after the control.
std::vector<std::string> ObservedValues(const std::string& what, HWND hCtl, const ControlInfo& info) {
    std::vector<std::string> out;
    auto number = [&](long long v) { out.push_back(std::to_string(v)); };
    if (what == "text") {
        out.push_back(info.text);
    } else if (what == "items") {
        // Columns without rows still mean a table, so an empty one yields no values instead of
        // falling back to the items. The cells of a row are joined by tabs into one value, which a
        // script writes with \t inside quotes.
        if (!info.rows.empty() || !info.columns.empty()) {
            for (const auto& row : info.rows) {
                std::string line;
                for (size_t i = 0; i < row.texts.size(); ++i) line += (i ? "\t" : "") + row.texts[i];
                out.push_back(line);
            }
        } else {
            for (const auto& item : info.items) out.push_back(item.text);
        }
    } else if (what == "data") {
        if (!info.rows.empty()) {
            for (const auto& row : info.rows) number(static_cast<long long>(row.data));
        } else {
            for (const auto& item : info.items) number(static_cast<long long>(item.data));
        }
    } else if (what == "sel") {
        // The selected indexes only: a multi-selection list box answers
        // LB_GETCURSEL with its caret row, selected or not.
        for (int i : info.selection) number(i);
    } else if (what == "caret") {
        number(info.caret);
    } else if (what == "count") {
        number(info.count);
    } else if (what == "enabled") {
        number(info.enabled ? 1 : 0);
    } else if (what == "visible") {
        number(info.visible ? 1 : 0);
    } else if (what == "checked") {
        number(info.checked);
    } else if (what == "tooltip") {
        if (info.hasToolTip) out.push_back(info.toolTip);
    } else if (what == "pixels") {
        AddRect(info.rectInParent, out);
    } else if (what == "rect") {
        // Throwing matters when two controls are compared: if both lacked dialog units, two empty
        // lists would be equal and the check would pass.
        if (!info.hasDialogUnits)
            throw automation::AutomationError("control " + std::to_string(info.id) +
                                              " is not in a dialog made from a template, so it has no dialog units; "
                                              "check its pixels");
        AddRect(info.dialogUnits, out);
    } else if (what == "image") {
        UINT nStrip = 0;
        int nImage = 0;
        if (terminal::IconButtonImage(hCtl, nStrip, nImage)) {
            number(nStrip);
            number(nImage);
        }
    }
    return out;
}

std::string JoinedValues(const std::vector<std::string>& values) {
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + Quote(values[i]);
    return out + "]";
}

std::string CheckWindowExpectation(const Statement& s, ModalWindow& window) {
    const std::string& what = s.tokens[1].text;
    // Has to come before the control lookup, since token 2 is a string id here and not a control
    // name.
    if (what == "message") return CheckMessage(s, window);
    const std::string& name = s.tokens[2].text;
    if (what == "focus") return CheckFocus(name, window);
    // Hidden controls are accepted, or `expect visible` could never find a 0.
    const HWND hCtl = FindNamedControl(window, name, false);
    const std::vector<std::string> found = ObservedValues(what, hCtl, window.Describe(hCtl));
    std::vector<std::string> wanted;
    std::string wantedText;
    // Four tokens are the verb, the check, the control and the other control. Any other count
    // takes the words from token 3 on as the wanted values.
    if ((what == "rect" || what == "pixels") && s.tokens.size() == 4) {
        // The same place as another control.
        const std::string& other = s.tokens[3].text;
        const HWND hOther = FindNamedControl(window, other, false);
        wanted = ObservedValues(what, hOther, window.Describe(hOther));
        wantedText = "the " + what + " of " + other + " " + JoinedValues(wanted);
    } else {
        for (size_t i = 3; i < s.tokens.size(); ++i) wanted.push_back(s.tokens[i].text);
        wantedText = JoinedValues(wanted);
    }
    if (found == wanted) return "";
    return "expected " + what + " of " + name + " " + wantedText + ", found " + JoinedValues(found);
}

}  // namespace script
