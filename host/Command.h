// What every command of the host program gets and returns: its arguments,
// the two output streams, and an exit status (0 done, 1 failed, 2 misused).
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace host {

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

struct CommandContext {
    std::ostream& out;
    std::ostream& err;
};

using Arguments = std::vector<std::string>;

// "sheetport: message" and a pointer to the help of helpCommand
// ("sheetport data import --help"); returns kExitUsage.
int UsageError(const CommandContext& context, std::string_view message, std::string_view helpCommand);
// "sheetport: message"; returns kExitFailure.
int Failure(const CommandContext& context, std::string_view message);

bool IsHelpOption(std::string_view argument);

// Splits arguments into operands, taking "--help"/"-h" as a request for help
// and "--" as the end of options. False when an unknown option was given
// (reported as a usage error into status).
bool ReadOperands(const CommandContext& context, const Arguments& arguments, std::string_view helpCommand, Arguments& operands,
                  bool& wantsHelp, int& status);

}  // namespace host
