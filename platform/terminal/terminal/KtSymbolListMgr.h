// The symbol library: markets and their groups, the symbols of a group, the
// user's own symbol lists, symbol records and the symbol search dialog, over
// the symbol database of one market set in the data folder.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>

#include "afx/CString.h"
#include "afx/Collections.h"
#include "afx/Types.h"
#include "terminal/GroupInfo.h"
#include "terminal/SymbolInfo.h"

struct ExchInfo;  // exchange record of the original interface; callers pass null
class CListID;    // list filter of the original interface; callers pass null

namespace terminal {
class SymbolLibraryState;
}

class CKtSymbolListMgr {
public:
    CKtSymbolListMgr();
    virtual ~CKtSymbolListMgr();
    CKtSymbolListMgr(const CKtSymbolListMgr&) = delete;
    CKtSymbolListMgr& operator=(const CKtSymbolListMgr&) = delete;

    // Reads one market set of <pszFolder>/symbols.db into memory: nMarket 1
    // picks the CN set, any other value the TW set. The other arguments are
    // accepted and not used. Non-zero when the library is ready; a failure
    // (no database, not a symbol database, a set without symbols) changes
    // nothing and says why on standard error.
    int Init(const char* pszFolder, int nMarket, int nArg3, int nArg4, CStringArray* pArg5, int nArg6, int nArg7);
    // Re-reads the same folder and set; on failure keeps the data it had and
    // returns 0. Group handles and list objects handed out before a
    // successful re-read are no longer valid after it.
    int UpdateKtSymbolList();

    // The record of a code; a code without exchange part also finds the
    // default exchange's symbol of that symbol part.
    int GetSymbolInfo(const char* pszCode, ExchInfo* pExch, int nArg, SymbolInfo* pInfo);
    int IsDefaultExchange(int nExchangeID);
    // Splits a code into its symbol part and its exchange part; the exchange
    // part is empty when the text carries no known exchange suffix.
    std::pair<CString, CString> GetSymbolAndExchID(const CString& strText);
    // The length of the symbol part GetSymbolAndExchID splits off, without
    // making strings: a list asks it for every row it shows.
    std::size_t SymbolPartLength(std::string_view text);

    // Shows the modal symbol search over hOwner with strText typed; non-zero
    // when the user chose a symbol, whose record is then in info.
    static int DoSearchUI(CKtSymbolListMgr* pMgr, HWND hOwner, CString strText, SymbolInfo& info, int nArg, CListID* pFilter);

    // Every symbol, in database order, in a new[] array that becomes the caller's.
    int GetAllSymbolInfos(SymbolInfo** ppInfos, int* pnCount);

    // The user's own lists (kind 1): their number, and the list objects
    // themselves (CSymbolList, owned by the library) appended to arrOut.
    int GetKtSymbolListCount(int nKind);
    int GetSymbolList(CPtrArray& arrOut, int nKind);

    // Markets (pGroup null) and the groups of a market (pGroup its handle).
    int GetGroupCount(int nKind, void* pGroup);
    int GetGroupInfo(int nKind, void* pGroup, int nIndex, GroupInfo* pInfo);
    // The handle of a market or group; an unknown id gives the handle of an
    // empty group (no groups, no symbols).
    int GetGroupHandle(int nKind, const char* pszID, void** ppGroup, int nArg);
    int GetGroupSymbolCount(void* pGroup);
    int GetGroupSymbolInfo(void* pGroup, int nIndex, SymbolInfo* pInfo);

private:
    std::unique_ptr<terminal::SymbolLibraryState> m_pState;  // null until Init succeeds
};

namespace terminal {

// A record's code as lists show it: a code of the default exchange without
// its exchange suffix, any other whole. Without a manager, the code as is.
CString ShownSymbolCode(CKtSymbolListMgr* pMgr, const SymbolInfo& info);
// The length of that shown code, which is always a start of the record's code.
std::size_t ShownSymbolCodeLength(CKtSymbolListMgr* pMgr, const SymbolInfo& info);

}  // namespace terminal
