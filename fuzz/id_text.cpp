// The id text of the list model: an id text split and joined again is the
// same text; a list built from any id text, asked for its id text, gives a
// list with the same id text and records; every reload asks the symbol
// database exactly once.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "symbols/IDText.h"
#include "symbols/SymbolList.h"
#include "terminal/SymbolCatalog.h"
#include "terminal/SymbolDatabase.h"

namespace {

// A few symbols, so that ids are both known codes and unknown texts.
void InstallCatalog() {
    static const bool installed = [] {
        auto catalog = std::make_shared<terminal::SymbolCatalog>();
        catalog->AddExchange({1, "TW", "TWSE", true});
        catalog->AddExchange({2, "TWO", "TPEx", false});
        for (const char* code : {"2330.TW", "2303.TW", "2454.TW", "6488.TWO", "A.TW"}) catalog->AddSymbol(1, code, "n");
        terminal::SetCurrentSymbolCatalog(catalog);
        return true;
    }();
    (void)installed;
}

std::string Joined(const std::vector<std::string_view>& pieces) {
    std::string text;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i) text += ',';
        text += pieces[i];
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InstallCatalog();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));

    std::string_view withoutEnd = text;
    if (withoutEnd.ends_with(',')) withoutEnd.remove_suffix(1);
    FUZZ_CHECK(Joined(symbols::SplitIDText(text)) == withoutEnd, std::string(text));

    auto& log = terminal::SymbolDatabaseCallLog();
    const long callsBefore = log.getSymbolInfos;
    CSymbolList list;
    list.AppendIDs(CString(std::string(text).c_str()), FALSE, FALSE);
    FUZZ_CHECK(log.getSymbolInfos == callsBefore + 1, "one database call per reload");
    const std::string ids(list.GetIDText()->View());
    FUZZ_CHECK(ids == text, ids);  // appended to an empty list, the text is the id text
    const int count = list.GetEntryCount();
    FUZZ_CHECK(count == static_cast<int>(symbols::SplitIDText(ids).size()), ids);

    CSymbolList again;
    again.AppendIDs(CString(ids.c_str()), FALSE, FALSE);
    FUZZ_CHECK(std::string(again.GetIDText()->View()) == ids, ids);
    FUZZ_CHECK(again.GetEntryCount() == count, ids);
    for (int i = 0; i < count; ++i) {
        SymbolInfo a{}, b{};
        FUZZ_CHECK(list.GetEntry(i, &a) && again.GetEntry(i, &b), ids);
        FUZZ_CHECK(std::memcmp(&a, &b, sizeof a) == 0, ids);
    }
    return 0;
}
