// What an open symbol library holds: where it was read from, the catalog of
// its market set, the user's lists as list objects, and the group handles it
// hands out. Replaced as a whole by every successful (re)read, which is what
// makes old handles and list objects invalid at that point.
#pragma once

#include "TerminalInternal.h"

#include <memory>
#include <string>
#include <vector>

#include "terminal/SymbolCatalog.h"

class CSymbolList;

namespace terminal {

class SymbolLibraryState {
public:
    SymbolLibraryState(std::string folder, int set, std::shared_ptr<const SymbolCatalog> catalog);
    ~SymbolLibraryState();
    SymbolLibraryState(const SymbolLibraryState&) = delete;
    SymbolLibraryState& operator=(const SymbolLibraryState&) = delete;

    const std::string& Folder() const { return m_folder; }
    int MarketSet() const { return m_set; }
    const SymbolCatalog& Catalog() const { return *m_catalog; }
    const std::shared_ptr<const SymbolCatalog>& SharedCatalog() const { return m_catalog; }

    // Group handles are addresses of the catalog's group records, or of one
    // empty group shared by every library (for ids nobody knows).
    static void* EmptyGroupHandle();
    static void* HandleOf(const GroupRecord& group);
    // The group behind a handle of this state or the empty group; null for
    // anything else (a stale handle of an earlier read, a stray pointer).
    const GroupRecord* GroupOf(const void* handle) const;
    static const GroupRecord* EmptyGroupOf(const void* handle);

    // The user's lists as list objects, made on first use (they load their
    // records from the database functions, i.e. from the installed catalog).
    const std::vector<std::unique_ptr<CSymbolList>>& UserLists();

private:
    std::string m_folder;                                   // the data folder given to Init
    int m_set;                                              // market set: 0 TW, 1 CN
    std::shared_ptr<const SymbolCatalog> m_catalog;         // never null
    std::vector<std::unique_ptr<CSymbolList>> m_userLists;  // owned; handed out by pointer
    bool m_userListsMade = false;                           // m_userLists has been built
};

}  // namespace terminal
