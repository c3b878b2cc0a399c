/*
 * Answers symbol lookups by code through plain C-style functions, from whichever catalog is
 * current. Each lookup is counted in a shared call log before its arguments are checked. Results
 * are copied out, so they do not depend on the catalog's lifetime.
 */
#include "terminal/SymbolDatabase.h"

#include <cstring>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "terminal/SymbolCatalog.h"

namespace {

// The caller receives an array made with new[]; no matches give null and a count of 0.
SymbolInfo* HandOut(const std::vector<const SymbolInfo*>& found, int* pnCount) {
    *pnCount = static_cast<int>(found.size());
    if (found.empty()) return nullptr;
    auto* out = new SymbolInfo[found.size()];
    for (std::size_t i = 0; i < found.size(); ++i) std::memcpy(&out[i], found[i], sizeof(SymbolInfo));
    return out;
}

}  // namespace

terminal::SymbolDatabaseCalls& terminal::SymbolDatabaseCallLog() {
    static SymbolDatabaseCalls calls;
    return calls;
}

int EDBGetSymbolInfo(const char* code, SymbolInfo* pInfo) {
    ++terminal::SymbolDatabaseCallLog().getSymbolInfo;
    // Holding the shared pointer keeps the found record alive until it has been copied.
    const auto catalog = terminal::CurrentSymbolCatalog();
    if (!catalog || !code || !pInfo) return 0;
    const SymbolInfo* found = catalog->FindCode(code);
    if (!found) return 0;
    std::memcpy(pInfo, found, sizeof(SymbolInfo));
    return 1;
}

int EDBGetSymbolInfos(const char* codes, SymbolInfo** ppInfos, int* pnCount) {
    auto& log = terminal::SymbolDatabaseCallLog();
    ++log.getSymbolInfos;
    log.lastCodes = codes ? codes : "";
    // Outputs are cleared before the checks, so a call that returns 0 leaves no stale values in
    // them.
    if (ppInfos) *ppInfos = nullptr;
    if (pnCount) *pnCount = 0;
    const auto catalog = terminal::CurrentSymbolCatalog();
    if (!catalog || !ppInfos || !pnCount) return 0;
    std::vector<const SymbolInfo*> found;
    std::unordered_set<std::string_view> asked;
    const std::string_view text = codes ? codes : "";
    // The last piece sets pos to size + 1, which ends the loop. "A,,B,A" asks for A and B: the
    // empty piece and the repeat are skipped.
    for (std::size_t pos = 0; pos <= text.size();) {
        std::size_t comma = text.find(',', pos);
        if (comma == std::string_view::npos) comma = text.size();
        const std::string_view code = text.substr(pos, comma - pos);
        pos = comma + 1;
        if (code.empty() || !asked.insert(code).second) continue;
        if (const SymbolInfo* info = catalog->FindCode(code)) found.push_back(info);
    }
    *ppInfos = HandOut(found, pnCount);
    // Success means the query ran, even if no code was found.
    return 1;
}
