/*
 * Builds the in-memory catalog, either from rows already in memory or straight from the database.
 * In both cases symbols are appended and indexed first, because group members are stored as symbol
 * indexes, and AddRows then adds what is left. Loading returns null with a reason in error when
 * the read fails, the set is empty or its default exchange is not unique.
 */
#include "terminal/SymbolCatalogLoader.h"

#include <vector>

#include "terminal/SymbolStore.h"

namespace terminal {

namespace {

// Everything but the symbols, which the catalog already holds; the rows' texts are moved out.
void AddRows(SymbolCatalog& catalog, MarketSetData& rows) {
    for (ExchangeRow& e : rows.exchanges) {
        catalog.AddExchange({e.id, std::move(e.suffix), std::move(e.name), e.isDefault});
    }
    for (MarketRow& market : rows.markets) {
        std::vector<GroupRecord> groups;
        groups.reserve(market.groups.size());
        for (GroupRow& group : market.groups) {
            GroupRecord record{std::move(group.id), std::move(group.name), {}, {}};
            record.members.reserve(group.memberCodes.size());
            for (const std::string& code : group.memberCodes) {
                const long symbol = catalog.FindCodeIndex(code);
                // A code the catalog does not know gives a negative index, and the member is
                // dropped without an error.
                if (symbol >= 0) record.members.push_back(static_cast<std::uint32_t>(symbol));
            }
            groups.push_back(std::move(record));
        }
        catalog.AddMarket({std::move(market.id), std::move(market.name), {}, {}}, std::move(groups));
    }
    for (UserListRow& list : rows.userLists) {
        catalog.AddUserList({std::move(list.id), std::move(list.name), std::move(list.entries)});
    }
}

}  // namespace

std::shared_ptr<const SymbolCatalog> BuildSymbolCatalog(const MarketSetData& rows) {
    auto catalog = std::make_shared<SymbolCatalog>();
    catalog->ReserveSymbols(rows.symbols.size());
    for (const SymbolRow& s : rows.symbols) catalog->AppendSymbol(s.exchangeId, s.code, s.name);
    catalog->IndexSymbols();
    // AddRows moves texts out of its argument, so it gets a copy and the caller's rows stay whole.
    MarketSetData rest = rows;
    AddRows(*catalog, rest);
    return catalog;
}

std::shared_ptr<const SymbolCatalog> LoadSymbolCatalog(const std::filesystem::path& folder, int set, std::string& error) {
    MarketSetData rows;  // all but the symbols
    auto catalog = std::make_shared<SymbolCatalog>();
    const std::filesystem::path database = SymbolDatabasePath(folder);
    if (!ReadMarketSet(database, set, rows, *catalog, error)) return nullptr;
    const std::string setName(MarketSetName(set));
    if (catalog->Symbols().empty()) {
        error = database.string() + ": set " + setName + " has no symbols";
        return nullptr;
    }
    std::size_t defaults = 0;
    for (const ExchangeRow& e : rows.exchanges) defaults += e.isDefault ? 1 : 0;
    // Both none and several are refused: two flagged exchanges give defaults = 2 and the set is
    // not loaded.
    if (defaults != 1) {
        error = database.string() + ": set " + setName + " has " + std::to_string(defaults) +
                " default exchanges, expected exactly one";
        return nullptr;
    }
    // The reader has already put markets and groups into the catalog and left rows.markets empty,
    // so this adds exchanges and user lists only.
    AddRows(*catalog, rows);
    return catalog;
}

}  // namespace terminal
