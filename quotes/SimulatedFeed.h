// The stand-in feed: plausible moving quotes for the data folder's symbols.
// Each symbol walks randomly (seeded) from its reference price, the bid a
// tick below the price and the ask a tick above, volume only growing. Its
// values are sent marked as simulated.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "quotes/SymbolUniverse.h"

namespace quotes {

class SimulatedFeed {
public:
    // field id, value text, whether the field is text
    using Emit = std::function<void(const std::string& symbol, int field, const std::string& value, std::int64_t timeUs)>;

    // referencePrice gives each symbol's starting price.
    SimulatedFeed(const std::vector<UniverseSymbol>& symbols, const std::function<double(const std::string&)>& referencePrice,
                  std::uint64_t seed);

    // The opening values of every symbol: code, name, trading date, previous
    // close, open, high, low, price, bid, ask, volumes, time.
    void EmitAll(const Emit& emit, std::int64_t nowUs);
    // count trades of randomly chosen symbols: price, bid, ask, volumes,
    // time, and high or low when passed.
    void Step(int count, const Emit& emit, std::int64_t nowUs);

    std::size_t SymbolCount() const { return m_symbols.size(); }

private:
    struct State {
        std::string code;
        std::string name;
        double preClose = 0, open = 0, high = 0, low = 0, price = 0;
        double totalVolume = 0;
    };
    void EmitTrade(State& state, double volume, const Emit& emit, std::int64_t nowUs);

    std::vector<State> m_symbols;
    std::mt19937_64 m_random;
};

// The tick size of a price (0.05 below 50, 0.5 below 500, else 1).
double PriceTick(double price);
// A number as the feed sends it: at most 4 decimals, no trailing zeros.
std::string NumberText(double value);

}  // namespace quotes
