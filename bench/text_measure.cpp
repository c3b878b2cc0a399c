// Measuring row texts as a list view sizes a column over 200,000 rows: every
// width comes from one kept font context, so the cost per row is laying out
// its text.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "afx/CFont.h"
#include "afx/TextMeasure.h"
#include "afx/Window.h"

namespace {

constexpr int kRows = 200000;

std::vector<std::string> RowTexts() {
    std::vector<std::string> texts;
    texts.reserve(kRows);
    for (int i = 0; i < kRows; ++i) texts.push_back(std::to_string(1000 + i % 9000) + ".TW 台灣" + std::to_string(i));
    return texts;
}

void BM_MeasureRowTexts(benchmark::State& state) {
    static const std::vector<std::string> texts = RowTexts();
    const int nRows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        int widest = 0;
        for (int i = 0; i < nRows; ++i)
            widest = std::max(widest, AfxGetTextWidth(nullptr, texts[static_cast<size_t>(i)].c_str()));
        benchmark::DoNotOptimize(widest);
        if (widest <= 0) {
            state.SkipWithError("no text has a width");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * nRows);
}
BENCHMARK(BM_MeasureRowTexts)->Arg(1000)->Arg(kRows)->Unit(benchmark::kMillisecond);

}  // namespace
