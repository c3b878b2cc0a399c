// The symbol page's own operations on a library of 200,000 symbols, run
// headless inside a wizard sheet as a user drives them: page start with a
// remembered 10,000-symbol group, all symbols in the list view, adding all
// rows of a group, a search, a typed add, and delete, move and sort in the
// selected list. Beside them the duplicate rules and the line links as
// literal scans, the baseline of the indexed forms the page uses.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "SymbolPageBenchData.h"
#include "afx/Automation.h"
#include "afx/CPropertySheet.h"
#include "afx/ModuleState.h"
#include "afx/Resources.h"
#include "resources/ProductModule.h"
#include "selection/LiteralRules.h"
#include "terminal/KtSymbolListMgr.h"
#include "ui/selection/GroupListDlg.h"
#include "ui/selection/SubstringIndex.h"
#include "ui/selection/SymbolCodeIndex.h"

using automation::ModalWindow;

namespace {

constexpr int kCode = 741, kMarket = 761, kSelected = 781, kDelete = 803, kUp = 801, kSort = 804, kSearch = 805,
              kAddAll = 807;

// The symbol page with a way to set its selected list directly between
// timed steps.
class CBenchPage : public CGroupListDlg {
public:
    using CGroupListDlg::CGroupListDlg;
    // The selected list becomes the codes of run (each followed by a comma).
    void SetSelection(const std::string& run) {
        m_SymbolList.GetIDText()->Empty();
        m_SymbolList.ClearRecords();
        RefillSelectedList();
        m_listSelected.SetCurSel(0);
        if (!run.empty()) AddCodeList(CString(run));
    }
};

struct Library {
    Library() : folder(bench_data::WriteLibrary()) {
        AfxSetModuleState(AfxGetStaticModuleState());
        AfxSetResourceLanguage(LANG_TRADITIONAL_CHINESE);
        if (!mgr.Init(folder.c_str(), 0, 1, 0, nullptr, 0, 0)) throw std::runtime_error("the bench library does not open");
        automation::SetModalHandler([](ModalWindow& w) { w.Answer(IDOK); });  // duplicate reports
    }
    ~Library() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
    CKtSymbolListMgr mgr;
};

Library& TheLibrary() {
    static Library library;
    return library;
}

// Codes first..first+count-1, each followed by a comma.
std::string Run(int first, int count) {
    std::string run;
    for (int i = first; i < first + count; ++i) run += bench_data::CodeOf(i) + ",";
    return run;
}

// Runs the page in a wizard sheet; body acts on it while it is open.
void WithPage(const std::function<void(ModalWindow&, CBenchPage&)>& body, const char* market = "",
              const char* group = "") {
    Library& library = TheLibrary();
    CGroupListDlg::s_strLastMarket = market;
    CGroupListDlg::s_strLastGroup = group;
    CSymbolList initial;
    CBenchPage page(&library.mgr, &initial);
    CPropertySheet sheet("Bench");
    sheet.AddPage(&page);
    sheet.m_psh.dwFlags |= PSH_WIZARD | PSH_WIZARDHASFINISH;
    automation::PushModalHandler([&](ModalWindow& w) {
        body(w, page);
        w.Cancel();
    });
    sheet.DoModal();
}

void BM_PageStartRestoringAGroup(benchmark::State& state) {
    TheLibrary();
    for (auto _ : state) WithPage([](ModalWindow&, CBenchPage&) {}, "M0", state.range(0) == 10000 ? "G0000" : "G0001");
}
BENCHMARK(BM_PageStartRestoringAGroup)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_AllSymbols(benchmark::State& state) {
    WithPage([&](ModalWindow& w, CBenchPage&) {
        for (auto _ : state) w.Choose(kMarket, 0);
        state.counters["rows"] = w.Control(782).count;
    });
}
BENCHMARK(BM_AllSymbols)->Unit(benchmark::kMillisecond);

// Add all rows of the 1,000- or 10,000-symbol group into an empty list, or
// into a list of as many codes of which half are the group's.
void BM_AddAll(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool halfPresent = state.range(1) != 0;
    const int first = n == 10000 ? 0 : 10000;
    WithPage(
        [&](ModalWindow& w, CBenchPage& page) {
            for (auto _ : state) {
                state.PauseTiming();
                page.SetSelection(halfPresent ? Run(first + n / 2, n / 2) + Run(100000, n / 2) : std::string());
                state.ResumeTiming();
                w.Click(kAddAll);
            }
            state.counters["entries"] = page.m_SymbolList.GetEntryCount();
        },
        "M0", n == 10000 ? "G0000" : "G0001");
    state.SetComplexityN(n);
}
BENCHMARK(BM_AddAll)->ArgsProduct({{1000, 10000}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_Search(benchmark::State& state) {
    const char* text = state.range(0) == 10000 ? "QX" : "QY";
    WithPage([&](ModalWindow& w, CBenchPage&) {
        for (auto _ : state) {
            w.Type(kCode, text);
            w.Click(kSearch);
        }
        state.counters["rows"] = w.Control(782).count;
    });
}
BENCHMARK(BM_Search)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One typed add at the end of a list of n entries.
void BM_TypedAdd(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    WithPage([&](ModalWindow& w, CBenchPage& page) {
        page.SetSelection(Run(0, n));
        for (auto _ : state) {
            w.Type(kCode, "199999");
            w.PressKeyOn(kCode, automation::Key::Return);
            state.PauseTiming();
            page.m_SymbolList.RemoveAt(n);
            page.RefillSelectedList();
            state.ResumeTiming();
        }
    });
    state.SetComplexityN(n);
}
BENCHMARK(BM_TypedAdd)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Delete, move up and sort with the middle line of n entries current.
void BM_EditButtons(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int button = static_cast<int>(state.range(1));
    WithPage([&](ModalWindow& w, CBenchPage& page) {
        page.SetSelection(Run(0, n));
        for (auto _ : state) {
            state.PauseTiming();
            if (page.m_SymbolList.GetEntryCount() < n) page.SetSelection(Run(0, n));
            page.m_SymbolList.SwapAt(0, n - 1);  // something for the sort to do
            w.SelectRow(kSelected, n / 2);
            state.ResumeTiming();
            w.Click(button);
        }
    });
    state.SetComplexityN(n);
}
BENCHMARK(BM_EditButtons)->ArgsProduct({{1000, 10000}, {kDelete, kUp, kSort}})->Unit(benchmark::kMillisecond);

// The duplicate split of a run of n codes against a list of n entries (half
// of the run present), literal and indexed.
struct SplitData {
    explicit SplitData(int n) {
        TheLibrary();
        list.AppendIDs(CString(Run(0, n).substr(0, Run(0, n).size() - 1)), FALSE, FALSE);
        run = Run(n / 2, n);
    }
    CSymbolList list;
    std::string run;
};

void BM_SplitLiteral(benchmark::State& state) {
    SplitData data(static_cast<int>(state.range(0)));
    std::string fresh, present;
    for (auto _ : state) literal::SplitNewAndDuplicate(data.list.GetIDText()->View(), data.run, fresh, present);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SplitLiteral)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SplitIndexed(benchmark::State& state) {
    SplitData data(static_cast<int>(state.range(0)));
    CSymbolList initial;
    CGroupListDlg page(&TheLibrary().mgr, &initial);
    page.m_SymbolList.CopyFrom(data.list);
    CString fresh, present;
    for (auto _ : state) page.SplitNewAndDuplicate(CString(data.run), fresh, present);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SplitIndexed)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One duplicate test per entry of a list of n entries.
void BM_FindEveryEntryLiteral(benchmark::State& state) {
    SplitData data(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) benchmark::DoNotOptimize(literal::FindEntry(data.list, bench_data::CodeOf(i)));
    }
}
BENCHMARK(BM_FindEveryEntryLiteral)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FindEveryEntryIndexed(benchmark::State& state) {
    SplitData data(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SymbolCodeIndex index;
        index.Build(data.list);
        for (int i = 0; i < state.range(0); ++i) benchmark::DoNotOptimize(index.Find(bench_data::CodeOf(i)));
    }
}
BENCHMARK(BM_FindEveryEntryIndexed)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Linking every line of a list of n entries to its record.
void BM_LinkLinesLiteral(benchmark::State& state) {
    SplitData data(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(literal::LinkLines(data.list));
}
BENCHMARK(BM_LinkLinesLiteral)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LinkLinesIndexed(benchmark::State& state) {
    SplitData data(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<const SymbolInfo*> links;
        const int n = data.list.GetEntryCount();
        links.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) links.push_back(data.list.RecordAt(i));
        benchmark::DoNotOptimize(links);
    }
}
BENCHMARK(BM_LinkLinesIndexed)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
