// The framework's non-window basics in one include.
#pragma once

#include "afx/CArray.h"
#include "afx/CObject.h"
#include "afx/CString.h"
#include "afx/CTime.h"
#include "afx/CWinApp.h"
#include "afx/Collections.h"
#include "afx/ModuleState.h"
#include "afx/Resources.h"
#include "afx/Types.h"
