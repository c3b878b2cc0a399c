// "sheetport data": building the symbol database from a data bundle
// (import), writing it back as a bundle (export) and checking it (check).
#pragma once

#include "Command.h"

namespace host {

// arguments: what follows "data" on the command line.
int RunDataCommand(const CommandContext& context, const Arguments& arguments);

}  // namespace host
