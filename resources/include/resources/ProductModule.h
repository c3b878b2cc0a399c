// The product's own module: its compiled-in resources and its module state.
#pragma once

#include "afx/ModuleState.h"
#include "afx/Resources.h"

extern const AfxResourceModule g_SheetPortApResources;

// The product's static module state: switching to it (AFX_MANAGE_STATE) makes
// resource loads find the product's own resources.
AFX_MODULE_STATE* AfxGetStaticModuleState();
