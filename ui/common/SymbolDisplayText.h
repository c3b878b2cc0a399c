// How a symbol is shown to the user: the code (without its exchange part on
// the default exchange), a space and the name.
#pragma once

#include <cstddef>

#include "afx/CString.h"
#include "terminal/SymbolInfo.h"

class CKtSymbolListMgr;

// The code as shown: without its exchange part when the record's exchange is
// the library's default exchange, else the code as stored.
CString FormatSymbolCode(CKtSymbolListMgr* pSymbolListMgr, const SymbolInfo& info);
// The length of that code, a start of the record's code, found without
// making strings (lists ask it for every row).
std::size_t FormatSymbolCodeLength(CKtSymbolListMgr* pSymbolListMgr, const SymbolInfo& info);

// "%s %s": the shown code and the record's name.
CString FormatSymbolDisplayText(CKtSymbolListMgr* pSymbolListMgr, const SymbolInfo& info);
