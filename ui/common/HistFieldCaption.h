// Captions of the history fields (string ids 6500..6573).
#pragma once

#include "afx/CString.h"
#include "afx/Types.h"

constexpr UINT kHistDateCaptionID = 6500;  // "日期", the date column
constexpr UINT kFirstHistFieldID = 6501;
constexpr UINT kLastHistFieldID = 6573;
constexpr UINT kSimplifiedCaptionOffset = 200;  // 6763.. stand in for 6563.. in Simplified Chinese

// The caption of a history field id from the current module's string table:
// in Simplified Chinese the id + 200 variant when it exists, else the id's own.
CString LoadHistFieldCaption(UINT nFieldID);
