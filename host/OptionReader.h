// Reads "--name VALUE", "--name=VALUE" and "--flag" options and operands of
// the commands that take options, reporting unknown or incomplete ones as
// usage errors.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Command.h"

namespace host {

struct OptionSpec {
    std::string_view name;  // without the leading "--"
    bool takesValue;
};

struct ReadOptions {
    std::map<std::string, std::string, std::less<>> values;  // flags map to ""
    Arguments operands;
    bool wantsHelp = false;

    bool Has(std::string_view name) const { return values.contains(name); }
    std::string Value(std::string_view name, std::string fallback = {}) const {
        const auto found = values.find(name);
        return found == values.end() ? fallback : found->second;
    }
};

// False after printing a usage error (status holds the exit status).
bool ReadCommandOptions(const CommandContext& context, const Arguments& arguments, const std::vector<OptionSpec>& specs,
                        std::string_view helpCommand, ReadOptions& out, int& status);

// A whole number from an option's text; nothing when it is not one in [low, high].
std::optional<long long> WholeNumber(const std::string& text, long long low, long long high);

}  // namespace host
