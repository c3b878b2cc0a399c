/*
 * Hands out the terminal's one module state, built on first call.
 */
#include "terminal/TerminalModule.h"

AFX_MODULE_STATE* TerminalModuleState() {
    static AFX_MODULE_STATE state(&g_TerminalResources, "sheetport-terminal");
    return &state;
}
