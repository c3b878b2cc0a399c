/*
 * Answers symbol, exchange, group and user-list queries from one loaded catalog, through C-style
 * calls that return a count or 1 for success and 0 for failure. Init loads a market set and builds
 * the state object that the queries read; UpdateKtSymbolList loads the same folder and set again
 * and swaps in a fresh state. Both also publish the catalog as the process-wide current one,
 * sharing ownership with the state. Groups are passed around as opaque handles that the state
 * turns back into records, and results are copied into buffers or arrays of the caller.
 */
#include "terminal/KtSymbolListMgr.h"

#include <cstring>
#include <iostream>

#include "symbols/SymbolLibraryState.h"
#include "terminal/SymbolCatalogLoader.h"
#include "terminal/SymbolData.h"
#include "terminal/SymbolSearch.h"

using terminal::GroupRecord;
using terminal::SymbolLibraryState;

namespace {

// The one kind of markets, groups and lists the library serves.
constexpr int kKindStandard = 1;

std::shared_ptr<const terminal::SymbolCatalog> Load(const std::string& folder, int set) {
    std::string error;
    auto catalog = terminal::LoadSymbolCatalog(folder, set, error);
    if (!catalog) std::cerr << "symbol library: " << error << '\n';
    return catalog;
}

// Copies the record byte for byte, so SymbolInfo must stay trivially copyable; GetAllSymbolInfos
// relies on the same for its whole array.
void CopyRecord(const SymbolInfo& from, SymbolInfo* to) { std::memcpy(to, &from, sizeof(SymbolInfo)); }

}  // namespace

CKtSymbolListMgr::CKtSymbolListMgr() = default;

CKtSymbolListMgr::~CKtSymbolListMgr() {
    // The current catalog is cleared only while it is still the one this object holds, so
    // destroying an older manager does not take away a catalog that another one has published
    // since.
    if (m_pState && terminal::CurrentSymbolCatalog() == m_pState->SharedCatalog()) {
        terminal::SetCurrentSymbolCatalog(nullptr);
    }
}

int CKtSymbolListMgr::Init(const char* pszFolder, int nMarket, int, int, CStringArray*, int, int) {
    if (!pszFolder) return 0;
    // Only 1 asks for the CN set; every other flag opens the TW set.
    const int set = nMarket == terminal::kMarketSetCN ? terminal::kMarketSetCN : terminal::kMarketSetTW;
    auto catalog = Load(pszFolder, set);
    // A failed load returns before anything is assigned, so an earlier state and the published
    // catalog stay in use.
    if (!catalog) return 0;
    m_pState = std::make_unique<SymbolLibraryState>(pszFolder, set, catalog);
    terminal::SetCurrentSymbolCatalog(std::move(catalog));
    return 1;
}

int CKtSymbolListMgr::UpdateKtSymbolList() {
    if (!m_pState) return 0;
    auto catalog = Load(m_pState->Folder(), m_pState->MarketSet());
    if (!catalog) return 0;
    // The new state is fully built from the old one's folder and set before the assignment
    // destroys the old one. Keep that order, as the arguments are read from the object being
    // replaced.
    m_pState = std::make_unique<SymbolLibraryState>(m_pState->Folder(), m_pState->MarketSet(), catalog);
    terminal::SetCurrentSymbolCatalog(std::move(catalog));
    return 1;
}

int CKtSymbolListMgr::GetSymbolInfo(const char* pszCode, ExchInfo*, int, SymbolInfo* pInfo) {
    if (!m_pState || !pszCode || !pInfo) return 0;
    const terminal::SymbolCatalog& catalog = m_pState->Catalog();
    const SymbolInfo* found = catalog.FindCode(pszCode);
    // The second lookup is made only when the text carries no known exchange suffix. If the
    // default suffix were TW, "2330" would be tried again as "2330.TW", while "2330.TW" that was
    // not found fails at once.
    if (!found && GetSymbolAndExchID(pszCode).second.IsEmpty()) {
        // A code of the default exchange may be given without its exchange part.
        if (const terminal::ExchangeRecord* exchange = catalog.DefaultExchange()) {
            found = catalog.FindCode(std::string(pszCode) + "." + exchange->suffix);
        }
    }
    if (!found) return 0;
    CopyRecord(*found, pInfo);
    return 1;
}

int CKtSymbolListMgr::IsDefaultExchange(int nExchangeID) {
    if (!m_pState) return 0;
    const terminal::ExchangeRecord* exchange = m_pState->Catalog().DefaultExchange();
    return exchange && exchange->id == nExchangeID ? 1 : 0;
}

std::pair<CString, CString> CKtSymbolListMgr::GetSymbolAndExchID(const CString& strText) {
    const std::size_t length = SymbolPartLength(strText.View());
    // This return also covers the case without a state, because SymbolPartLength then gives the
    // full length; the loop below may therefore use m_pState unchecked.
    if (length == strText.View().size()) return {strText, CString()};
    const std::string_view suffix = strText.View().substr(length + 1);
    for (const terminal::ExchangeRecord& exchange : m_pState->Catalog().Exchanges()) {
        // The suffix is returned as the catalog spells it, not as it was typed: with an exchange
        // suffix TW, "2330.tw" gives "2330" and "TW".
        if (AfxCompareNoCase(suffix, exchange.suffix) == 0)
            return {strText.Left(static_cast<int>(length)), CString(exchange.suffix.c_str())};
    }
    return {strText, CString()};
}

// Gives the length of the text before its exchange suffix, or the full length when there is none.
// Only what follows the last dot is compared, and it must match a catalog exchange, so with suffix
// TW "A.B.TW" gives 3 but "A.B" stays whole at 3 because B is no exchange.
std::size_t CKtSymbolListMgr::SymbolPartLength(std::string_view text) {
    const std::size_t dot = text.rfind('.');
    if (!m_pState || dot == std::string_view::npos) return text.size();
    const std::string_view suffix = text.substr(dot + 1);
    for (const terminal::ExchangeRecord& exchange : m_pState->Catalog().Exchanges()) {
        if (AfxCompareNoCase(suffix, exchange.suffix) == 0) return dot;
    }
    return text.size();
}

int CKtSymbolListMgr::DoSearchUI(CKtSymbolListMgr* pMgr, HWND hOwner, CString strText, SymbolInfo& info, int, CListID*) {
    const terminal::SymbolSearchHandler& handler = terminal::CurrentSymbolSearchHandler();
    if (!handler) {
        std::cerr << "symbol search: no search dialog is available\n";
        return 0;
    }
    return handler(pMgr, hOwner, strText, info);
}

int CKtSymbolListMgr::GetAllSymbolInfos(SymbolInfo** ppInfos, int* pnCount) {
    // The outputs are cleared before any check, so a failed call leaves no stale pointer or count.
    // An empty catalog is a success with a null array and count 0.
    if (ppInfos) *ppInfos = nullptr;
    if (pnCount) *pnCount = 0;
    if (!m_pState || !ppInfos || !pnCount) return 0;
    const std::vector<SymbolInfo>& symbols = m_pState->Catalog().Symbols();
    if (symbols.empty()) return 1;
    // The array passes to the caller, who has to release it with delete[]. It is a copy and does
    // not change when the catalog is replaced.
    auto* out = new SymbolInfo[symbols.size()];
    std::memcpy(out, symbols.data(), symbols.size() * sizeof(SymbolInfo));
    *ppInfos = out;
    *pnCount = static_cast<int>(symbols.size());
    return 1;
}

int CKtSymbolListMgr::GetKtSymbolListCount(int nKind) {
    if (!m_pState || nKind != kKindStandard) return 0;
    return static_cast<int>(m_pState->Catalog().UserLists().size());
}

int CKtSymbolListMgr::GetSymbolList(CPtrArray& arrOut, int nKind) {
    if (!m_pState || nKind != kKindStandard) return 0;
    const auto& lists = m_pState->UserLists();
    // These are borrowed pointers: the lists stay owned by the smart pointers in the state, so the
    // caller must not delete them.
    for (const auto& list : lists) arrOut.Add(list.get());
    return static_cast<int>(lists.size());
}

int CKtSymbolListMgr::GetGroupCount(int nKind, void* pGroup) {
    if (nKind != kKindStandard) return 0;
    // A null handle stands for the top level, whose children are the markets; GetGroupInfo treats
    // null the same way, so a caller can walk the tree from there.
    if (!pGroup) return m_pState ? static_cast<int>(m_pState->Catalog().Markets().size()) : 0;
    const GroupRecord* group = m_pState ? m_pState->GroupOf(pGroup) : SymbolLibraryState::EmptyGroupOf(pGroup);
    return group ? static_cast<int>(group->childGroups.size()) : 0;
}

int CKtSymbolListMgr::GetGroupInfo(int nKind, void* pGroup, int nIndex, GroupInfo* pInfo) {
    if (nKind != kKindStandard || !pInfo || nIndex < 0 || !m_pState) return 0;
    const terminal::SymbolCatalog& catalog = m_pState->Catalog();
    const std::vector<std::size_t>* children = &catalog.Markets();
    if (pGroup) {
        const GroupRecord* group = m_pState->GroupOf(pGroup);
        if (!group) return 0;
        children = &group->childGroups;
    }
    if (static_cast<std::size_t>(nIndex) >= children->size()) return 0;
    // The lookup has two steps, since children holds positions in Groups() and not records. With
    // markets at positions 0 and 3, nIndex 1 reads Groups()[3].
    const GroupRecord& child = catalog.Groups()[(*children)[static_cast<std::size_t>(nIndex)]];
    SetGroupInfo(*pInfo, child.id, child.name);
    return 1;
}

int CKtSymbolListMgr::GetGroupHandle(int nKind, const char* pszID, void** ppGroup, int) {
    if (nKind != kKindStandard || !ppGroup) return 0;
    // An unknown id, a null id or a missing state still sets *ppGroup, to the empty group's
    // handle, while the return value 0 tells the caller that nothing was found.
    const GroupRecord* group = m_pState && pszID ? m_pState->Catalog().FindGroup(pszID) : nullptr;
    *ppGroup = group ? SymbolLibraryState::HandleOf(*group) : SymbolLibraryState::EmptyGroupHandle();
    return group ? 1 : 0;
}

int CKtSymbolListMgr::GetGroupSymbolCount(void* pGroup) {
    const GroupRecord* group = m_pState ? m_pState->GroupOf(pGroup) : SymbolLibraryState::EmptyGroupOf(pGroup);
    return group ? static_cast<int>(group->members.size()) : 0;
}

int CKtSymbolListMgr::GetGroupSymbolInfo(void* pGroup, int nIndex, SymbolInfo* pInfo) {
    if (!m_pState || !pInfo || nIndex < 0) return 0;
    const GroupRecord* group = m_pState->GroupOf(pGroup);
    if (!group || static_cast<std::size_t>(nIndex) >= group->members.size()) return 0;
    // A group's members are positions in Symbols(), so the index goes through the member list
    // first. The earlier test for a negative nIndex is what makes the casts to an unsigned type
    // valid.
    CopyRecord(m_pState->Catalog().Symbols()[group->members[static_cast<std::size_t>(nIndex)]], pInfo);
    return 1;
}

namespace terminal {

CString ShownSymbolCode(CKtSymbolListMgr* pMgr, const SymbolInfo& info) {
    const CString code(SymbolCode(info));
    if (pMgr && pMgr->IsDefaultExchange(info.nExchID)) return pMgr->GetSymbolAndExchID(code).first;
    return code;
}

// Measures the text that ShownSymbolCode would return without building a string. The two must keep
// the same rule: the suffix is dropped only for the default exchange, and a null pMgr leaves the
// code whole.
std::size_t ShownSymbolCodeLength(CKtSymbolListMgr* pMgr, const SymbolInfo& info) {
    const std::string_view code = SymbolCode(info);
    if (pMgr && pMgr->IsDefaultExchange(info.nExchID)) return pMgr->SymbolPartLength(code);
    return code.size();
}

}  // namespace terminal
