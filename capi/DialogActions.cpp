// Actions and reads on an open dialog. Each action is the script statement
// of the same name, checked and run by the script language's own dialog
// driver, so that C callers, Python and scripts act on dialogs one way.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "capi/ApiError.h"
#include "capi/DialogHandle.h"
#include "capi/Input.h"
#include "capi/Results.h"
#include "host/script/ControlChecks.h"
#include "host/script/DialogDriver.h"
#include "host/script/StatementCheck.h"
#include "terminal/DialogAutomation.h"

using capi::ApiError;
using capi::Guarded;

namespace {

// Upper limit that ControlArg hands to RequireText for a control name.
constexpr size_t kMaxControlName = 256;

std::string ControlArg(const char* control) { return std::string(capi::RequireText(control, "control", kMaxControlName)); }

// The flag separates the two token kinds: words are statement names, controls, rows and modifiers,
// while Text is used just for the string that sheetport_dialog_type enters.
script::Token Word(std::string text) { return {std::move(text), false}; }
script::Token Text(std::string text) { return {std::move(text), true}; }

// Checks the statement as a script's would be, then runs it on the dialog.
int RunStatement(sheetport_dialog& dialog, std::vector<script::Token> tokens) {
    // The statement stands alone, so it is numbered 1 and checked as a list of one.
    script::Statement statement{1, std::move(tokens)};
    const std::vector<script::SyntaxError> errors = script::CheckStatements({statement});
    // Thrown outside the try below, so a malformed statement keeps its ARGUMENT code instead of
    // being recoded as ACTION. Just the first error is reported.
    if (!errors.empty()) throw ApiError(SHEETPORT_ERROR_ARGUMENT, errors.front().message);
    // The driver wants a stream for its output; a C caller has no use for it, so it is dropped.
    std::ostringstream ignored;
    std::string failure;
    try {
        failure = script::RunUserStatement(statement, dialog.window, ignored, nullptr, "");
    } catch (const std::exception& e) {
        // A missing control, or the failure of a nested window's handler.
        throw ApiError(SHEETPORT_ERROR_ACTION, e.what());
    }
    // The driver reports failure in two ways, by exception and by a returned text; an empty text
    // means the action succeeded.
    if (!failure.empty()) throw ApiError(SHEETPORT_ERROR_ACTION, failure);
    return SHEETPORT_OK;
}

// Entry point shared by the functions below: the handle check runs inside Guarded, so a closed
// dialog or wrong thread comes back as a result code and no exception crosses the C boundary.
template <class F>
int OnDialog(sheetport_dialog* dialog, const char* call, F&& f) {
    return Guarded([&] { return f(capi::RequireDialog(dialog, call)); });
}

// "Ctrl+" or "Shift+" (one of them) as scripts write a held modifier.
std::string ModifierWord(int modifiers, bool forKey) {
    // Refuses a bit it doesn't know rather than dropping it, so a wrong mask can't act as a plain
    // click or key.
    if (modifiers & ~(SHEETPORT_MOD_CTRL | SHEETPORT_MOD_SHIFT))
        throw ApiError(SHEETPORT_ERROR_ARGUMENT, "unknown modifier bits " + std::to_string(modifiers));
    if (modifiers == (SHEETPORT_MOD_CTRL | SHEETPORT_MOD_SHIFT))
        throw ApiError(SHEETPORT_ERROR_ARGUMENT, "Ctrl and Shift cannot be held together");
    // The two forms fit two places in a statement: for a key, "Ctrl+" is a prefix, so "A" becomes
    // the single word "Ctrl+A"; for a row selection, "ctrl" is a word of its own after the row.
    if (modifiers & SHEETPORT_MOD_CTRL) return forKey ? "Ctrl+" : "ctrl";
    if (modifiers & SHEETPORT_MOD_SHIFT) return forKey ? "Shift+" : "shift";
    // No modifier gives an empty string, which the key prefix absorbs and sheetport_dialog_select
    // tests for.
    return "";
}

// Finds the control by name and reads its current state afresh on each call. The optional hwnd
// receives the window handle for callers that need both.
automation::ControlInfo Describe(sheetport_dialog& dialog, const char* control, HWND* hwnd = nullptr) {
    // Kept outside the try: an ApiError raised for the name would otherwise be caught as a
    // std::exception and lose its own code.
    const std::string name = ControlArg(control);
    try {
        const HWND hCtl = script::FindNamedControl(dialog.window, name, false);
        if (hwnd) *hwnd = hCtl;
        return dialog.window.Describe(hCtl);
    } catch (const std::exception& e) {
        // A failed lookup or description becomes an ACTION error; without this Guarded would
        // report it as a general failure.
        throw ApiError(SHEETPORT_ERROR_ACTION, e.what());
    }
}

// Reads what a script would observe under the given word, such as "items", so the C interface and
// scripts list the same values.
std::vector<std::string> Observed(sheetport_dialog& dialog, const char* control, const char* what) {
    HWND hCtl = nullptr;
    const automation::ControlInfo info = Describe(dialog, control, &hCtl);
    return script::ObservedValues(what, hCtl, info);
}

}  // namespace

extern "C" {

// On success the result is the id itself, not SHEETPORT_OK, so callers tell failure by a negative
// code.
int sheetport_dialog_id(sheetport_dialog* dialog) {
    return OnDialog(dialog, "sheetport_dialog_id", [](sheetport_dialog& d) {
        const automation::ModalWindow& w = d.window;
        // A message box is identified by the string id of its message.
        if (w.IsMessageBox()) return static_cast<int>(w.MessageStringId());
        // In a wizard the active page's template id wins over the outer window's, so the result
        // changes as the wizard moves between pages. Zero means there is no active page.
        if (const UINT page = w.ActivePageTemplateId()) return static_cast<int>(page);
        return static_cast<int>(w.TemplateId());
    });
}

// The tests run from special windows to general ones and the first match decides; a window that
// matches none is a plain dialog.
int sheetport_dialog_kind(sheetport_dialog* dialog) {
    return OnDialog(dialog, "sheetport_dialog_kind", [](sheetport_dialog& d) {
        const automation::ModalWindow& w = d.window;
        if (w.IsMessageBox()) return SHEETPORT_KIND_MESSAGE_BOX;
        if (terminal::IsSymbolSearchDialog(w)) return SHEETPORT_KIND_SEARCH;
        if (terminal::IsDatePicker(w)) return SHEETPORT_KIND_DATE_PICKER;
        if (w.ActivePageTemplateId()) return SHEETPORT_KIND_WIZARD;
        return SHEETPORT_KIND_DIALOG;
    });
}

int sheetport_dialog_caption(sheetport_dialog* dialog, char** caption) {
    // Cleared before the handle check, so the caller finds null here even when the call is
    // refused.
    if (caption) *caption = nullptr;
    return OnDialog(dialog, "sheetport_dialog_caption", [&](sheetport_dialog& d) {
        *capi::RequireOutput(caption, "caption") = capi::NewString(d.window.Caption());
        return SHEETPORT_OK;
    });
}

int sheetport_dialog_message(sheetport_dialog* dialog, char** text) {
    if (text) *text = nullptr;
    return OnDialog(dialog, "sheetport_dialog_message", [&](sheetport_dialog& d) {
        // Checked before the window is read, so a missing output pointer is reported first,
        // whatever kind of window is open.
        capi::RequireOutput(text, "text");
        // The error names the window that is really open, which helps when a handler runs on a
        // different window than it expected.
        if (!d.window.IsMessageBox())
            throw ApiError(SHEETPORT_ERROR_ACTION, "not a message box: " + script::DescribeWindow(d.window));
        *text = capi::NewString(d.window.MessageText());
        return SHEETPORT_OK;
    });
}

// The action functions from here on share one pattern: check the arguments, build the words of a
// script statement, and let RunStatement check and perform it.
int sheetport_dialog_click(sheetport_dialog* dialog, const char* control) {
    return OnDialog(dialog, "sheetport_dialog_click", [&](sheetport_dialog& d) {
        return RunStatement(d, {Word("click"), Word(ControlArg(control))});
    });
}

int sheetport_dialog_type(sheetport_dialog* dialog, const char* control, const char* text) {
    return OnDialog(dialog, "sheetport_dialog_type", [&](sheetport_dialog& d) {
        // Copied into a string of its own because the token must own its text.
        const std::string typed(capi::RequireText(text, "text", SHEETPORT_MAX_TEXT));
        return RunStatement(d, {Word("type"), Word(ControlArg(control)), Text(typed)});
    });
}

int sheetport_dialog_key(sheetport_dialog* dialog, const char* key, int modifiers, const char* control) {
    return OnDialog(dialog, "sheetport_dialog_key", [&](sheetport_dialog& d) {
        // Modifier and key form one word, so holding Shift with "F5" yields "Shift+F5".
        const std::string name = ModifierWord(modifiers, true) + std::string(capi::RequireText(key, "key", 32));
        std::vector<script::Token> tokens = {Word("key"), Word(name)};
        // The control is optional here: when it is null the word is left out of the statement
        // altogether, which differs from passing an empty name.
        if (control) tokens.push_back(Word(ControlArg(control)));
        return RunStatement(d, std::move(tokens));
    });
}

int sheetport_dialog_focus(sheetport_dialog* dialog, const char* control) {
    return OnDialog(dialog, "sheetport_dialog_focus", [&](sheetport_dialog& d) {
        return RunStatement(d, {Word("focus"), Word(ControlArg(control))});
    });
}

// The row goes into the statement as decimal text without a range check here; the statement check
// and the driver decide whether it is acceptable.
int sheetport_dialog_select(sheetport_dialog* dialog, const char* control, int row, int modifiers) {
    return OnDialog(dialog, "sheetport_dialog_select", [&](sheetport_dialog& d) {
        std::vector<script::Token> tokens = {Word("select"), Word(ControlArg(control)), Word(std::to_string(row))};
        // Added just when a modifier is held, since an empty word would still count as an argument
        // of the statement.
        if (const std::string mod = ModifierWord(modifiers, false); !mod.empty()) tokens.push_back(Word(mod));
        return RunStatement(d, std::move(tokens));
    });
}

int sheetport_dialog_dblclick(sheetport_dialog* dialog, const char* control, int row) {
    return OnDialog(dialog, "sheetport_dialog_dblclick", [&](sheetport_dialog& d) {
        return RunStatement(d, {Word("dblclick"), Word(ControlArg(control)), Word(std::to_string(row))});
    });
}

int sheetport_dialog_choose(sheetport_dialog* dialog, const char* control, int index) {
    return OnDialog(dialog, "sheetport_dialog_choose", [&](sheetport_dialog& d) {
        return RunStatement(d, {Word("choose"), Word(ControlArg(control)), Word(std::to_string(index))});
    });
}

// Turns a text into an index and then runs the same "choose" statement as sheetport_dialog_choose.
// The comparison is exact, including case.
int sheetport_dialog_choose_text(sheetport_dialog* dialog, const char* control, const char* text) {
    return OnDialog(dialog, "sheetport_dialog_choose_text", [&](sheetport_dialog& d) {
        const std::string wanted(capi::RequireText(text, "text", SHEETPORT_MAX_TEXT));
        const automation::ControlInfo info = Describe(d, control);
        // The first match wins: with items "Day", "Week", "Week", asking for "Week" runs choose
        // with index 1. The index counts from 0.
        for (size_t i = 0; i < info.items.size(); ++i)
            if (info.items[i].text == wanted)
                return RunStatement(d, {Word("choose"), Word(ControlArg(control)), Word(std::to_string(i))});
        // Reached when no item matched; the message lists the items so the caller can see the real
        // spelling.
        throw ApiError(SHEETPORT_ERROR_ACTION, "control " + ControlArg(control) + " has no item " + script::Quote(wanted) +
                                                   " (items: " + script::JoinedValues(Observed(d, control, "items")) + ")");
    });
}

int sheetport_dialog_scroll(sheetport_dialog* dialog, const char* control) {
    return OnDialog(dialog, "sheetport_dialog_scroll", [&](sheetport_dialog& d) {
        return RunStatement(d, {Word("scroll"), Word(ControlArg(control))});
    });
}

// Next, Back and Finish are ordinary clicks on controls of those names, so a dialog lacking such a
// control fails as sheetport_dialog_click would.
int sheetport_dialog_next(sheetport_dialog* dialog) {
    return OnDialog(dialog, "sheetport_dialog_next", [](sheetport_dialog& d) {
        return RunStatement(d, {Word("click"), Word("Next")});
    });
}

int sheetport_dialog_back(sheetport_dialog* dialog) {
    return OnDialog(dialog, "sheetport_dialog_back", [](sheetport_dialog& d) {
        return RunStatement(d, {Word("click"), Word("Back")});
    });
}

int sheetport_dialog_finish(sheetport_dialog* dialog) {
    return OnDialog(dialog, "sheetport_dialog_finish", [](sheetport_dialog& d) {
        return RunStatement(d, {Word("click"), Word("Finish")});
    });
}

int sheetport_dialog_cancel(sheetport_dialog* dialog) {
    return OnDialog(dialog, "sheetport_dialog_cancel", [](sheetport_dialog& d) {
        // Each kind of window is cancelled by its own statement, so the special kinds must be
        // tested before the fallback, which clicks a control named Cancel.
        if (terminal::IsSymbolSearchDialog(d.window)) return RunStatement(d, {Word("pick"), Word("cancel")});
        if (terminal::IsDatePicker(d.window)) return RunStatement(d, {Word("date"), Word("cancel")});
        if (d.window.IsMessageBox()) return RunStatement(d, {Word("answer"), Word("Cancel")});
        return RunStatement(d, {Word("click"), Word("Cancel")});
    });
}

int sheetport_dialog_answer(sheetport_dialog* dialog, const char* button) {
    return OnDialog(dialog, "sheetport_dialog_answer", [&](sheetport_dialog& d) {
        const std::string word(capi::RequireText(button, "button", 16));
        return RunStatement(d, {Word("answer"), Word(word)});
    });
}

// A negative row cancels the search: pick with -1 runs "pick cancel", while 0 runs "pick 0".
int sheetport_dialog_pick(sheetport_dialog* dialog, int row) {
    return OnDialog(dialog, "sheetport_dialog_pick", [&](sheetport_dialog& d) {
        return RunStatement(d, {Word("pick"), Word(row < 0 ? std::string("cancel") : std::to_string(row))});
    });
}

int sheetport_dialog_pick_date(sheetport_dialog* dialog, int year, int month, int day) {
    return OnDialog(dialog, "sheetport_dialog_pick_date", [&](sheetport_dialog& d) {
        // Year 0 means cancel, whatever month and day hold, so this must come before the range
        // check, which rejects that year.
        if (year == 0) return RunStatement(d, {Word("date"), Word("cancel")});
        // Each part is checked against a fixed range, without regard to the length of the month.
        // The limits also keep the text below at ten characters.
        if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
            throw ApiError(SHEETPORT_ERROR_ARGUMENT,
                           "no such date: " + std::to_string(year) + "/" + std::to_string(month) + "/" + std::to_string(day));
        char date[32];
        // Zero padding gives a fixed width: 2024, 3, 5 becomes "2024/03/05".
        std::snprintf(date, sizeof date, "%04d/%02d/%02d", year, month, day);
        return RunStatement(d, {Word("date"), Word(date)});
    });
}

// Called from a running handler before the action that opens a further window. The new handler
// outlives this call, so userData must stay valid until it has run or the dialog call ends; one
// left unused fails that dialog call.
int sheetport_dialog_expect(sheetport_dialog* dialog, sheetport_dialog_handler handler, void* userData) {
    return OnDialog(dialog, "sheetport_dialog_expect", [&](sheetport_dialog&) {
        if (!handler) throw ApiError(SHEETPORT_ERROR_ARGUMENT, "handler is a null pointer");
        automation::PushModalHandler(capi::MakeModalHandler(handler, userData));
        return SHEETPORT_OK;
    });
}

// Records why the handler gives up and returns the handler error, so a handler can end with
// "return sheetport_dialog_fail(...)". The dialog itself is not closed here.
int sheetport_dialog_fail(sheetport_dialog* dialog, const char* reason) {
    const int result = OnDialog(dialog, "sheetport_dialog_fail", [&](sheetport_dialog& d) {
        const std::string_view text = capi::OptionalText(reason, "reason", SHEETPORT_MAX_TEXT);
        // A reason is always stored, as an empty one would make the modal handler fall back to
        // other sources.
        d.failReason = text.empty() ? std::string("the handler gave up") : std::string(text);
        return SHEETPORT_OK;
    });
    // A refused handle must leave here, because the next line reads through the pointer.
    if (result != SHEETPORT_OK) return result;
    // Has to follow OnDialog: Guarded clears the last error when its function succeeds, so a text
    // set inside would be lost.
    capi::SetLastError(dialog->failReason);
    return SHEETPORT_ERROR_HANDLER;
}

int sheetport_dialog_text(sheetport_dialog* dialog, const char* control, char** text) {
    if (text) *text = nullptr;
    return OnDialog(dialog, "sheetport_dialog_text", [&](sheetport_dialog& d) {
        capi::RequireOutput(text, "text");
        *text = capi::NewString(Describe(d, control).text);
        return SHEETPORT_OK;
    });
}

int sheetport_dialog_items(sheetport_dialog* dialog, const char* control, sheetport_strings* items) {
    // Reset before any check, so a failed call leaves an empty list instead of the caller's old
    // contents.
    if (items) *items = sheetport_strings{};
    return OnDialog(dialog, "sheetport_dialog_items", [&](sheetport_dialog& d) {
        capi::RequireOutput(items, "items");
        capi::FillStrings(*items, Observed(d, control, "items"));
        return SHEETPORT_OK;
    });
}

int sheetport_dialog_selection(sheetport_dialog* dialog, const char* control, sheetport_ints* rows) {
    if (rows) *rows = sheetport_ints{};
    return OnDialog(dialog, "sheetport_dialog_selection", [&](sheetport_dialog& d) {
        capi::RequireOutput(rows, "rows");
        // Copies the selected rows from a fresh description of the control, so a later selection
        // doesn't change the result.
        capi::FillInts(*rows, Describe(d, control).selection);
        return SHEETPORT_OK;
    });
}

// Success gives 1 or 0, so a caller must test for a negative code before treating the result as
// true.
int sheetport_dialog_enabled(sheetport_dialog* dialog, const char* control) {
    return OnDialog(dialog, "sheetport_dialog_enabled",
                    [&](sheetport_dialog& d) { return Describe(d, control).enabled ? 1 : 0; });
}

int sheetport_dialog_visible(sheetport_dialog* dialog, const char* control) {
    return OnDialog(dialog, "sheetport_dialog_visible",
                    [&](sheetport_dialog& d) { return Describe(d, control).visible ? 1 : 0; });
}

// Passes on the described check state as it is, without reducing it to 0 or 1.
int sheetport_dialog_checked(sheetport_dialog* dialog, const char* control) {
    return OnDialog(dialog, "sheetport_dialog_checked", [&](sheetport_dialog& d) { return Describe(d, control).checked; });
}

}  // extern "C"
