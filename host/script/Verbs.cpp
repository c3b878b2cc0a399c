/*
 * Holds the table of script statements and the functions behind its rows. FindVerb gives the
 * checker and the runner the same row: its check runs over the whole script first, and its run
 * function later converts the arguments again, counting on that check. Host functions call one
 * export and leave what it gave in the call's outputs, from which the runner prints and answers
 * expectations. User functions act on the open window and return a problem text, empty on success.
 */
#include "host/script/Verbs.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "afx/UserInput.h"
#include "host/script/ArgumentCheck.h"
#include "host/script/ControlChecks.h"
#include "host/script/ControlName.h"
#include "host/script/DialogDriver.h"
#include "host/script/StatementCheck.h"
#include "terminal/DialogAutomation.h"

namespace script {

namespace {

using automation::Key;
using automation::Modifiers;

// --- host statements -------------------------------------------------------

Value TextList(const CStringArray& a) {
    std::vector<Value> items;
    for (const CString& s : a) items.push_back(Value::Text(s.ToStdString()));
    return Value::List(std::move(items));
}

// The ids widen to 64 bits, so 4294967295 is written as such and not as -1.
Value IdList(const CUIntArray& a) {
    std::vector<Value> items;
    for (UINT id : a) items.push_back(Value::Integer(id));
    return Value::List(std::move(items));
}

// Token 0 is the verb, so the ids start at 1. strtoull covers the full 32-bit range, where stoi
// would throw above 2147483647; the cast loses nothing because CheckFieldIds has already limited
// the values.
CUIntArray IdsOf(const Statement& s) {
    CUIntArray ids;
    for (size_t i = 1; i < s.tokens.size(); ++i) ids.Add(static_cast<UINT>(std::strtoull(s.tokens[i].text.c_str(), nullptr, 10)));
    return ids;
}

// The first bad id ends the check, so a statement gets one message however many ids are wrong. No
// ids at all is accepted and reaches the export as an empty array.
void CheckFieldIds(ArgumentCheck& c) {
    for (size_t i = 1; i <= c.Args(); ++i)
        if (!IsIn(c.Arg(i), 0, 0xFFFFFFFFLL)) {
            c.Report("'" + c.Verb() + "' takes field ids (unsigned integers)");
            return;
        }
}

// The server counts as started whatever result init gives, so a run that fails afterwards still
// calls fini.
int Init(HostCall& h) {
    const int result = h.exports.init(CString(h.initFolder.c_str()));
    h.serverStarted = true;
    return result;
}

// The result is a fixed 1, not something read from the export, so expect result 1 holds after
// every fini.
int Fini(HostCall& h) {
    h.exports.fini();
    h.serverStarted = false;
    return 1;
}

// The outputs are filled in whatever the result is. The zero and empty starting values matter for
// that: an export that leaves them alone gives symbols=[] and formula=0, not stray memory.
int GetQuote(HostCall& h) {
    CStringArray symbols;
    CUIntArray fields;
    int formula = 0, server = 0;
    const int result = h.exports.getQuoteWizardData(&symbols, &fields, &formula, &server);
    h.outputs = {{"symbols", TextList(symbols)},
                 {"fields", IdList(fields)},
                 {"formula", Value::Integer(formula)},
                 {"server", Value::Integer(server)}};
    return result;
}

int GetQuote2(HostCall& h) {
    CStringArray symbols;
    CUIntArray fields;
    const int result = h.exports.getQuoteWizardData2(&symbols, &fields);
    h.outputs = {{"symbols", TextList(symbols)}, {"fields", IdList(fields)}};
    return result;
}

int GetHistory(HostCall& h) {
    CStringArray symbols;
    CUIntArray fields;
    FrequencyType frequency = FreqTick;
    long start = 0, end = 0;
    int length = 0;
    const int result = h.exports.getHistDataWizardData(&symbols, frequency, start, end, length, &fields);
    // This order is the one the transcript prints, and it differs from the parameter order: length
    // comes before start and end. Moving an entry changes the transcript line.
    h.outputs = {{"symbols", TextList(symbols)},     {"fields", IdList(fields)},       {"frequency", Value::Integer(frequency)},
                 {"length", Value::Integer(length)}, {"start", Value::Integer(start)}, {"end", Value::Integer(end)}};
    return result;
}

// The symbol is a single text here, so it prints as symbol="A" and an expectation gives one value,
// where getquote and gethistory give a list.
int GetHist(HostCall& h) {
    CString symbol;
    FrequencyType frequency = FreqTick;
    int length = 0;
    CUIntArray fields;
    const int result = h.exports.getHistData(symbol, frequency, length, &fields);
    h.outputs = {{"symbol", Value::Text(symbol.ToStdString())},
                 {"frequency", Value::Integer(frequency)},
                 {"length", Value::Integer(length)},
                 {"fields", IdList(fields)}};
    return result;
}

int GetK(HostCall& h) {
    CString symbol;
    FrequencyType frequency = FreqTick;
    int length = 0;
    const int result = h.exports.getKData(symbol, frequency, length);
    h.outputs = {{"symbol", Value::Text(symbol.ToStdString())},
                 {"frequency", Value::Integer(frequency)},
                 {"length", Value::Integer(length)}};
    return result;
}

int HistNames(HostCall& h) {
    const CUIntArray ids = IdsOf(h.statement);
    CStringArray codes, names;
    const int result = h.exports.getHistFieldName(&ids, &codes, &names);
    h.outputs = {{"codes", TextList(codes)}, {"names", TextList(names)}};
    return result;
}

int Titles(HostCall& h) {
    const CUIntArray ids = IdsOf(h.statement);
    CStringArray names;
    const int result = h.exports.getTitleName(&ids, &names);
    h.outputs = {{"names", TextList(names)}};
    return result;
}

// The table has no check for these codes, so any token is passed on as written.
int Display(HostCall& h) {
    CStringArray codes, texts;
    for (size_t i = 1; i < h.statement.tokens.size(); ++i) codes.Add(CString(h.statement.tokens[i].text.c_str()));
    const int result = h.exports.getSymbolDisplayText(&codes, &texts);
    h.outputs = {{"texts", TextList(texts)}};
    return result;
}

// --- user statements -------------------------------------------------------

// Numbers the check let through.
int Number(const std::string& text) { return std::stoi(text); }

// Index 0 is the verb and 1 the first operand. A missing operand makes at() throw, which
// DriveWindow reports as a failure of the statement.
const std::string& Arg(const UserCall& u, size_t i) { return u.statement.tokens.at(i).text; }
// Looks the control up anew for each statement, in the window open at that moment. Actions then go
// through the target's within and id, while row checks and Describe take the whole window and the
// target's hwnd.
ActionTarget Target(const UserCall& u, size_t i) { return FindActionTarget(u.window, Arg(u, i)); }

void CheckControl(ArgumentCheck& c) { c.Control(1); }

void CheckDialog(ArgumentCheck& c) {
    if (c.Arg(1) != "message" && c.Arg(1) != "search" && c.Arg(1) != "date" && !IsIn(c.Arg(1), 0, kMaxResourceId))
        c.Report("'dialog' takes a template id (0 to 65535), message, search or date, not '" + c.Arg(1) + "'");
}

// The decoding is only a trial whose characters are dropped, so that text which cannot be typed is
// reported before the script starts. A bad control name is reported in addition.
void CheckType(ArgumentCheck& c) {
    std::vector<UINT> chars;
    std::string error;
    if (!automation::input::DecodeTypedText(c.Arg(2), chars, error)) c.Report("'type' cannot type its text: " + error);
    c.Control(1);
}

void CheckKey(ArgumentCheck& c) {
    Key key;
    Modifiers mods;
    if (!ParseKeyName(c.Arg(1), key, mods)) c.Report("unknown key '" + c.Arg(1) + "'");
    if (c.Args() > 1) c.Control(2);
}

// Shared by select, dblclick and choose. The index is looked at only when the control is accepted.
// The modifier message can name select outright, because the other two verbs take at most two
// arguments and never reach a third.
void CheckRow(ArgumentCheck& c) {
    if (c.Control(1)) c.Index(2, c.Verb() == "choose" ? "an item index" : "a row index");
    if (c.Args() > 2 && c.Arg(3) != "ctrl" && c.Arg(3) != "shift") c.Report("'select' takes ctrl or shift as its modifier");
}

void CheckAnswer(ArgumentCheck& c) {
    if (c.Arg(1) != "OK" && c.Arg(1) != "Yes" && c.Arg(1) != "No" && c.Arg(1) != "Cancel")
        c.Report("'answer' takes OK, Yes, No or Cancel, not '" + c.Arg(1) + "'");
    // An unquoted number stands for a string id: answer OK 70000 is reported as out of range,
    // while answer OK "70000" looks for that text.
    if (c.Args() > 1 && LooksNumeric(c.ArgToken(2)) && !IsIn(c.Arg(2), 0, kMaxResourceId))
        c.Report("'" + c.Arg(2) + "' is not a string id (0 to 65535); quote it to look for a text");
}

void CheckPick(ArgumentCheck& c) {
    if (c.Arg(1) != "cancel") c.Index(1, "a row index or cancel");
}

void CheckDate(ArgumentCheck& c) {
    if (c.Arg(1) != "cancel" && !IsCalendarDate(c.Arg(1)))
        c.Report("'date' takes YYYY/MM/DD (a real day of the years 1 to 9999) or cancel, not '" + c.Arg(1) + "'");
}

// The comparison is between texts, so the operand must be spelled exactly as WindowKind gives it.
std::string RunDialog(UserCall& u) {
    const std::string found = WindowKind(u.window);
    return found == Arg(u, 1) ? "" : "expected dialog " + Arg(u, 1) + ", found " + DescribeWindow(u.window);
}

// What Click did is not examined; a script that cares follows it with an expect on the window.
std::string RunClick(UserCall& u) {
    ActionTarget t = Target(u, 1);
    t.within.Click(t.id);
    return "";
}

std::string RunType(UserCall& u) {
    ActionTarget t = Target(u, 1);
    t.within.Type(t.id, Arg(u, 2));
    return "";
}

std::string RunKey(UserCall& u) {
    Key key;
    Modifiers mods;
    ParseKeyName(Arg(u, 1), key, mods);
    // The key goes to wherever the focus is then, in the whole window.
    if (u.statement.tokens.size() > 2) {
        ActionTarget t = Target(u, 2);
        // When Focus returns false the key is not sent at all, and the statement still passes.
        if (!t.within.Focus(t.id)) return "";
    }
    u.window.PressKey(key, mods);
    return "";
}

std::string RunFocus(UserCall& u) {
    ActionTarget t = Target(u, 1);
    t.within.Focus(t.id);
    return "";
}

std::string RunSelect(UserCall& u) {
    ActionTarget t = Target(u, 1);
    const int row = Number(Arg(u, 2));
    // This comes before the click so that a bad row is never acted on. Its return value is not
    // used, so a refusal reaches the runner as an exception, which DriveWindow turns into a
    // failure.
    RequireRow(u.window, Arg(u, 1), t.hwnd, row);
    Modifiers mods;
    // The conditional picks the field itself, so exactly one flag is set: select CTRL 2 ctrl sets
    // ctrl. Any other word counts as shift, which is sound only because CheckRow admits just those
    // two.
    if (u.statement.tokens.size() > 3) (Arg(u, 3) == "ctrl" ? mods.ctrl : mods.shift) = true;
    t.within.SelectRow(t.id, row, mods);
    return "";
}

std::string RunDoubleClick(UserCall& u) {
    ActionTarget t = Target(u, 1);
    const int row = Number(Arg(u, 2));
    RequireRow(u.window, Arg(u, 1), t.hwnd, row);
    t.within.DoubleClickRow(t.id, row);
    return "";
}

std::string RunChoose(UserCall& u) {
    ActionTarget t = Target(u, 1);
    const int index = Number(Arg(u, 2));
    RequireItem(u.window, Arg(u, 1), t.hwnd, index);
    t.within.Choose(t.id, index);
    return "";
}

// Asking for row 0 demands a list with at least one row. The new position is counted from the
// current top: with topIndex 4, the list is told to scroll to 5.
std::string RunScroll(UserCall& u) {
    ActionTarget t = Target(u, 1);
    RequireRow(u.window, Arg(u, 1), t.hwnd, 0);
    t.within.Scroll(t.id, u.window.Describe(t.hwnd).topIndex + 1);
    return "";
}

std::string RunAnswer(UserCall& u) { return AnswerMessageBox(u.statement, u.window); }

// Which window is open is known only while running, so this test cannot be part of CheckPick. A
// false from either call means the dialog stayed open, and that fails the statement.
std::string RunPick(UserCall& u) {
    if (!terminal::IsSymbolSearchDialog(u.window))
        return "'pick' needs the symbol search dialog, but " + DescribeWindow(u.window) + " is open";
    if (Arg(u, 1) == "cancel") return terminal::CancelSearch(u.window) ? "" : "the search dialog did not close";
    return terminal::ChooseSearchRow(u.window, Number(Arg(u, 1))) ? "" : "the search dialog did not close with row " + Arg(u, 1);
}

std::string RunDate(UserCall& u) {
    if (!terminal::IsDatePicker(u.window)) return "'date' needs the date picker, but " + DescribeWindow(u.window) + " is open";
    if (Arg(u, 1) == "cancel") return terminal::CancelDatePicker(u.window) ? "" : "the date picker did not close";
    int year = 0, month = 0, day = 0;
    // The count of converted fields is not needed, since CheckDate admitted only real dates. %d
    // reads decimal even after a leading zero, so 2024/03/08 gives 2024, 3 and 8.
    std::sscanf(Arg(u, 1).c_str(), "%d/%d/%d", &year, &month, &day);
    return terminal::PickDate(u.window, year, month, day) ? "" : "the date picker did not close with " + Arg(u, 1);
}

std::string RunDump(UserCall& u) {
    DumpWindow(u.window, u.out);
    return "";
}

// An empty snap function means the run has no real windows. The path follows the same rule as the
// runner's ResolvePath, repeated here because the runner hands over the folder and not a resolved
// path; a change to one belongs in both.
std::string RunSnap(UserCall& u) {
    if (!u.snap) return "'snap' needs real windows: run with --gui";
    std::string path = Arg(u, 1);
    if (!path.empty() && path[0] != '/' && !u.scriptFolder.empty()) path = u.scriptFolder + "/" + path;
    return u.snap(u.window.Handle(), path);
}

// The mirror image of the runner's RunExpectation: expect result 1 is refused while a window is
// open, just as expect focus is refused while none is.
std::string RunWindowExpectation(UserCall& u) {
    if (!IsWindowExpectation(Arg(u, 1)))
        return "'expect " + Arg(u, 1) + "' checks what a host statement gave, but " + DescribeWindow(u.window) + " is open";
    return CheckWindowExpectation(u.statement, u.window);
}

// Calls the export of a host statement that takes and gives nothing.
#define SHEETPORT_PLAIN_CALL(member) [](HostCall& h) { return h.exports.member(); }

constexpr VerbKind H = VerbKind::Host;
constexpr VerbKind U = VerbKind::User;

}  // namespace

// The table is built on the first call and never changes, so pointers to its rows stay valid. A
// row is filled by position, and its last two fields are the host function and the user function,
// with nullptr for the one that does not apply. A host row must have its function, since the
// runner calls it without a test; a null check means that the argument count is all there is to
// verify. Row order is also the order of VerbListing.
const std::vector<Verb>& Verbs() {
    // name, kind, arguments (fewest, most), operands, meaning, fits a message box, check, run
    static const std::vector<Verb> table = {
        {"init", H, 0, 1, "[FOLDER]", "InitExcelAddInServer", false, nullptr, Init, nullptr},
        {"fini", H, 0, 0, "", "FiniExcelAddInServer (result 1)", false, nullptr, Fini, nullptr},
        {"update", H, 0, 0, "", "fnUpdateSymbolList", false, nullptr, SHEETPORT_PLAIN_CALL(update), nullptr},
        {"quote", H, 0, 0, "", "CallQuoteWizard", false, nullptr, SHEETPORT_PLAIN_CALL(callQuoteWizard), nullptr},
        {"history", H, 0, 0, "", "CallHistDataWizard", false, nullptr, SHEETPORT_PLAIN_CALL(callHistDataWizard), nullptr},
        {"histhelper", H, 0, 0, "", "CallHistDataHelper", false, nullptr, SHEETPORT_PLAIN_CALL(callHistDataHelper), nullptr},
        {"khelper", H, 0, 0, "", "CallKDataHelper", false, nullptr, SHEETPORT_PLAIN_CALL(callKDataHelper), nullptr},
        {"getquote", H, 0, 0, "", "four-argument fnGetQuoteWizardData", false, nullptr, GetQuote, nullptr},
        {"getquote2", H, 0, 0, "", "two-argument fnGetQuoteWizardData", false, nullptr, GetQuote2, nullptr},
        {"gethistory", H, 0, 0, "", "fnGetHistDataWizardData", false, nullptr, GetHistory, nullptr},
        {"gethist", H, 0, 0, "", "fnGetHistData", false, nullptr, GetHist, nullptr},
        {"getk", H, 0, 0, "", "fnGetKData", false, nullptr, GetK, nullptr},
        {"histnames", H, 0, kAnyCount, "ID...", "fnGetHistFieldName", false, CheckFieldIds, HistNames, nullptr},
        {"titles", H, 0, kAnyCount, "ID...", "fnGetTitleName", false, CheckFieldIds, Titles, nullptr},
        {"display", H, 0, kAnyCount, "CODE...", "fnGetSymbolDisplayText", false, nullptr, Display, nullptr},

        {"dialog", U, 1, 1, "ID", "the open window is built from template ID (or is message, search, date)", true, CheckDialog,
         nullptr, RunDialog},
        {"click", U, 1, 1, "CTRL", "clicks button CTRL", false, CheckControl, nullptr, RunClick},
        {"type", U, 2, 2, "CTRL TEXT", "replaces the text of edit CTRL by TEXT, as typed", false, CheckType, nullptr, RunType},
        {"key", U, 1, 2, "KEY [CTRL]", "presses KEY on CTRL or where the focus is", false, CheckKey, nullptr, RunKey},
        {"focus", U, 1, 1, "CTRL", "moves the focus to CTRL as a click would", false, CheckControl, nullptr, RunFocus},
        {"select", U, 2, 3, "CTRL INDEX [ctrl|shift]", "clicks row INDEX of a list, with the modifier held", false, CheckRow,
         nullptr, RunSelect},
        {"dblclick", U, 2, 2, "CTRL INDEX", "double-clicks row INDEX of a list", false, CheckRow, nullptr, RunDoubleClick},
        {"choose", U, 2, 2, "CTRL INDEX", "picks item INDEX of a drop-down list", false, CheckRow, nullptr, RunChoose},
        {"scroll", U, 1, 1, "CTRL", "scrolls list CTRL one row down", false, CheckControl, nullptr, RunScroll},
        {"answer", U, 1, 2, "OK|Yes|No|Cancel [EXPECT]", "presses that button of the open message box", true, CheckAnswer,
         nullptr, RunAnswer},
        {"pick", U, 1, 1, "INDEX|cancel", "chooses a row of the symbol search dialog, or cancels it", false, CheckPick, nullptr,
         RunPick},
        {"date", U, 1, 1, "YYYY/MM/DD|cancel", "picks a date in the date picker, or cancels it", false, CheckDate, nullptr,
         RunDate},
        {"dump", U, 0, 0, "", "prints every control of the open window with its state", true, nullptr, nullptr, RunDump},
        {"snap", U, 1, 1, "FILE", "writes a PNG picture of the open window (needs --gui)", true, nullptr, nullptr, RunSnap},

        // Outside a window it checks the last host statement (ScriptRunner);
        // inside one, the window. Which messages boxes it fits depends on
        // WHAT (FitsMessageBox).
        {"expect", VerbKind::Expect, 0, kAnyCount, "WHAT [VALUE...]",
         "checks the last host statement's result or an output, or the open window", false, CheckExpectation, nullptr,
         RunWindowExpectation},
    };
    return table;
}

// The match is exact and case-sensitive, so Init is unknown. Null means no such verb, and callers
// test for it because the name comes straight from the script.
const Verb* FindVerb(const std::string& name) {
    for (const Verb& verb : Verbs())
        if (name == verb.name) return &verb;
    return nullptr;
}

std::string VerbListing() {
    std::string host = "Host statements (no dialog open):\n";
    std::string user = "User statements (on the open window):\n";
    std::string expect = "Expectations:\n";
    for (const Verb& verb : Verbs()) {
        std::string form = std::string(verb.name) + (*verb.operands ? " " : "") + verb.operands;
        // Pads the forms so that the meanings line up. The longest, that of answer, has 32
        // characters and still fits; a form over 33 would not be cut but would push its meaning to
        // the right.
        if (form.size() < 33) form.resize(33, ' ');
        const std::string line = "  " + form + " " + verb.meaning + "\n";
        (verb.kind == VerbKind::Host ? host : verb.kind == VerbKind::User ? user : expect) += line;
    }
    return host + "\n" + user + "\n" + expect;
}

}  // namespace script
