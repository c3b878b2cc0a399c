// `sheetport run`: plays scripts against the library.
#pragma once

#include "Command.h"

namespace host {

// arguments: those after "run".
int RunScriptCommand(const CommandContext& context, const Arguments& arguments);

}  // namespace host
