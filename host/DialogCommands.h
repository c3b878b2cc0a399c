// `sheetport quote|history|histhelper|khelper`: opens that wizard or dialog
// for a person in real windows, then prints what the host receives, with
// captions.
#pragma once

#include "Command.h"

namespace host {

int RunQuoteCommand(const CommandContext& context, const Arguments& arguments);
int RunHistoryCommand(const CommandContext& context, const Arguments& arguments);
int RunHistHelperCommand(const CommandContext& context, const Arguments& arguments);
int RunKHelperCommand(const CommandContext& context, const Arguments& arguments);

}  // namespace host
