// The list model's reload on the library users have (bench/UserLibrary.h,
// 200,000 symbols): one database call for all codes and records built
// beside them, so adding to a list of n entries must stay O(n) (the fitted
// complexity reports it), and sorting then reloading O(n log n). The
// timings include the symbol database's own share of each reload. The first
// run of each checks the list against the same step done on strings.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "UserLibrary.h"
#include "symbols/SymbolList.h"
#include "terminal/SymbolCatalog.h"
#include "terminal/SymbolCatalogLoader.h"

namespace {

// Entry i of a list of n: spread over the library, not in code order.
std::string CodeOf(int i) { return bench_data::CodeOf((i * 7919) % bench_data::kSymbols); }

void InstallLibrary() {
    static const auto catalog = terminal::BuildSymbolCatalog(bench_data::MakeSet(bench_data::kSymbols));
    terminal::SetCurrentSymbolCatalog(catalog);
}

std::vector<std::string> Codes(int n) {
    std::vector<std::string> codes;
    for (int i = 0; i < n; ++i) codes.push_back(CodeOf(i));
    return codes;
}

// The list's entries, each its record's code.
std::vector<std::string> Entries(CSymbolList& list) {
    std::vector<std::string> codes;
    for (int i = 0; i < list.GetEntryCount(); ++i) codes.emplace_back(SymbolCode(*list.RecordAt(i)));
    return codes;
}

// Gives list the id text of the first n entries.
void Prepare(CSymbolList& list, int n) {
    InstallLibrary();
    std::string ids;
    for (const std::string& code : Codes(n)) ids += (ids.empty() ? "" : ",") + code;
    list.AppendIDs(CString(ids.c_str()), FALSE, FALSE);
}

void BM_AppendToList(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CSymbolList list;
    Prepare(list, n);
    const std::string added = bench_data::CodeOf(bench_data::kSymbols - 1);
    {
        list.AppendIDs(added.c_str(), FALSE, FALSE);
        std::vector<std::string> expected = Codes(n);
        expected.push_back(added);
        if (Entries(list) != expected) state.SkipWithError("the appended list differs from the codes appended");
        list.RemoveAt(list.GetEntryCount() - 1);
    }
    for (auto _ : state) {
        list.AppendIDs(added.c_str(), FALSE, FALSE);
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
    {
        list.SortByCode();
        list.ReloadFromRecords();
        std::vector<std::string> expected = Codes(n);
        std::stable_sort(expected.begin(), expected.end(),
                         [](const std::string& a, const std::string& b) { return AfxCompareNoCase(a, b) < 0; });
        if (Entries(list) != expected) state.SkipWithError("the sorted list differs from the codes sorted");
    }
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
