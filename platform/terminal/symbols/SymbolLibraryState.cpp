/*
 * Turns group records into opaque handles and back, and builds the user's list objects on demand.
 * Handles are plain record addresses, so GroupOf accepts one only if it is the shared empty group
 * or lies exactly on a record of this state's catalog. The list objects stay owned here; callers
 * get a reference to the vector.
 */
#include "symbols/SymbolLibraryState.h"

#include <cstdint>

#include "symbols/SymbolList.h"
#include "terminal/FixedText.h"

namespace terminal {

namespace {
GroupRecord& SharedEmptyGroup() {
    // One static object keeps the same address across library re-reads, so its handle stays
    // recognisable.
    static GroupRecord empty;
    return empty;
}
}  // namespace

SymbolLibraryState::SymbolLibraryState(std::string folder, int set, std::shared_ptr<const SymbolCatalog> catalog)
    : m_folder(std::move(folder)), m_set(set), m_catalog(std::move(catalog)) {}

SymbolLibraryState::~SymbolLibraryState() = default;

void* SymbolLibraryState::EmptyGroupHandle() { return &SharedEmptyGroup(); }

void* SymbolLibraryState::HandleOf(const GroupRecord& group) { return const_cast<GroupRecord*>(&group); }

const GroupRecord* SymbolLibraryState::EmptyGroupOf(const void* handle) {
    return handle == EmptyGroupHandle() ? &SharedEmptyGroup() : nullptr;
}

const GroupRecord* SymbolLibraryState::GroupOf(const void* handle) const {
    if (const GroupRecord* empty = EmptyGroupOf(handle)) return empty;
    const std::vector<GroupRecord>& groups = m_catalog->Groups();
    if (!handle || groups.empty()) return nullptr;
    // Compared as addresses so that a foreign pointer is refused, not dereferenced.
    const auto address = reinterpret_cast<std::uintptr_t>(handle);
    const auto first = reinterpret_cast<std::uintptr_t>(groups.data());
    // Unsigned, so it wraps for an address below the first record; the next line rejects that
    // case. Two record sizes past the start gives index 2, one byte more is refused.
    const std::uintptr_t offset = address - first;
    if (address < first || offset % sizeof(GroupRecord) != 0) return nullptr;
    const std::size_t index = offset / sizeof(GroupRecord);
    return index < groups.size() ? &groups[index] : nullptr;
}

const std::vector<std::unique_ptr<CSymbolList>>& SymbolLibraryState::UserLists() {
    // A flag, not an emptiness test, so a catalog without user lists is walked once.
    if (!m_userListsMade) {
        m_userListsMade = true;
        for (const UserListRecord& record : m_catalog->UserLists()) {
            auto list = std::make_unique<CSymbolList>();
            CopyFixedText(list->m_szID, record.id);
            CopyFixedText(list->m_szName, record.name);
            if (!record.idText.empty()) list->AppendIDs(CString(record.idText.c_str()), FALSE, FALSE);
            m_userLists.push_back(std::move(list));
        }
    }
    return m_userLists;
}

}  // namespace terminal
