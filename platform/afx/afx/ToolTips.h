// Looking up the tool tip text of a control across every tool tip window.
#pragma once

#include <string>

#include "afx/Types.h"

// The text of the tool (added with TTF_IDISHWND) for hControl; FALSE when no
// tool tip window has one.
BOOL AfxFindToolTipText(HWND hControl, std::string& text);
