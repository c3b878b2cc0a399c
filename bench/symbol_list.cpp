// The list model's reload: one database call for all codes and records built
// through a code index, so adding to a list of n entries must stay O(n) (the
// fitted complexity reports it), and sorting then reloading O(n log n). The
// timings include the symbol database's own share of each reload.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "symbols/SymbolList.h"
#include "terminal/SymbolCatalog.h"

namespace {

std::string CodeOf(int i) { return std::to_string(100000 + (i * 7919) % 90000) + ".TW"; }

// Installs a catalog of n symbols and gives list the id text of all of them.
void Prepare(CSymbolList& list, int n) {
    auto catalog = std::make_shared<terminal::SymbolCatalog>();
    catalog->AddExchange({1, "TW", "Taiwan", true});
    std::string ids;
    for (int i = 0; i < n; ++i) {
        const std::string code = CodeOf(i);
        catalog->AddSymbol(1, code, "Name " + code);
        if (i > 0) ids += ',';
        ids += code;
    }
    terminal::SetCurrentSymbolCatalog(std::move(catalog));
    list.AppendIDs(CString(ids.c_str()), FALSE, FALSE);
}

void BM_AppendToList(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CSymbolList list;
    Prepare(list, n);
    for (auto _ : state) {
        list.AppendIDs("999999.TW", FALSE, FALSE);
        state.PauseTiming();
        list.RemoveAt(list.GetEntryCount() - 1);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
    terminal::SetCurrentSymbolCatalog(nullptr);
}
BENCHMARK(BM_AppendToList)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);

void BM_SortAndReload(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CSymbolList list;
    Prepare(list, n);
    for (auto _ : state) {
        list.SortByCode();
        list.ReloadFromRecords();
        state.PauseTiming();
        list.SwapAt(0, n - 1);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
    terminal::SetCurrentSymbolCatalog(nullptr);
}
BENCHMARK(BM_SortAndReload)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oNLogN);

}  // namespace
