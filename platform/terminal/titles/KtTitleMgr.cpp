#include "terminal/KtTitleMgr.h"

#include <charconv>
#include <cstdio>
#include <set>
#include <utility>

#include "afx/ModuleState.h"
#include "afx/Resources.h"
#include "terminal/TerminalModule.h"

namespace {

// The catalogue is a text resource of the library, one per resource language.
constexpr const char* kCatalogueType = "TEXTFILE";
constexpr const char* kCatalogueName = "FIELDCATALOG";
constexpr std::string_view kGroupKeyword = "GROUP";

// A positive decimal id that fits an int; field id 0 is reserved, since the
// field lists use item data 0 for rows that are no field.
bool ParseId(std::string_view text, int& id) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    return error == std::errc() && end == text.data() + text.size() && id > 0;
}

// Splits "head<TAB>rest" at the first tab; false when there is none.
bool SplitTab(std::string_view line, std::string_view& head, std::string_view& rest) {
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return false;
    head = line.substr(0, tab);
    rest = line.substr(tab + 1);
    return true;
}

bool Fail(int line, const char* why) {
    std::fprintf(stderr, "sheetport-terminal: field catalogue line %d: %s\n", line, why);
    return false;
}

}  // namespace

CKtTitleMgr::CKtTitleMgr() = default;

CKtTitleMgr::~CKtTitleMgr() = default;

int CKtTitleMgr::Init() {
    AFX_MANAGE_STATE(TerminalModuleState());
    // Through the module's resource handle, as every MFC resource load goes, so
    // that a module set with AfxSetResourceHandle can supply the catalogue.
    const HINSTANCE hResources = AfxGetResourceHandle();
    const HRSRC hInfo = FindResource(hResources, kCatalogueName, kCatalogueType);
    if (!hInfo) return 0;
    const auto* pText = static_cast<const char*>(LockResource(LoadResource(hResources, hInfo)));
    if (!pText) return 0;
    Catalogue loaded;
    if (!Parse(std::string_view(pText, SizeofResource(hResources, hInfo)), loaded)) return 0;
    m_catalogue = std::move(loaded);
    return 1;
}

bool CKtTitleMgr::Parse(std::string_view text, Catalogue& out) {
    std::set<UINT> groupIds;
    int line = 0;
    while (!text.empty()) {
        ++line;
        const size_t eol = text.find('\n');
        std::string_view lineText = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        if (!lineText.empty() && lineText.back() == '\r') lineText.remove_suffix(1);
        if (lineText.empty() || lineText.front() == '#') continue;

        std::string_view head, rest;
        if (!SplitTab(lineText, head, rest)) return Fail(line, "expected ID<TAB>NAME or GROUP<TAB>ID<TAB>NAME");
        if (head == kGroupKeyword) {
            std::string_view idText, name;
            int id = 0;
            if (!SplitTab(rest, idText, name)) return Fail(line, "expected GROUP<TAB>ID<TAB>NAME");
            if (!ParseId(idText, id)) return Fail(line, "bad group id");
            if (name.empty()) return Fail(line, "group without a name");
            if (!groupIds.insert(static_cast<UINT>(id)).second) return Fail(line, "group listed twice");
            out.groups.push_back(Group{static_cast<UINT>(id), std::string(name), {}});
            continue;
        }
        int id = 0;
        if (!ParseId(head, id)) return Fail(line, "bad field id");
        if (rest.empty()) return Fail(line, "field without a name");
        if (out.groups.empty()) return Fail(line, "field before the first group");
        if (!out.names.emplace(id, std::string(rest)).second) return Fail(line, "field listed twice");
        out.groups.back().fields.push_back(static_cast<UINT>(id));
    }
    if (out.groups.empty()) return Fail(line, "no field group");
    return true;
}

void CKtTitleMgr::GetFieldGroupNames(CUIntArray* pIDs, CStringArray* pNames) {
    if (!pIDs || !pNames) return;
    pIDs->RemoveAll();
    pNames->RemoveAll();
    for (const Group& group : m_catalogue.groups) {
        pIDs->Add(group.id);
        pNames->Add(CString(std::string_view(group.name)));
    }
}

int CKtTitleMgr::GetFieldGroupContent(int nGroup, CUIntArray* pFields) {
    if (!pFields) return 0;
    for (const Group& group : m_catalogue.groups) {
        if (group.id != static_cast<UINT>(nGroup)) continue;
        for (UINT field : group.fields) pFields->Add(field);
        return 1;
    }
    return 0;
}

int CKtTitleMgr::GetFieldName(int nField, char* pszBuffer) {
    if (!pszBuffer) return 0;
    const auto it = m_catalogue.names.find(nField);
    if (it == m_catalogue.names.end()) return 0;
    // The callers' buffer holds 32 bytes: a longer name is cut at a character boundary.
    AfxCopyTextBounded(pszBuffer, 32, it->second);
    return 1;
}
