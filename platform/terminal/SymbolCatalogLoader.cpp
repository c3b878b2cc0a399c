/*
 * Turns the stored rows of one market set into a catalog that callers share read-only. The symbols
 * have to be in the catalog and searchable before AddRows runs, because it drops group members
 * whose code is unknown. Each market gets the union of its groups' members.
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
    // Subtracting this from a pointer returned by FindCode gives the symbol's index. Nothing below
    // adds symbols, so the array does not move.
    const SymbolInfo* first = catalog.Symbols().data();
    std::vector<bool> inMarket(catalog.Symbols().size());  // by symbol index, for the market being built
    for (MarketRow& market : rows.markets) {
        GroupRecord record{std::move(market.id), std::move(market.name), {}, {}};
        // Held apart because the market must be added first: its groups need its index as parent.
        std::vector<std::vector<std::string>> known(market.groups.size());  // each group's known codes
        for (std::size_t g = 0; g < market.groups.size(); ++g) {
            known[g].reserve(market.groups[g].memberCodes.size());
            for (std::string& code : market.groups[g].memberCodes) {
                const SymbolInfo* info = catalog.FindCode(code);
                if (!info) continue;
                // A symbol joins the market once, at its first appearance: groups A,B and B,C give
                // the market A,B,C, while each group keeps its own B.
                if (const auto symbol = static_cast<std::size_t>(info - first); !inMarket[symbol]) {
                    inMarket[symbol] = true;
                    // Copied here because the code itself is moved into the group's list below.
                    record.memberCodes.push_back(code);
                }
                known[g].push_back(std::move(code));
            }
        }
        // Clears just the flags this market set, which is cheaper than wiping one per symbol. It
        // has to happen before the record is moved away.
        for (const std::string& code : record.memberCodes) {
            inMarket[static_cast<std::size_t>(catalog.FindCode(code) - first)] = false;
        }
        const std::size_t index = catalog.AddGroup(std::move(record));
        for (std::size_t g = 0; g < market.groups.size(); ++g) {
            GroupRow& group = market.groups[g];
            catalog.AddGroup({std::move(group.id), std::move(group.name), std::move(known[g]), {}},
                             static_cast<long>(index));
        }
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
    // AddRows moves texts out of its argument, so it works on a copy and the caller's rows stay
    // intact.
    MarketSetData rest = rows;
    AddRows(*catalog, rest);
    return catalog;
}

std::shared_ptr<const SymbolCatalog> LoadSymbolCatalog(const std::filesystem::path& folder, int set,
                                                       std::string& error) {
    MarketSetData rows;  // all but the symbols
    auto catalog = std::make_shared<SymbolCatalog>();
    const std::filesystem::path database = SymbolDatabasePath(folder);
    if (!ReadMarketSet(database, set, rows, *catalog, error)) return nullptr;
    const std::string setName(MarketSetName(set));
    if (catalog->Symbols().empty()) {
        error = database.string() + ": set " + setName + " has no symbols";
        return nullptr;
    }
    // DefaultExchange returns the first exchange marked default, so a set with none or several is
    // refused instead of leaving the choice to row order.
    std::size_t defaults = 0;
    for (const ExchangeRow& e : rows.exchanges) defaults += e.isDefault ? 1 : 0;
    if (defaults != 1) {
        error = database.string() + ": set " + setName + " has " + std::to_string(defaults) +
                " default exchanges, expected exactly one";
        return nullptr;
    }
    AddRows(*catalog, rows);
    return catalog;
}

}  // namespace terminal
