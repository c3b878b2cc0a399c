/*
 * Does the window side of a script: it names the open window, finds the controls a statement
 * addresses, answers message boxes, prints the control tree and runs a statement through its
 * verb's function. Failures travel in two ways. The helpers that find or test a control throw
 * AutomationError, while AnswerMessageBox and RunUserStatement return a text that is empty on
 * success, so a caller has to handle both.
 */
#include "host/script/DialogDriver.h"

#include <map>
#include <ostream>
#include <vector>

#include "afx/Window.h"
#include "afx/WindowStyles.h"
#include "host/script/ControlChecks.h"
#include "host/script/ControlName.h"
#include "terminal/DialogAutomation.h"

namespace script {

namespace {

using automation::AutomationError;
using automation::ControlInfo;
using automation::ModalWindow;

// 8,13,35,8: numbers as dump shows them.
std::string Numbers(const std::vector<std::string>& values) {
    std::string out;
    for (const std::string& v : values) out += (out.empty() ? "" : ",") + v;
    return out;
}

// Walks the children depth first, indenting two spaces per level. Selection, places and image come
// from ObservedValues, so a dump shows the same values that `expect` compares.
void DumpControls(HWND parent, ModalWindow& window, std::ostream& out, int depth) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const ControlInfo info = window.Describe(child);
        out << std::string(static_cast<size_t>(depth) * 2, ' ') << info.id << " " << info.className
            << " text=" << Quote(info.text) << " enabled=" << info.enabled << " visible=" << info.visible;
        if (info.focused) out << " focus";
        if (info.checked) out << " checked=" << info.checked;
        if (info.count) out << " count=" << info.count << " sel=" << JoinedValues(ObservedValues("sel", child, info));
        // The test is needed because ObservedValues throws for `rect` when there are no dialog
        // units, which would end the dump halfway.
        if (info.hasDialogUnits) out << " rect=" << Numbers(ObservedValues("rect", child, info));
        out << " pixels=" << Numbers(ObservedValues("pixels", child, info));
        if (info.hasToolTip) out << " tooltip=" << Quote(info.toolTip);
        if (const auto image = ObservedValues("image", child, info); !image.empty()) out << " image=" << Numbers(image);
        out << "\n";
        DumpControls(child, window, out, depth + 1);
    }
}

}  // namespace

// The kinds are tried from the most special to the plain dialog. A page template id of 0 means no
// wizard page is showing, and the window's own template id is used.
std::string DescribeWindow(const ModalWindow& window) {
    if (window.IsMessageBox()) return "message box " + Quote(window.MessageText());
    if (terminal::IsSymbolSearchDialog(window)) return "the symbol search dialog";
    if (terminal::IsDatePicker(window)) return "the date picker";
    if (const UINT page = window.ActivePageTemplateId())
        return "wizard page " + std::to_string(page) + " " + Quote(window.ActivePageTitle());
    return "dialog " + std::to_string(window.TemplateId()) + " " + Quote(window.Caption());
}

// Tests in the same order as DescribeWindow; keep the two alike, or a failed `dialog` check would
// name another kind than the one it compared.
std::string WindowKind(const ModalWindow& window) {
    if (window.IsMessageBox()) return "message";
    if (terminal::IsSymbolSearchDialog(window)) return "search";
    if (terminal::IsDatePicker(window)) return "date";
    if (const UINT page = window.ActivePageTemplateId()) return std::to_string(page);
    return std::to_string(window.TemplateId());
}

HWND FindNamedControl(const ModalWindow& window, const std::string& name, bool bMustBeVisible) {
    std::vector<int> path;
    std::string error;
    // A malformed name is thrown as the same exception type as a missing control, so callers
    // handle one kind of failure.
    if (!ParseControlName(name, path, error)) throw AutomationError(error);
    try {
        return window.FindControlByPath(path, bMustBeVisible);
    } catch (const AutomationError& e) {
        // The window is added here because the caught message comes from the search alone; the
        // script's reader also needs to know what was open.
        throw AutomationError(std::string(e.what()) + " in " + DescribeWindow(window));
    }
}

ActionTarget FindActionTarget(const ModalWindow& window, const std::string& name) {
    // There, unambiguous and visible. A disabled one takes the action and
    // does nothing, as for a person.
    const HWND hCtl = FindNamedControl(window, name, true);
    // For the path 781/745 the action runs inside window 781 with id 745. Looking that id up again
    // must lead back to the same window, or the action would reach a different control.
    const ModalWindow within(GetParent(hCtl));
    const int id = GetDlgCtrlID(hCtl);
    if (within.ControlHandle(id) != hCtl)
        throw AutomationError("control " + name + " cannot be told apart from another window with its id in " +
                              DescribeWindow(window));
    return {hCtl, within, id};
}

// The class is tested before the count, because only for a list does the count mean rows. With 3
// rows, indexes 0 to 2 pass. Only the upper bound is tested, so index must not be negative.
void RequireRow(const ModalWindow& window, const std::string& name, HWND hCtl, int index) {
    const ControlInfo info = window.Describe(hCtl);
    if (!AfxIsClass(hCtl, WC_LISTBOX) && !AfxIsClass(hCtl, WC_LISTVIEW))
        throw AutomationError("control " + name + " (" + info.className + ") is not a list box or list view, in " +
                              DescribeWindow(window));
    if (index >= info.count)
        throw AutomationError("control " + name + " has no row " + std::to_string(index) + " (it has " +
                              std::to_string(info.count) + ") in " + DescribeWindow(window));
}

// Works as RequireRow does, but for combo boxes and their items.
void RequireItem(const ModalWindow& window, const std::string& name, HWND hCtl, int index) {
    const ControlInfo info = window.Describe(hCtl);
    if (!AfxIsClass(hCtl, WC_COMBOBOX))
        throw AutomationError("control " + name + " (" + info.className + ") is not a drop-down list, in " +
                              DescribeWindow(window));
    if (index >= info.count)
        throw AutomationError("control " + name + " has no item " + std::to_string(index) + " (it has " +
                              std::to_string(info.count) + ") in " + DescribeWindow(window));
}

std::string AnswerMessageBox(const Statement& s, ModalWindow& window) {
    if (!window.IsMessageBox()) return "'answer' needs a message box, but " + DescribeWindow(window) + " is open";
    if (s.tokens.size() > 2) {
        const Token& expect = s.tokens[2];
        long long id = 0;
        // An unquoted number from 0 to 65535 is a string id; anything else, a quoted "105"
        // included, is text that the message only has to contain.
        const bool byId = !expect.quoted && ParseIntegerIn(expect.text, 0, kMaxResourceId, id);
        const bool matches = byId ? window.MessageStringId() == static_cast<UINT>(id)
                                  : window.MessageText().find(expect.text) != std::string::npos;
        // The check comes before the button is pressed, so an unexpected box stays open and can
        // still be described.
        if (!matches)
            return "expected a message box " + (byId ? "of string " + expect.text : "containing " + Quote(expect.text)) +
                   ", found " + DescribeWindow(window) +
                   (window.MessageStringId() ? " (string " + std::to_string(window.MessageStringId()) + ")" : "");
    }
    static const std::map<std::string, int> buttons = {{"OK", IDOK}, {"Yes", IDYES}, {"No", IDNO}, {"Cancel", IDCANCEL}};
    const std::string& button = s.tokens[1].text;
    // at() throws std::out_of_range for a word outside the table, so the button word must have
    // been checked before this runs.
    if (!window.Answer(buttons.at(button))) return "the message box has no " + button + " button";
    return "";
}

void DumpWindow(ModalWindow& window, std::ostream& out) {
    out << "# " << DescribeWindow(window) << "\n";
    DumpControls(window.Handle(), window, out, 1);
}

// For an expectation the word after the verb decides, and only `message` fits. Other verbs carry
// their own flag, and an unknown verb does not fit.
bool FitsMessageBox(const Statement& s) {
    const Verb* verb = FindVerb(s.Verb());
    if (verb && verb->kind == VerbKind::Expect) return s.tokens.size() > 1 && s.tokens[1].text == "message";
    return verb && verb->fitsMessageBox;
}

std::string RunUserStatement(const Statement& s, ModalWindow& window, std::ostream& out, const SnapFunction& snap,
                             const std::string& scriptFolder) {
    const Verb* verb = FindVerb(s.Verb());
    // A verb that is unknown or has no user function is returned as an error text, not thrown.
    if (!verb || !verb->runUser) return "'" + s.Verb() + "' is not a user statement";
    UserCall call{s, window, out, snap, scriptFolder};
    return verb->runUser(call);
}

}  // namespace script
