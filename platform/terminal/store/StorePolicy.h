// How the symbol library's connections to its database wait for other
// programs and explain their failures.
#pragma once

#include "TerminalInternal.h"

#include "sqlite/Database.h"

namespace terminal {

// What a failure means for the person who runs the program where SQLite's
// message does not say it: a journal left behind by a writer that stopped.
std::string ExplainStoreFailure(int extendedCode, const std::filesystem::path& database);

inline constexpr sqlite::Policy kStorePolicy{2000, &ExplainStoreFailure};

}  // namespace terminal
