// The symbol search dialog over n matches in the library users have
// (bench/UserLibrary.h, 200,000 symbols), end to end as a script's 'pick 0'
// runs it: the dialog opens and lists every match, row 0 is clicked and OK
// taken. "QY" matches 1,000 symbols, "QX" 10,000 and "商品" all 200,000.
// Growth must stay linear in the number of matches (the list fill); the
// click itself costs the same at any size. The first run checks the listed
// rows and the pick against a scan of the generated names.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "UserLibrary.h"
#include "afx/Automation.h"
#include "terminal/DialogAutomation.h"
#include "terminal/KtSymbolListMgr.h"
#include "terminal/SymbolCatalog.h"
#include "terminal/SymbolCatalogLoader.h"
#include "terminal/TerminalResourceIds.h"

namespace {

const terminal::MarketSetData& Rows() {
    static const terminal::MarketSetData rows = bench_data::MakeSet(bench_data::kSymbols);
    return rows;
}

const char* TextFor(int matches) { return matches == 1000 ? "QY" : matches == 10000 ? "QX" : "商品"; }

void BM_SearchDialogPickFirst(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const char* text = TextFor(n);
    const auto previous = terminal::CurrentSymbolCatalog();
    terminal::SetCurrentSymbolCatalog(terminal::BuildSymbolCatalog(Rows()));
    std::vector<std::string> expected;  // "code|name" of every match, in library order
    for (const terminal::SymbolRow& row : Rows().symbols) {
        if (row.name.find(text) != std::string::npos) expected.push_back(row.code + "|" + row.name);
    }
    bool listed = false;
    automation::PushModalHandler([&](automation::ModalWindow& w) {
        const automation::ControlInfo list = w.Control(IDC_SEARCH_LIST);
        listed = static_cast<int>(list.rows.size()) == static_cast<int>(expected.size());
        for (std::size_t i = 0; listed && i < list.rows.size(); ++i) {
            const auto& texts = list.rows[i].texts;
            listed = texts.size() >= 2 && texts[0] + "|" + texts[1] == expected[i];
        }
        terminal::ChooseSearchRow(w, 0);
    });
    SymbolInfo info{};
    const int picked = CKtSymbolListMgr::DoSearchUI(nullptr, nullptr, text, info, 0, nullptr);
    if (!listed || !picked || expected.empty() ||
        std::string(SymbolCode(info)) + "|" + std::string(SymbolName(info)) != expected[0]) {
        state.SkipWithError("the dialog listed or picked other symbols than a scan of the names");
    }
    for (auto _ : state) {
        automation::PushModalHandler([](automation::ModalWindow& w) { terminal::ChooseSearchRow(w, 0); });
        benchmark::DoNotOptimize(CKtSymbolListMgr::DoSearchUI(nullptr, nullptr, text, info, 0, nullptr));
    }
    automation::ClearModalHandlers();
    terminal::SetCurrentSymbolCatalog(previous);
    state.counters["rows"] = static_cast<double>(expected.size());
    state.SetComplexityN(n);
}
BENCHMARK(BM_SearchDialogPickFirst)->Arg(1000)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
