// The symbol catalogue's index by exact code, built from codes of the input
// (short codes from a small alphabet, so that they repeat and their hashes
// meet), added one at a time or appended in runs and indexed in one pass, as
// the loader does: a code finds the first symbol of that code, every other
// code finds nothing, and the symbols keep their order and fields.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "FuzzCheck.h"
#include "terminal/SymbolCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    terminal::SymbolCatalog catalog;
    std::vector<std::string> codes;
    std::unordered_map<std::string, std::size_t> first;  // code -> index of its first symbol
    bool pendingIndex = false;
    while (in.remaining_bytes() > 0 && codes.size() < 2000) {
        std::string code;
        const std::size_t length = in.ConsumeIntegralInRange<std::size_t>(1, 6);
        for (std::size_t i = 0; i < length; ++i) code += static_cast<char>('0' + in.ConsumeIntegralInRange(0, 9));
        code += ".TW";
        const std::int16_t exchange = in.ConsumeIntegral<std::int16_t>();
        switch (in.ConsumeIntegralInRange(0, 2)) {
        case 0:
            catalog.AddSymbol(exchange, code, "n" + code);
            pendingIndex = false;
            break;
        case 1:
            catalog.AppendSymbol(exchange, code, "n" + code);
            pendingIndex = true;
            break;
        default:
            catalog.AppendSymbol(exchange, code, "n" + code);
            catalog.IndexSymbols();
            pendingIndex = false;
            break;
        }
        first.emplace(code, codes.size());
        codes.push_back(code);
    }
    if (pendingIndex) catalog.IndexSymbols();

    const std::vector<SymbolInfo>& symbols = catalog.Symbols();
    FUZZ_CHECK(symbols.size() == codes.size(), "symbols lost");
    for (std::size_t i = 0; i < codes.size(); ++i) {
        FUZZ_CHECK(SymbolCode(symbols[i]) == codes[i], codes[i]);
        FUZZ_CHECK(SymbolName(symbols[i]) == "n" + codes[i], codes[i]);
        const SymbolInfo* found = catalog.FindCode(codes[i]);
        FUZZ_CHECK(found == &symbols[first.at(codes[i])], codes[i] + " did not find its first symbol");
    }
    // Codes that are not there: other lengths, other exchange parts, prefixes.
    for (const std::string& code : codes) {
        for (const std::string& other : {code + "0", code.substr(0, code.size() - 1), "9" + code, std::string()}) {
            FUZZ_CHECK((catalog.FindCode(other) != nullptr) == (first.count(other) != 0), other);
        }
    }
    return 0;
}
