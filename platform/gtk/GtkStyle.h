// The look shared by every mirrored window: the dialog font of the resource
// language current when the window opens, at 9 points, and controls made
// compact so that their natural size never overrides the rectangle the
// framework gives them.
#pragma once

// The style class of every mirrored top-level window.
inline constexpr const char* kSheetPortStyleClass = "sheetport";
// The style classes carrying the dialog font of resource language 1028 and 2052.
inline constexpr const char* kTraditionalStyleClass = "sheetport-1028";
inline constexpr const char* kSimplifiedStyleClass = "sheetport-2052";
// The style class of the dialog's default push button.
inline constexpr const char* kDefaultButtonClass = "sheetport-default";
// Object data set on an edit's entry while an input method composes text.
inline constexpr const char* kPreeditKey = "sheetport-preedit";

// Installs the style sheet for the default screen (once).
void InstallSheetPortStyle();
// The font style class of the resource language current now.
const char* LanguageStyleClass();
