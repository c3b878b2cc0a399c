// The symbol database functions. Record arrays they hand out are allocated
// with new[] and become the caller's, to be released with delete[].
#pragma once

#include <string>

#include "terminal/SymbolInfo.h"

// Records matching a typed text, in database order: with the text trimmed of
// blanks and ASCII letters folded, a record matches when the text begins its
// code (and so its symbol part) or occurs in its name. An empty text matches
// nothing. nFlag is accepted and not used. Both outputs are always set (null
// and 0 when nothing matches). One pass over the symbols.
void EDBFindSymbol(const char* text, SymbolInfo** ppInfos, int* pnCount, int nFlag);

// The record of one code; non-zero when the code is known.
int EDBGetSymbolInfo(const char* code, SymbolInfo* pInfo);

// One record for each known code of a comma-separated run (empty pieces are
// skipped; a code asked for twice is answered once), in the order asked.
// Returns 1 when the database answered, also when some or all codes are
// unknown or none was asked; 0 when no symbol database is open.
int EDBGetSymbolInfos(const char* codes, SymbolInfo** ppInfos, int* pnCount);

namespace terminal {

// How often each database function was called, and the last code run asked
// for: for tests and benchmarks that check the number of database calls.
struct SymbolDatabaseCalls {
    long findSymbol = 0;
    long getSymbolInfo = 0;
    long getSymbolInfos = 0;
    std::string lastCodes;  // the codes argument of the last EDBGetSymbolInfos
};
SymbolDatabaseCalls& SymbolDatabaseCallLog();

}  // namespace terminal
