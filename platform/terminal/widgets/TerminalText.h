// The terminal components' own texts: strings of their string table, with
// "%1", "%2"... placeholders filled in, and the common library's message box.
#pragma once

#include "TerminalInternal.h"

#include <initializer_list>
#include <string_view>

#include "afx/CString.h"
#include "afx/Types.h"

namespace terminal {

// String nID of the terminal's string table in the resource language; empty
// (and said on standard error) when it is missing.
CString LoadTerminalString(UINT nID);
// The string with each "%n" replaced by the n-th argument (from 1). The
// arguments are inserted as they are: a "%" in them is not read again.
CString FormatTerminalString(UINT nID, std::initializer_list<std::string_view> args);
// A modal message box over hOwner with the common library's caption. The
// box records nStringId, the string the text came from (0 for none).
int ShowTerminalMessage(HWND hOwner, const CString& strText, UINT nStyle, UINT nStringId);

}  // namespace terminal
