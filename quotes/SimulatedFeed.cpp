/*
 * Produces random trades and sends them, field by field as text, to a callback. The constructor
 * sets each symbol's previous close and open, EmitAll sends the full current state of all symbols,
 * and Step moves randomly picked ones; both end in EmitTrade, which sends the values that change
 * with a trade. All draws come from one seeded generator, so the order of symbols and calls
 * decides the whole sequence.
 */
#include "SimulatedFeed.h"

#include <cmath>
#include <ctime>

#include "quotes/QuoteFields.h"

namespace quotes {

namespace {

// Gives local time, with the microseconds cut to whole seconds. The two formats used here make 8
// characters; a longer one must fit the 32 bytes with its terminator.
std::string ClockText(std::int64_t timeUs, const char* format) {
    const std::time_t seconds = static_cast<std::time_t>(timeUs / 1000000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

double Round(double price) { return std::max(PriceTick(price), std::round(price / PriceTick(price)) * PriceTick(price)); }

}  // namespace

double PriceTick(double price) { return price < 50 ? 0.05 : price < 500 ? 0.5 : 1; }

// Trimming zeros stops at the decimal point, so whole numbers keep theirs: 100 goes from
// "100.0000" to "100." to "100".
std::string NumberText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out;
}

SimulatedFeed::SimulatedFeed(const std::vector<UniverseSymbol>& symbols,
                             const std::function<double(const std::string&)>& referencePrice, std::uint64_t seed)
    : m_random(seed) {
    std::normal_distribution<double> gap(0, 0.01);
    for (const UniverseSymbol& symbol : symbols) {
        State state;
        state.code = symbol.code;
        state.name = symbol.name;
        state.preClose = Round(referencePrice(symbol.code));
        state.open = Round(state.preClose * (1 + gap(m_random)));
        state.high = state.low = state.price = state.open;
        m_symbols.push_back(std::move(state));
    }
}

void SimulatedFeed::EmitAll(const Emit& emit, std::int64_t nowUs) {
    const std::string date = ClockText(nowUs, "%Y%m%d");
    for (State& state : m_symbols) {
        emit(state.code, field::Code, state.code, nowUs);
        emit(state.code, field::Name, state.name, nowUs);
        emit(state.code, field::TradingDate, date, nowUs);
        emit(state.code, field::PreClose, NumberText(state.preClose), nowUs);
        emit(state.code, field::Open, NumberText(state.open), nowUs);
        // A volume of 0 sends the price fields without counting a trade, so the total stays as it
        // is.
        EmitTrade(state, 0, emit, nowUs);
    }
}

void SimulatedFeed::Step(int count, const Emit& emit, std::int64_t nowUs) {
    // With no symbols, size() - 1 below would wrap to a huge index.
    if (m_symbols.empty()) return;
    std::uniform_int_distribution<std::size_t> pick(0, m_symbols.size() - 1);
    std::normal_distribution<double> move(0, 0.8);
    std::geometric_distribution<int> lots(0.2);
    for (int i = 0; i < count; ++i) {
        State& state = m_symbols[pick(m_random)];
        const double tick = PriceTick(state.price);
        // Moves of whole ticks, held within 10% of the previous close.
        double next = state.price + std::round(move(m_random)) * tick;
        // The limits are rounded to ticks as well: a previous close of 42.3 allows 38.05 to 46.55.
        next = std::clamp(next, Round(state.preClose * 0.9), Round(state.preClose * 1.1));
        // A move can cross into a range with another tick: 49.95 plus two ticks of 0.05 is 50.05,
        // which becomes 50 at tick 0.5.
        state.price = Round(next);
        state.high = std::max(state.high, state.price);
        state.low = std::min(state.low, state.price);
        // lots starts at 0, so the added 1 gives each trade some volume.
        EmitTrade(state, static_cast<double>(1 + lots(m_random)), emit, nowUs);
    }
}

void SimulatedFeed::EmitTrade(State& state, double volume, const Emit& emit, std::int64_t nowUs) {
    state.totalVolume += volume;
    const double tick = PriceTick(state.price);
    emit(state.code, field::Price, NumberText(state.price), nowUs);
    emit(state.code, field::Bid, NumberText(state.price - tick), nowUs);
    emit(state.code, field::Ask, NumberText(state.price + tick), nowUs);
    emit(state.code, field::High, NumberText(state.high), nowUs);
    emit(state.code, field::Low, NumberText(state.low), nowUs);
    emit(state.code, field::Volume, NumberText(volume), nowUs);
    emit(state.code, field::TotalVolume, NumberText(state.totalVolume), nowUs);
    emit(state.code, field::Time, ClockText(nowUs, "%H:%M:%S"), nowUs);
}

}  // namespace quotes
