// Finding and describing the controls of a modal window for the automation.
// Internal to the framework: code outside it uses afx/Automation.h.
#pragma once

#include "AfxInternal.h"

#include "afx/Automation.h"
#include "afx/UserInput.h"

namespace automation {

// The visible control with id under hTop, searched depth-first through
// control-parent children (property pages); any control when none is visible.
HWND FindControl(HWND hTop, int id);
// A snapshot of control hCtl of the modal window hTop: what it shows
// (afx/ControlView.h) and where it lies. Without bItems the item and row
// lists stay empty.
ControlInfo DescribeControl(HWND hTop, HWND hCtl, bool bItems = true);
// The centre of row nRow of a list box or list view in its client pixels,
// scrolling the row into view first as a user would; false for a bad row.
bool RowCentre(HWND hCtl, int nRow, POINT& pt);

}  // namespace automation
