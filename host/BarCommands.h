// "sheetport data import-bars", "sample-bars" and "bars": the bar database
// of a data folder (DATA_FOLDER/bars.db).
#pragma once

#include "Command.h"

namespace host {

// arguments: what follows "data import-bars" / "data sample-bars".
int RunImportBarsCommand(const CommandContext& context, const Arguments& arguments);
int RunSampleBarsCommand(const CommandContext& context, const Arguments& arguments);
int RunShowBarsCommand(const CommandContext& context, const Arguments& arguments);

}  // namespace host
