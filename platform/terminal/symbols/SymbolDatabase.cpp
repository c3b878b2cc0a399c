#include "terminal/SymbolDatabase.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "afx/CString.h"
#include "terminal/SymbolCatalog.h"

namespace {

SymbolInfo* HandOut(const std::vector<const SymbolInfo*>& found, int* pnCount) {
    *pnCount = static_cast<int>(found.size());
    if (found.empty()) return nullptr;
    auto* out = new SymbolInfo[found.size()];
    for (std::size_t i = 0; i < found.size(); ++i) std::memcpy(&out[i], found[i], sizeof(SymbolInfo));
    return out;
}

std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Whether a record's code starts with needle (already folded, no NUL in
// it), letters matched without case. The code's NUL, or its field's end,
// ends the match, so the code is not measured first.
bool CodeStartsWithFolded(const SymbolInfo& info, std::string_view needle) {
    if (needle.size() > sizeof info.szCode) return false;
    for (std::size_t i = 0; i < needle.size(); ++i) {
        if (AfxFoldAscii(info.szCode[i]) != needle[i]) return false;
    }
    return true;
}

// needle is already folded.
bool StartsWithFolded(std::string_view text, std::string_view needle) {
    if (text.size() < needle.size()) return false;
    for (std::size_t i = 0; i < needle.size(); ++i) {
        if (AfxFoldAscii(text[i]) != needle[i]) return false;
    }
    return true;
}

// Whether text holds needle (already folded, not empty), letters matched
// without case. This runs over every name of the library for each search:
// the starts to try are found with the library's byte search, for the
// needle's first byte and, for a letter, its capital too.
bool ContainsFolded(std::string_view text, std::string_view needle) {
    const char first = needle[0];
    const char capital = first >= 'a' && first <= 'z' ? static_cast<char>(first - 'a' + 'A') : first;
    std::size_t lower = text.find(first), upper = capital != first ? text.find(capital) : std::string_view::npos;
    while (true) {
        const std::size_t start = std::min(lower, upper);
        if (start == std::string_view::npos || start + needle.size() > text.size()) return false;
        if (StartsWithFolded(text.substr(start), needle)) return true;
        if (start == lower) lower = text.find(first, start + 1);
        else upper = text.find(capital, start + 1);
    }
}

// needle is already folded. A needle without ASCII letters folds to itself:
// a plain search, which the library does with its fast byte scans.
bool HasAsciiLetter(std::string_view needle) {
    for (char c : needle) {
        if (c >= 'a' && c <= 'z') return true;
    }
    return false;
}

}  // namespace

void EDBFindSymbol(const char* text, SymbolInfo** ppInfos, int* pnCount, int) {
    ++terminal::SymbolDatabaseCallLog().findSymbol;
    if (ppInfos) *ppInfos = nullptr;
    if (pnCount) *pnCount = 0;
    const auto catalog = terminal::CurrentSymbolCatalog();
    if (!catalog || !text || !ppInfos || !pnCount) return;
    std::string needle(TrimBlanks(text));
    if (needle.empty()) return;
    for (char& c : needle) c = AfxFoldAscii(c);
    std::vector<const SymbolInfo*> found;
    const bool bFold = HasAsciiLetter(needle);
    for (const SymbolInfo& info : catalog->Symbols()) {
        const std::string_view name = SymbolName(info);
        const bool bInName = bFold ? ContainsFolded(name, needle) : name.find(needle) != std::string_view::npos;
        if (bInName || CodeStartsWithFolded(info, needle)) found.push_back(&info);
    }
    *ppInfos = HandOut(found, pnCount);
}

terminal::SymbolDatabaseCalls& terminal::SymbolDatabaseCallLog() {
    static SymbolDatabaseCalls calls;
    return calls;
}

int EDBGetSymbolInfo(const char* code, SymbolInfo* pInfo) {
    ++terminal::SymbolDatabaseCallLog().getSymbolInfo;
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
    if (ppInfos) *ppInfos = nullptr;
    if (pnCount) *pnCount = 0;
    const auto catalog = terminal::CurrentSymbolCatalog();
    if (!catalog || !ppInfos || !pnCount) return 0;
    const std::string_view text = codes ? codes : "";
    std::vector<std::string_view> asked;
    for (std::size_t pos = 0; pos <= text.size();) {
        std::size_t comma = text.find(',', pos);
        if (comma == std::string_view::npos) comma = text.size();
        if (comma > pos) asked.push_back(text.substr(pos, comma - pos));
        pos = comma + 1;
    }
    // All codes are looked up in one call, so that the misses of a large
    // catalog overlap instead of adding up.
    const std::vector<long> symbols = catalog->FindCodeIndexes(asked);
    std::vector<const SymbolInfo*> found;
    found.reserve(asked.size());
    // A code names one symbol, so a code asked twice is the symbol answered
    // before: a flag per symbol, no set of codes.
    std::vector<bool> answered(catalog->Symbols().size());
    for (const long symbol : symbols) {
        if (symbol < 0 || answered[static_cast<std::size_t>(symbol)]) continue;
        answered[static_cast<std::size_t>(symbol)] = true;
        found.push_back(&catalog->Symbols()[static_cast<std::size_t>(symbol)]);
    }
    *ppInfos = HandOut(found, pnCount);
    return 1;
}
