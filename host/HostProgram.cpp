/*
 * Picks the subcommand from the first argument and hands it the rest, returning its exit status.
 * One table drives both the help listing and the dispatch, so a command added there appears in
 * both. Only the first argument is examined here; later ones, including a later --help, are left
 * to the command.
 */
#include "HostProgram.h"

#include <array>

#include "DataCommands.h"
#include "DialogCommands.h"
#include "RunCommand.h"
#include "ServeCommand.h"

#ifndef SHEETPORT_VERSION
// Used when the build defines no version, so --version still has something to print.
#define SHEETPORT_VERSION "unknown"
#endif

namespace host {

namespace {

struct CommandEntry {
    std::string_view name;
    std::string_view summary;
    int (*run)(const CommandContext&, const Arguments&);
};

// The help lists the rows in this order, and the first row whose name matches is run.
constexpr std::array kCommands = {
    CommandEntry{"run", "play scripts against the library (headless)", RunScriptCommand},
    CommandEntry{"quote", "open the quote wizard for a person and print the result", RunQuoteCommand},
    CommandEntry{"history", "open the history wizard for a person and print the result", RunHistoryCommand},
    CommandEntry{"histhelper", "open the history data helper for a person and print the result", RunHistHelperCommand},
    CommandEntry{"khelper", "open the K-line data helper for a person and print the result", RunKHelperCommand},
    CommandEntry{"data", "build, export and check the symbol database of a data folder; import bars", RunDataCommand},
    CommandEntry{"serve", "run the quote server (status, stop: ask a running one)", RunServeCommand},
};

void PrintHelp(const CommandContext& context) {
    context.out << "Usage: sheetport COMMAND [ARGUMENTS...]\n"
                   "       sheetport --help | --version\n"
                   "\n"
                   "Host program of the SheetPortAp library.\n"
                   "\n"
                   "Commands:\n";
    for (const CommandEntry& command : kCommands) {
        // Pads the names to a 12-character column: run gets 9 spaces, histhelper 2. A name longer
        // than 12 would make the unsigned subtraction wrap, so widen the column before adding one.
        context.out << "  " << command.name << std::string(12 - command.name.size(), ' ') << command.summary << '\n';
    }
    context.out << "\n"
                   "Options:\n"
                   "  -h, --help    show this help and exit\n"
                   "  --version     show the program's version and exit\n"
                   "\n"
                   "Run 'sheetport COMMAND --help' for the help of a command.\n";
}

}  // namespace

int RunHostProgram(const CommandContext& context, const Arguments& arguments) {
    if (arguments.empty()) return UsageError(context, "no command given", "sheetport");
    const std::string& first = arguments.front();
    if (IsHelpOption(first)) {
        PrintHelp(context);
        return kExitSuccess;
    }
    if (first == "--version") {
        context.out << "sheetport " << SHEETPORT_VERSION << '\n';
        return kExitSuccess;
    }
    // Comes after the known options, which also start with a dash and would be refused here.
    if (first.starts_with("-")) return UsageError(context, "unknown option '" + first + "'", "sheetport");
    for (const CommandEntry& command : kCommands) {
        // Drops the command's name: run a b calls the handler with a and b.
        if (command.name == first) return command.run(context, Arguments(arguments.begin() + 1, arguments.end()));
    }
    return UsageError(context, "unknown command '" + first + "'", "sheetport");
}

}  // namespace host
