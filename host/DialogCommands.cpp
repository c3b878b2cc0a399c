/*
 * Shows one of four product dialogs in a real window and prints the result as text or JSON. Each
 * public command passes its Dialog value to RunDialogCommand, which reads the options, loads the
 * display backend, loads and starts the product library, and calls the dialog. ReadResult then
 * fetches the answer through the same exports into a list of Fields, which is printed in the
 * chosen form. The order matters: the result is asked of the library, so it is read after the
 * dialog and before fini.
 */
#include "DialogCommands.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "DateCaptions.h"
#include "FrequencyLabels.h"
#include "afx/Resources.h"
#include "host/ProductLibrary.h"
#include "host/script/ScriptParser.h"
#include "quotes/JsonString.h"
#ifdef SHEETPORT_HAVE_GTK
#include "GtkBackendLoader.h"
#endif

namespace host {

namespace {

enum class Dialog { Quote, History, HistHelper, KHelper };

struct Options {
    std::string dataFolder;
    bool json = false;
    bool simplified = false;
};

// One printed field: its name, its value as the host receives it, and a caption.
struct Field {
    std::string name;
    // Printed as it stands in both forms, so a text must already be quoted by JsonString; the
    // caption is plain text and is quoted when the JSON is printed.
    std::string value;  // JSON form
    std::string caption;
};

// quoted is for texts, which JsonString turns into JSON strings. Numbers come as digits and go in
// bare: 12 and 34 give [12,34].
std::string JsonList(const std::vector<std::string>& items, bool quoted) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + (quoted ? quotes::JsonString(items[i]) : items[i]);
    return out + "]";
}

std::vector<std::string> Texts(const CStringArray& a) {
    std::vector<std::string> out;
    for (const CString& s : a) out.push_back(s.ToStdString());
    return out;
}

std::vector<std::string> Numbers(const CUIntArray& a) {
    std::vector<std::string> out;
    for (UINT v : a) out.push_back(std::to_string(v));
    return out;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items) out += (out.empty() ? "" : ", ") + s;
    return out;
}

const char* CommandName(Dialog dialog) {
    switch (dialog) {
    case Dialog::Quote: return "quote";
    case Dialog::History: return "history";
    case Dialog::HistHelper: return "histhelper";
    case Dialog::KHelper: return "khelper";
    }
    return "";
}

void PrintUsage(const CommandContext& context, Dialog dialog) {
    context.out << "usage: sheetport " << CommandName(dialog) << " [--data DIR] [--lang tw|cn] [--json]\n\n"
                << "Opens the dialog in a real window (needs a display), then prints what the\n"
                   "host receives, with captions. --json prints it as one JSON object\n"
                   "({\"cancelled\":true} when the dialog is cancelled; the exit status is then 1).\n"
                   "Exit status: 0 finished; 1 cancelled, or no display; 2 usage error.\n";
}

// The fields of the result the host reads after the dialog, with captions.
std::vector<Field> ReadResult(const ProductExports& e, Dialog dialog, bool simplified) {
    std::vector<Field> fields;
    auto symbolTexts = [&](const CStringArray& codes) {
        CStringArray texts;
        e.getSymbolDisplayText(&codes, &texts);
        return Texts(texts);
    };
    auto historyNames = [&](const CUIntArray& ids) {
        CStringArray codes, names;
        e.getHistFieldName(&ids, &codes, &names);
        return Texts(names);
    };
    auto frequency = [&](int value) {
        fields.push_back({"frequency", std::to_string(value), FrequencyLabel(value, simplified)});
    };
    // The two helpers deal with one symbol and have no dates, so they share this branch and return
    // from it.
    if (dialog == Dialog::KHelper || dialog == Dialog::HistHelper) {
        CString symbol;
        FrequencyType freq = FreqTick;
        int length = 0;
        CUIntArray ids;
        if (dialog == Dialog::KHelper) {
            e.getKData(symbol, freq, length);
        } else {
            e.getHistData(symbol, freq, length, &ids);
        }
        // The display text lookup takes an array, so the one symbol is wrapped in one.
        CStringArray codes;
        codes.Add(symbol);
        fields.push_back({"symbol", quotes::JsonString(symbol.ToStdString()), Joined(symbolTexts(codes))});
        frequency(freq);
        fields.push_back({"length", std::to_string(length), ""});
        // For KHelper ids was never filled, so no fields entry is made.
        if (dialog == Dialog::HistHelper) fields.push_back({"fields", JsonList(Numbers(ids), false), Joined(historyNames(ids))});
        return fields;
    }
    CStringArray symbols;
    CUIntArray ids;
    if (dialog == Dialog::Quote) {
        int formula = 0, server = 0;
        e.getQuoteWizardData(&symbols, &ids, &formula, &server);
        CStringArray names;
        e.getTitleName(&ids, &names);
        fields.push_back({"symbols", JsonList(Texts(symbols), true), Joined(symbolTexts(symbols))});
        fields.push_back({"fields", JsonList(Numbers(ids), false), Joined(Texts(names))});
        fields.push_back({"formula", std::to_string(formula), formula ? "one field per cell" : "all fields in each cell"});
        fields.push_back({"server", std::to_string(server), server ? "RTD" : "DDE"});
        return fields;
    }
    FrequencyType freq = FreqTick;
    // DateCaption shows -1 as no date range, so a start or end that the library leaves alone still
    // gets a fitting caption.
    long start = -1, end = -1;
    int length = 0;
    e.getHistDataWizardData(&symbols, freq, start, end, length, &ids);
    fields.push_back({"symbols", JsonList(Texts(symbols), true), Joined(symbolTexts(symbols))});
    fields.push_back({"fields", JsonList(Numbers(ids), false), Joined(historyNames(ids))});
    frequency(freq);
    fields.push_back({"length", std::to_string(length), ""});
    fields.push_back({"start", std::to_string(start), DateCaption(start)});
    fields.push_back({"end", std::to_string(end), DateCaption(end)});
    return fields;
}

// Every step that can fail returns at once with its own message; once init has succeeded, both
// ways out call fini.
int RunDialogCommand(const CommandContext& context, const Arguments& arguments, Dialog dialog) {
    const std::string help = std::string("sheetport ") + CommandName(dialog);
    Options options;
    options.simplified = AfxGetResourceLanguage() == LANG_SIMPLIFIED_CHINESE;
    // Options with a value step i once more to pass over it. --data as the last argument, or
    // --lang without tw or cn after it, falls through to the unexpected argument error.
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        if (IsHelpOption(arg)) {
            PrintUsage(context, dialog);
            return kExitSuccess;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--data" && i + 1 < arguments.size()) {
            if (arguments[i + 1].empty())
                return UsageError(context, std::string(CommandName(dialog)) + ": --data needs a folder", help);
            // Made absolute against the current folder, so the path means the same wherever the
            // library uses it.
            options.dataFolder = std::filesystem::absolute(arguments[++i]).string();
        } else if (arg == "--lang" && i + 1 < arguments.size() && (arguments[i + 1] == "tw" || arguments[i + 1] == "cn")) {
            options.simplified = arguments[++i] == "cn";
            // Set before the library is loaded, so this language is in force when the dialog is
            // built.
            AfxSetResourceLanguage(options.simplified ? LANG_SIMPLIFIED_CHINESE : LANG_TRADITIONAL_CHINESE);
        } else {
            return UsageError(context, std::string(CommandName(dialog)) + ": unexpected argument '" + arg + "'", help);
        }
    }
#ifdef SHEETPORT_HAVE_GTK
    // The backend is loaded before the library can open a window; the message names the command
    // that needs no display.
    std::string error;
    if (!gtkbackend::Load(error)) {
        return Failure(context, std::string(CommandName(dialog)) + " needs a display: " + error +
                                    "\n(use 'sheetport run' to play the dialogs headless)");
    }
#else
    // Without GTK the function ends here, after the options were read, so help and usage errors
    // still work in such a build.
    return Failure(context, std::string(CommandName(dialog)) +
                                " needs real windows, but this build has no display backend (GTK 3 was not found)");
#endif
    ProductLibrary library;
    std::string loadError;
    if (!library.Load("", loadError)) return Failure(context, loadError);
    const ProductExports& e = library.Exports();
    if (!e.init(CString(options.dataFolder.c_str()))) return Failure(context, "the library did not start on the data folder");
    int result = 0;
    switch (dialog) {
    case Dialog::Quote: result = e.callQuoteWizard(); break;
    case Dialog::History: result = e.callHistDataWizard(); break;
    case Dialog::HistHelper: result = e.callHistDataHelper(); break;
    case Dialog::KHelper: result = e.callKDataHelper(); break;
    }
    // 0 stands for a cancelled dialog. The JSON answer goes to out and the message to err, so a
    // reader of out gets one whole object beside exit status 1.
    if (!result) {
        e.fini();
        // A reader of --json gets an answer either way.
        if (options.json) context.out << "{" << quotes::JsonString("cancelled") << ":true}\n";
        return Failure(context, std::string(CommandName(dialog)) + ": cancelled");
    }
    // The fields hold their own strings, so they can be printed after fini.
    const std::vector<Field> fields = ReadResult(e, dialog, options.simplified);
    e.fini();
    if (options.json) {
        context.out << "{";
        for (size_t i = 0; i < fields.size(); ++i) {
            context.out << (i ? "," : "") << quotes::JsonString(fields[i].name) << ":" << fields[i].value;
            // A field with an empty caption, such as length, gets no second key, while frequency
            // is followed by frequencyCaption.
            if (!fields[i].caption.empty())
                context.out << "," << quotes::JsonString(fields[i].name + "Caption") << ":"
                            << quotes::JsonString(fields[i].caption);
        }
        context.out << "}\n";
    } else {
        for (const Field& f : fields) {
            context.out << f.name << ": " << f.value;
            if (!f.caption.empty()) context.out << "  (" << f.caption << ")";
            context.out << "\n";
        }
    }
    return kExitSuccess;
}

}  // namespace

// The four commands differ in the Dialog value alone, which selects the export to call, the fields
// to read and the name in messages.
int RunQuoteCommand(const CommandContext& c, const Arguments& a) { return RunDialogCommand(c, a, Dialog::Quote); }
int RunHistoryCommand(const CommandContext& c, const Arguments& a) { return RunDialogCommand(c, a, Dialog::History); }
int RunHistHelperCommand(const CommandContext& c, const Arguments& a) { return RunDialogCommand(c, a, Dialog::HistHelper); }
int RunKHelperCommand(const CommandContext& c, const Arguments& a) { return RunDialogCommand(c, a, Dialog::KHelper); }

}  // namespace host
