#include "terminal/SymbolCatalogLoader.h"

#include <unordered_set>

#include "terminal/SymbolStore.h"

namespace terminal {

namespace {

std::vector<std::string> KnownCodes(const SymbolCatalog& catalog, const std::vector<std::string>& codes) {
    std::vector<std::string> known;
    known.reserve(codes.size());
    for (const std::string& code : codes) {
        if (catalog.FindCode(code)) known.push_back(code);
    }
    return known;
}

}  // namespace

std::shared_ptr<const SymbolCatalog> BuildSymbolCatalog(const MarketSetData& rows) {
    auto catalog = std::make_shared<SymbolCatalog>();
    for (const ExchangeRow& e : rows.exchanges) catalog->AddExchange({e.id, e.suffix, e.name, e.isDefault});
    catalog->ReserveSymbols(rows.symbols.size());
    for (const SymbolRow& s : rows.symbols) catalog->AddSymbol(s.exchangeId, s.code, s.name);
    for (const MarketRow& market : rows.markets) {
        GroupRecord record{market.id, market.name, {}, {}};
        std::unordered_set<std::string_view> seen;
        for (const GroupRow& group : market.groups) {
            for (const std::string& code : group.memberCodes) {
                if (catalog->FindCode(code) && seen.insert(code).second) record.memberCodes.push_back(code);
            }
        }
        const std::size_t index = catalog->AddGroup(std::move(record));
        for (const GroupRow& group : market.groups) {
            catalog->AddGroup({group.id, group.name, KnownCodes(*catalog, group.memberCodes), {}},
                              static_cast<long>(index));
        }
    }
    for (const UserListRow& list : rows.userLists) catalog->AddUserList({list.id, list.name, list.entries});
    return catalog;
}

std::shared_ptr<const SymbolCatalog> LoadSymbolCatalog(const std::filesystem::path& folder, int set,
                                                       std::string& error) {
    MarketSetData rows;
    const std::filesystem::path database = SymbolDatabasePath(folder);
    if (!ReadMarketSet(database, set, rows, error)) return nullptr;
    const std::string setName(MarketSetName(set));
    if (rows.symbols.empty()) {
        error = database.string() + ": set " + setName + " has no symbols";
        return nullptr;
    }
    std::size_t defaults = 0;
    for (const ExchangeRow& e : rows.exchanges) defaults += e.isDefault ? 1 : 0;
    if (defaults != 1) {
        error = database.string() + ": set " + setName + " has " + std::to_string(defaults) +
                " default exchanges, expected exactly one";
        return nullptr;
    }
    try {
        return BuildSymbolCatalog(rows);
    } catch (const std::bad_alloc&) {
        error = database.string() + ": out of memory";
        return nullptr;
    }
}

}  // namespace terminal
