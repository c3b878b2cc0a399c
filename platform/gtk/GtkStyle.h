// The look shared by every mirrored window: the dialog font of the resource
// language at 9 points, and controls made compact so that their natural size
// never overrides the rectangle the framework gives them.
#pragma once

// The style class of every mirrored top-level window.
inline constexpr const char* kSheetPortStyleClass = "sheetport";
// The style class of the dialog's default push button.
inline constexpr const char* kDefaultButtonClass = "sheetport-default";
// Object data set on an edit's entry while an input method composes text.
inline constexpr const char* kPreeditKey = "sheetport-preedit";

// Installs the style sheet for the default screen (once).
void InstallSheetPortStyle();
