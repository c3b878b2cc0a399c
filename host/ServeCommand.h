// "sheetport serve": runs the quote server, or asks a running one for its
// status or to stop.
#pragma once

#include "Command.h"

namespace host {

int RunServeCommand(const CommandContext& context, const Arguments& arguments);

}  // namespace host
