/*
 * Converts market set numbers to their short names and back, and totals the groups over a data
 * set's markets.
 */
#include "terminal/SymbolData.h"

namespace terminal {

std::string_view MarketSetName(int set) {
    switch (set) {
    case kMarketSetTW: return "TW";
    case kMarketSetCN: return "CN";
    default: return {};
    }
}

int MarketSetFromName(std::string_view name) {
    if (name == "TW") return kMarketSetTW;
    if (name == "CN") return kMarketSetCN;
    // Matching is exact: "tw" gives -1.
    return -1;
}

std::size_t MarketSetData::GroupCount() const {
    std::size_t count = 0;
    for (const MarketRow& market : markets) count += market.groups.size();
    return count;
}

}  // namespace terminal
