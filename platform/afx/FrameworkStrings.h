// The framework's own texts: the captions of the message box and wizard
// buttons and the data exchange messages, kept in the framework's string
// table (resources/afx) in both languages and loaded in the resource
// language, as a system's dialogs take theirs from its own resources.
#pragma once

#include "AfxInternal.h"

#include "afx/CString.h"
#include "afx/Resources.h"

extern const AfxResourceModule g_AfxResources;

// Message box buttons: this base plus the button's result id (IDOK... IDNO).
constexpr UINT AFX_IDS_MSGBOX_BUTTON = 100;
// Wizard sheet buttons.
constexpr UINT AFX_IDS_WIZ_BACK = 201;
constexpr UINT AFX_IDS_WIZ_NEXT = 202;
constexpr UINT AFX_IDS_WIZ_FINISH = 203;
constexpr UINT AFX_IDS_WIZ_CANCEL = 204;
// Data exchange messages; the range ones are formats of the two bounds, the
// size one of the character count.
constexpr UINT AFX_IDS_PARSE_INT = 301;
constexpr UINT AFX_IDS_PARSE_UINT = 302;
constexpr UINT AFX_IDS_PARSE_INT_RANGE = 303;
constexpr UINT AFX_IDS_PARSE_UINT_RANGE = 304;
constexpr UINT AFX_IDS_PARSE_STRING_SIZE = 305;

// String nID of the framework's table in the resource language; empty (and
// said on standard error) when it is missing.
CString AfxLoadFrameworkString(UINT nID);
