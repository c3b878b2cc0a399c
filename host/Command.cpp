/*
 * Writes the host's error messages with their exit status and sorts command-line arguments into
 * operands and options.
 */
#include "Command.h"

namespace host {

int UsageError(const CommandContext& context, std::string_view message, std::string_view helpCommand) {
    context.err << "sheetport: " << message << "\nTry '" << helpCommand << " --help' for more information.\n";
    return kExitUsage;
}

int Failure(const CommandContext& context, std::string_view message) {
    context.err << "sheetport: " << message << '\n';
    return kExitFailure;
}

bool IsHelpOption(std::string_view argument) { return argument == "--help" || argument == "-h"; }

// Asking for help does not end the reading, so an unknown option after --help is still misuse.
// status is written only on that failure.
bool ReadOperands(const CommandContext& context, const Arguments& arguments, std::string_view helpCommand, Arguments& operands,
                  bool& wantsHelp, int& status) {
    operands.clear();
    wantsHelp = false;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        // A lone "-" is an operand, and after "--" so is everything, such as a folder named --old.
        if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
            operands.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (IsHelpOption(argument)) {
            wantsHelp = true;
        } else {
            status = UsageError(context, "unknown option '" + argument + "'", helpCommand);
            return false;
        }
    }
    return true;
}

}  // namespace host
