/*
 * Creates the module state on first use, even during static initialization.
 */
#include "resources/ProductModule.h"

AFX_MODULE_STATE* AfxGetStaticModuleState() {
    static AFX_MODULE_STATE state(&g_SheetPortApResources, "SheetPortAp");
    return &state;
}
