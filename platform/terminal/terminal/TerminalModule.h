// The terminal components' own module: resources compiled into
// libsheetport-terminal.so and the module state that finds them.
#pragma once

#include "afx/ModuleState.h"
#include "afx/Resources.h"

extern const AfxResourceModule g_TerminalResources;

AFX_MODULE_STATE* TerminalModuleState();
