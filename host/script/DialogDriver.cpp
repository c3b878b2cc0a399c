#include "host/script/DialogDriver.h"

#include <cstdio>
#include <map>
#include <ostream>
#include <vector>

#include "afx/Window.h"
#include "afx/WindowStyles.h"
#include "host/script/ControlChecks.h"
#include "host/script/ControlName.h"
#include "host/script/StatementCheck.h"
#include "terminal/DialogAutomation.h"

namespace script {

namespace {

using automation::AutomationError;
using automation::ControlInfo;
using automation::Key;
using automation::ModalWindow;
using automation::Modifiers;

// Numbers the check let through (ScriptRunner::Check).
int Index(const std::string& text) { return std::stoi(text); }

std::string Joined(const std::vector<std::string>& values) { return JoinedValues(values); }

// 8,13,35,8: numbers as dump shows them.
std::string Numbers(const std::vector<std::string>& values) {
    std::string out;
    for (const std::string& v : values) out += (out.empty() ? "" : ",") + v;
    return out;
}

// A list control the statement acts on: a list box or a list view, with
// index within its rows.
void RequireRow(const ModalWindow& window, const std::string& name, HWND hCtl, int index) {
    const ControlInfo info = window.Describe(hCtl);
    if (!AfxIsClass(hCtl, WC_LISTBOX) && !AfxIsClass(hCtl, WC_LISTVIEW))
        throw AutomationError("control " + name + " (" + info.className + ") is not a list box or list view, in " +
                              DescribeWindow(window));
    if (index >= info.count)
        throw AutomationError("control " + name + " has no row " + std::to_string(index) + " (it has " +
                              std::to_string(info.count) + ") in " + DescribeWindow(window));
}

void RequireItem(const ModalWindow& window, const std::string& name, HWND hCtl, int index) {
    const ControlInfo info = window.Describe(hCtl);
    if (!AfxIsClass(hCtl, WC_COMBOBOX))
        throw AutomationError("control " + name + " (" + info.className + ") is not a drop-down list, in " +
                              DescribeWindow(window));
    if (index >= info.count)
        throw AutomationError("control " + name + " has no item " + std::to_string(index) + " (it has " +
                              std::to_string(info.count) + ") in " + DescribeWindow(window));
}

void DumpControls(HWND parent, ModalWindow& window, std::ostream& out, int depth) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const ControlInfo info = window.Describe(child);
        out << std::string(static_cast<size_t>(depth) * 2, ' ') << info.id << " " << info.className
            << " text=" << Quote(info.text) << " enabled=" << info.enabled << " visible=" << info.visible;
        if (info.focused) out << " focus";
        if (info.checked) out << " checked=" << info.checked;
        if (info.count) out << " count=" << info.count << " sel=" << Joined(ObservedValues("sel", child, info));
        if (info.hasDialogUnits) out << " rect=" << Numbers(ObservedValues("rect", child, info));
        out << " pixels=" << Numbers(ObservedValues("pixels", child, info));
        if (info.hasToolTip) out << " tooltip=" << Quote(info.toolTip);
        if (const auto image = ObservedValues("image", child, info); !image.empty()) out << " image=" << Numbers(image);
        out << "\n";
        DumpControls(child, window, out, depth + 1);
    }
}

// A control an action works on. The automation's actions take an id and
// find the control among the children of the window they act in, so a
// control found by its path is acted on from its parent, where its id must
// name it alone.
struct Target {
    HWND hwnd;
    ModalWindow within;
    int id;
};

Target ActionTarget(const ModalWindow& window, const std::string& name) {
    const HWND hCtl = FindNamedControl(window, name, true);
    const ModalWindow within(GetParent(hCtl));
    const int id = GetDlgCtrlID(hCtl);
    if (within.ControlHandle(id) != hCtl)
        throw AutomationError("control " + name + " cannot be told apart from another window with its id in " +
                              DescribeWindow(window));
    return {hCtl, within, id};
}

std::string WindowKind(const ModalWindow& window) {
    if (window.IsMessageBox()) return "message";
    if (terminal::IsSymbolSearchDialog(window)) return "search";
    if (terminal::IsDatePicker(window)) return "date";
    if (const UINT page = window.ActivePageTemplateId()) return std::to_string(page);
    return std::to_string(window.TemplateId());
}

std::string Answer(const Statement& s, ModalWindow& window) {
    if (!window.IsMessageBox()) return "'answer' needs a message box, but " + DescribeWindow(window) + " is open";
    if (s.tokens.size() > 2) {
        const Token& expect = s.tokens[2];
        long long id = 0;
        const bool byId = !expect.quoted && ParseIntegerIn(expect.text, 0, kMaxResourceId, id);
        const bool matches = byId ? window.MessageStringId() == static_cast<UINT>(id)
                                  : window.MessageText().find(expect.text) != std::string::npos;
        if (!matches)
            return "expected a message box " + (byId ? "of string " + expect.text : "containing " + Quote(expect.text)) +
                   ", found " + DescribeWindow(window) +
                   (window.MessageStringId() ? " (string " + std::to_string(window.MessageStringId()) + ")" : "");
    }
    static const std::map<std::string, int> buttons = {{"OK", IDOK}, {"Yes", IDYES}, {"No", IDNO}, {"Cancel", IDCANCEL}};
    const std::string& button = s.tokens[1].text;
    if (!window.Answer(buttons.at(button))) return "the message box has no " + button + " button";
    return "";
}

}  // namespace

std::string DescribeWindow(const ModalWindow& window) {
    if (window.IsMessageBox()) return "message box " + Quote(window.MessageText());
    if (terminal::IsSymbolSearchDialog(window)) return "the symbol search dialog";
    if (terminal::IsDatePicker(window)) return "the date picker";
    if (const UINT page = window.ActivePageTemplateId())
        return "wizard page " + std::to_string(page) + " " + Quote(window.ActivePageTitle());
    return "dialog " + std::to_string(window.TemplateId()) + " " + Quote(window.Caption());
}

HWND FindNamedControl(const ModalWindow& window, const std::string& name, bool bMustBeVisible) {
    std::vector<int> path;
    std::string error;
    if (!ParseControlName(name, path, error)) throw AutomationError(error);
    try {
        return window.FindControlByPath(path, bMustBeVisible);
    } catch (const AutomationError& e) {
        throw AutomationError(std::string(e.what()) + " in " + DescribeWindow(window));
    }
}

bool FitsMessageBox(const Statement& s) {
    const std::string& verb = s.Verb();
    return verb == "answer" || verb == "dialog" || verb == "dump" || verb == "snap" ||
           (verb == "expect" && s.tokens.size() > 1 && s.tokens[1].text == "message");
}

std::string RunUserStatement(const Statement& s, ModalWindow& window, std::ostream& out, const SnapFunction& snap,
                             const std::string& scriptFolder) {
    const std::string& verb = s.Verb();
    auto arg = [&](size_t i) -> const std::string& { return s.tokens.at(i).text; };
    // The control an action works on: there, unambiguous and visible. A
    // disabled one takes the action and does nothing, as for a person.
    auto target = [&](size_t i) { return ActionTarget(window, arg(i)); };
    if (verb == "dialog") {
        const std::string found = WindowKind(window);
        return found == arg(1) ? "" : "expected dialog " + arg(1) + ", found " + DescribeWindow(window);
    }
    if (verb == "answer") return Answer(s, window);
    if (verb == "click") {
        Target t = target(1);
        t.within.Click(t.id);
        return "";
    }
    if (verb == "type") {
        Target t = target(1);
        t.within.Type(t.id, arg(2));
        return "";
    }
    if (verb == "key") {
        Key key;
        Modifiers mods;
        ParseKeyName(arg(1), key, mods);
        // The key goes to wherever the focus is then, in the whole window.
        if (s.tokens.size() > 2) {
            Target t = target(2);
            if (!t.within.Focus(t.id)) return "";
        }
        window.PressKey(key, mods);
        return "";
    }
    if (verb == "focus") {
        Target t = target(1);
        t.within.Focus(t.id);
        return "";
    }
    if (verb == "select" || verb == "dblclick") {
        Target t = target(1);
        const int row = Index(arg(2));
        RequireRow(window, arg(1), t.hwnd, row);
        Modifiers mods;
        if (s.tokens.size() > 3) (arg(3) == "ctrl" ? mods.ctrl : mods.shift) = true;
        if (verb == "select") {
            t.within.SelectRow(t.id, row, mods);
        } else {
            t.within.DoubleClickRow(t.id, row);
        }
        return "";
    }
    if (verb == "choose") {
        Target t = target(1);
        const int index = Index(arg(2));
        RequireItem(window, arg(1), t.hwnd, index);
        t.within.Choose(t.id, index);
        return "";
    }
    if (verb == "scroll") {
        Target t = target(1);
        RequireRow(window, arg(1), t.hwnd, 0);
        t.within.Scroll(t.id, window.Describe(t.hwnd).topIndex + 1);
        return "";
    }
    if (verb == "dump") {
        out << "# " << DescribeWindow(window) << "\n";
        DumpControls(window.Handle(), window, out, 1);
        return "";
    }
    if (verb == "snap") {
        if (!snap) return "'snap' needs real windows: run with --gui";
        std::string path = arg(1);
        if (!path.empty() && path[0] != '/' && !scriptFolder.empty()) path = scriptFolder + "/" + path;
        return snap(window.Handle(), path);
    }
    if (verb == "pick") {
        if (!terminal::IsSymbolSearchDialog(window))
            return "'pick' needs the symbol search dialog, but " + DescribeWindow(window) + " is open";
        if (arg(1) == "cancel") return terminal::CancelSearch(window) ? "" : "the search dialog did not close";
        return terminal::ChooseSearchRow(window, Index(arg(1))) ? "" : "the search dialog did not close with row " + arg(1);
    }
    if (verb == "date") {
        if (!terminal::IsDatePicker(window))
            return "'date' needs the date picker, but " + DescribeWindow(window) + " is open";
        if (arg(1) == "cancel") return terminal::CancelDatePicker(window) ? "" : "the date picker did not close";
        int year = 0, month = 0, day = 0;
        std::sscanf(arg(1).c_str(), "%d/%d/%d", &year, &month, &day);
        return terminal::PickDate(window, year, month, day) ? "" : "the date picker did not close with " + arg(1);
    }
    if (verb == "expect") {
        if (!IsWindowExpectation(arg(1)))
            return "'expect " + arg(1) + "' checks what a host statement gave, but " + DescribeWindow(window) + " is open";
        return CheckWindowExpectation(s, window);
    }
    return "'" + verb + "' is not a user statement";
}

}  // namespace script
