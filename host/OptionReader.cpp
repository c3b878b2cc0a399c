/*
 * Sorts a command's arguments into option values, operands and a help flag, guided by the
 * command's table of options. Reading stops at the first bad argument with a usage error, and what
 * was stored before it stays in the output. Values are kept as text; a caller that wants a number
 * converts it with WholeNumber.
 */
#include "OptionReader.h"

#include <charconv>

namespace host {

bool ReadCommandOptions(const CommandContext& context, const Arguments& arguments, const std::vector<OptionSpec>& specs,
                        std::string_view helpCommand, ReadOptions& out, int& status) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
            out.operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (IsHelpOption(argument)) {
            out.wantsHelp = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        // For --data=a=b the first equals sign is at index 6, so the name is data and the value
        // a=b.
        const std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const OptionSpec* option = nullptr;
        for (const OptionSpec& candidate : specs) {
            // Without the prefix test -xdata would pass as data, since two characters are cut off
            // regardless.
            if (argument.starts_with("--") && candidate.name == name) option = &candidate;
        }
        if (!option) {
            status = UsageError(context, "unknown option '" + argument + "'", helpCommand);
            return false;
        }
        if (!option->takesValue) {
            if (equals != std::string::npos) {
                status = UsageError(context, "the option --" + name + " takes no value", helpCommand);
                return false;
            }
            out.values[name] = "";
        } else if (equals != std::string::npos) {
            out.values[name] = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // Takes the next argument even when it starts with a dash, so --log - works. A
            // repeated option keeps its last value.
            out.values[name] = arguments[++i];
        } else {
            status = UsageError(context, "the option --" + name + " needs a value", helpCommand);
            return false;
        }
    }
    return true;
}

std::optional<long long> WholeNumber(const std::string& text, long long low, long long high) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text such as 12x, and ec covers numbers too large for long
    // long.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

}  // namespace host
