/*
 * Keeps one search handler for the whole program.
 */
#include "terminal/SymbolSearch.h"

#include <utility>

namespace terminal {

namespace {
SymbolSearchHandler& HandlerSlot() {
    static SymbolSearchHandler handler;
    return handler;
}
}  // namespace

SymbolSearchHandler SetSymbolSearchHandler(SymbolSearchHandler handler) {
    // Hands back the previous handler, so a caller can reinstate it afterwards.
    return std::exchange(HandlerSlot(), std::move(handler));
}

const SymbolSearchHandler& CurrentSymbolSearchHandler() { return HandlerSlot(); }

}  // namespace terminal
