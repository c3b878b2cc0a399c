// The symbol search dialog over n matches, end to end as a script's
// 'pick 0' runs it: the dialog opens and lists every match, row 0 is clicked
// and OK taken. Growth must stay linear in the number of matches (the list
// fill); the click itself costs the same at any size.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "afx/Automation.h"
#include "terminal/DialogAutomation.h"
#include "terminal/KtSymbolListMgr.h"
#include "terminal/SymbolCatalog.h"

namespace {

// A catalog of n symbols whose names all contain "Name".
std::shared_ptr<const terminal::SymbolCatalog> Catalog(int n) {
    auto catalog = std::make_shared<terminal::SymbolCatalog>();
    catalog->AddExchange({1, "TW", "Taiwan", true});
    for (int i = 0; i < n; ++i) {
        const std::string code = std::to_string(100000 + i) + ".TW";
        catalog->AddSymbol(1, code, "Name " + std::to_string(i));
    }
    return catalog;
}

void BM_SearchDialogPickFirst(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto previous = terminal::CurrentSymbolCatalog();
    terminal::SetCurrentSymbolCatalog(Catalog(n));
    SymbolInfo info{};
    for (auto _ : state) {
        automation::PushModalHandler([](automation::ModalWindow& w) { terminal::ChooseSearchRow(w, 0); });
        benchmark::DoNotOptimize(CKtSymbolListMgr::DoSearchUI(nullptr, nullptr, "Name", info, 0, nullptr));
    }
    automation::ClearModalHandlers();
    terminal::SetCurrentSymbolCatalog(previous);
    state.SetComplexityN(n);
}
BENCHMARK(BM_SearchDialogPickFirst)->Arg(1000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
