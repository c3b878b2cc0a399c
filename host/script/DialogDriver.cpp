#include "host/script/DialogDriver.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <ostream>
#include <vector>

#include "afx/Window.h"
#include "terminal/DialogAutomation.h"

namespace script {

namespace {

using automation::ControlInfo;
using automation::Key;
using automation::ModalWindow;
using automation::Modifiers;

bool ParseNumber(const std::string& text, long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return *end == '\0';
}

// A control named by the script: a number, or OK / Cancel.
int ControlId(const std::string& name) {
    if (name == "OK") return IDOK;
    if (name == "Cancel") return IDCANCEL;
    long id = 0;
    if (!ParseNumber(name, id)) throw automation::AutomationError("'" + name + "' is not a control id");
    return static_cast<int>(id);
}

int Index(const std::string& text) {
    long index = 0;
    if (!ParseNumber(text, index) || index < 0) throw automation::AutomationError("'" + text + "' is not a row index");
    return static_cast<int>(index);
}

bool ParseKey(const std::string& name, Key& key, Modifiers& mods) {
    static const std::map<std::string, Key> keys = {
        {"Return", Key::Return}, {"Tab", Key::Tab},   {"Escape", Key::Escape}, {"Up", Key::Up},
        {"Down", Key::Down},     {"Left", Key::Left}, {"Right", Key::Right},   {"Home", Key::Home},
        {"End", Key::End},       {"Space", Key::Space}, {"Delete", Key::Delete}, {"F4", Key::F4},
        {"PageUp", Key::PageUp}, {"PageDown", Key::PageDown}, {"Backspace", Key::Backspace}};
    std::string rest = name;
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

std::string Joined(const std::vector<std::string>& values) {
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + Quote(values[i]);
    return out + "]";
}

// The values an expectation compares, as texts.
std::vector<std::string> Observed(const std::string& what, const ControlInfo& info) {
    std::vector<std::string> out;
    auto number = [&](long long v) { out.push_back(std::to_string(v)); };
    if (what == "text") {
        out.push_back(info.text);
    } else if (what == "items") {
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
        if (!info.selection.empty()) {
            for (int i : info.selection) number(i);
        } else if (info.curSel >= 0) {
            number(info.curSel);
        }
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
    }
    return out;
}

void DumpControls(HWND parent, ModalWindow& window, std::ostream& out, int depth) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const int id = GetDlgCtrlID(child);
        out << std::string(static_cast<size_t>(depth) * 2, ' ') << id << " " << AfxGetClassName(child);
        if (window.HasControl(id) && id != 0 && id != -1 && id != 0xFFFF) {
            const ControlInfo info = window.Control(id);
            out << " text=" << Quote(info.text) << " enabled=" << info.enabled << " visible=" << info.visible;
            if (info.focused) out << " focus";
            if (info.checked) out << " checked=" << info.checked;
            if (info.count) out << " count=" << info.count << " sel=" << Joined(Observed("sel", info));
        } else {
            char text[256] = {};
            GetWindowText(child, text, sizeof text);
            out << " text=" << Quote(text);
        }
        out << "\n";
        DumpControls(child, window, out, depth + 1);
    }
}

}  // namespace

std::string DescribeWindow(const ModalWindow& window) {
    if (window.IsMessageBox()) return "message box " + Quote(window.MessageText());
    if (terminal::IsSymbolSearchDialog(window)) return "the symbol search dialog";
    if (terminal::IsDatePicker(window)) return "the date picker";
    if (const UINT page = window.ActivePageTemplateId())
        return "wizard page " + std::to_string(page) + " " + Quote(window.Caption());
    return "dialog " + std::to_string(window.TemplateId()) + " " + Quote(window.Caption());
}

bool FitsMessageBox(const Statement& s) {
    const std::string& verb = s.Verb();
    return verb == "answer" || verb == "dialog" || verb == "dump" || verb == "snap";
}

std::string RunUserStatement(const Statement& s, ModalWindow& window, std::ostream& out, const SnapFunction& snap,
                             const std::string& scriptFolder) {
    const std::string& verb = s.Verb();
    auto arg = [&](size_t i) -> const std::string& { return s.tokens.at(i).text; };
    if (verb == "dialog") {
        const std::string& wanted = arg(1);
        std::string found;
        if (window.IsMessageBox()) {
            found = "message";
        } else if (terminal::IsSymbolSearchDialog(window)) {
            found = "search";
        } else if (terminal::IsDatePicker(window)) {
            found = "date";
        } else if (const UINT page = window.ActivePageTemplateId()) {
            found = std::to_string(page);
        } else {
            found = std::to_string(window.TemplateId());
        }
        return found == wanted ? "" : "expected dialog " + wanted + ", found " + DescribeWindow(window);
    }
    if (verb == "answer") {
        if (!window.IsMessageBox()) return "'answer' needs a message box, but " + DescribeWindow(window) + " is open";
        if (s.tokens.size() > 2) {
            const Token& expect = s.tokens[2];
            long id = 0;
            const bool byId = !expect.quoted && ParseNumber(expect.text, id);
            const bool matches = byId ? window.MessageStringId() == static_cast<UINT>(id)
                                      : window.MessageText().find(expect.text) != std::string::npos;
            if (!matches)
                return "expected a message box " + (byId ? "of string " + expect.text : "containing " + Quote(expect.text)) +
                       ", found " + DescribeWindow(window) +
                       (window.MessageStringId() ? " (string " + std::to_string(window.MessageStringId()) + ")" : "");
        }
        static const std::map<std::string, int> buttons = {{"OK", IDOK}, {"Yes", IDYES}, {"No", IDNO}, {"Cancel", IDCANCEL}};
        auto it = buttons.find(arg(1));
        if (it == buttons.end()) return "'answer' takes OK, Yes, No or Cancel";
        if (!window.Answer(it->second)) return "the message box has no " + arg(1) + " button";
        return "";
    }
    if (verb == "click") {
        const std::string& name = arg(1);
        const bool sheet = window.ActivePageTemplateId() != 0;
        // A click on a disabled or hidden button does nothing, as for a person.
        if (name == "Back") {
            window.Back();
        } else if (name == "Next") {
            window.Next();
        } else if (name == "Finish") {
            window.Finish();
        } else if (name == "Cancel" && sheet) {
            window.Cancel();
        } else {
            window.Click(ControlId(name));
        }
        return "";
    }
    if (verb == "type") {
        window.Type(ControlId(arg(1)), arg(2));
        return "";
    }
    if (verb == "key") {
        Key key;
        Modifiers mods;
        if (!ParseKey(arg(1), key, mods)) return "unknown key '" + arg(1) + "'";
        if (s.tokens.size() > 2) {
            window.PressKeyOn(ControlId(arg(2)), key, mods);
        } else {
            window.PressKey(key, mods);
        }
        return "";
    }
    if (verb == "focus") {
        window.Focus(ControlId(arg(1)));
        return "";
    }
    if (verb == "select") {
        Modifiers mods;
        if (s.tokens.size() > 3) {
            if (arg(3) == "ctrl") {
                mods.ctrl = true;
            } else if (arg(3) == "shift") {
                mods.shift = true;
            } else {
                return "'select' takes ctrl or shift as its modifier";
            }
        }
        window.SelectRow(ControlId(arg(1)), Index(arg(2)), mods);
        return "";
    }
    if (verb == "dblclick") {
        window.DoubleClickRow(ControlId(arg(1)), Index(arg(2)));
        return "";
    }
    if (verb == "choose") {
        window.Choose(ControlId(arg(1)), Index(arg(2)));
        return "";
    }
    if (verb == "scroll") {
        const int id = ControlId(arg(1));
        window.Scroll(id, window.Control(id).topIndex + 1);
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
        char extra = 0;
        if (std::sscanf(arg(1).c_str(), "%d/%d/%d%c", &year, &month, &day, &extra) != 3)
            return "'date' takes YYYY/MM/DD or cancel";
        return terminal::PickDate(window, year, month, day) ? "" : "the date picker did not close with " + arg(1);
    }
    if (verb == "expect") {
        const std::string& what = arg(1);
        if (what == "focus") {
            const int wanted = ControlId(arg(2));
            const int found = window.FocusId();
            return found == wanted ? "" : "expected focus " + arg(2) + ", found " + std::to_string(found);
        }
        const ControlInfo info = window.Control(ControlId(arg(2)));
        std::vector<std::string> wanted;
        for (size_t i = 3; i < s.tokens.size(); ++i) wanted.push_back(arg(i));
        const std::vector<std::string> found = Observed(what, info);
        if (found != wanted)
            return "expected " + what + " of " + arg(2) + " " + Joined(wanted) + ", found " + Joined(found);
        return "";
    }
    return "'" + verb + "' is not a user statement";
}

}  // namespace script
