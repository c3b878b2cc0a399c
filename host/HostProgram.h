// The sheetport program's command line: its global options and the table of
// its commands, each of which lives in its own file.
#pragma once

#include "Command.h"

namespace host {

// arguments: the command line without the program name.
int RunHostProgram(const CommandContext& context, const Arguments& arguments);

}  // namespace host
