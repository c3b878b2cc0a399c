// The symbol search dialog behind CKtSymbolListMgr::DoSearchUI. The dialog
// itself (terminal/SymbolSearchDialog.h) installs itself here when the library loads; tests and
// scripts install their own answer.
#pragma once

#include <functional>

#include "afx/CString.h"
#include "afx/Types.h"
#include "terminal/SymbolInfo.h"

class CKtSymbolListMgr;

namespace terminal {

// Shows the search over the owner window with the text typed; fills the
// record and returns non-zero when the user chose a symbol.
using SymbolSearchHandler = std::function<int(CKtSymbolListMgr*, HWND, const CString&, SymbolInfo&)>;

// Installs the handler (an empty one removes it) and returns the one before.
SymbolSearchHandler SetSymbolSearchHandler(SymbolSearchHandler handler);
const SymbolSearchHandler& CurrentSymbolSearchHandler();

}  // namespace terminal
