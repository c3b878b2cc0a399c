// "所有商品" on the symbol page in a real window: the page runs in a wizard
// sheet on the library users have (bench/UserLibrary.h, 200,000 symbols)
// with the GTK backend; each run first shows a user list (not timed), then
// chooses "所有商品" and brings the window in step and draws it, as the next
// frame would: the time until the 200,000 rows show. The first run checks
// that the window's list view shows every symbol, code as shown and name,
// read through the view. Run under a display
// (xvfb-run -a).
#include <benchmark/benchmark.h>

#ifndef SHEETPORT_NO_GTK
#include <gtk/gtk.h>

#include <chrono>
#include <string>
#include <vector>

#include "GtkFrame.h"
#include "UserLibrary.h"
#include "afx/Automation.h"
#include "afx/CPropertySheet.h"
#include "afx/ModuleState.h"
#include "afx/Resources.h"
#include "platform/gtk/GtkBackendLoader.h"
#include "resources/ProductModule.h"
#include "terminal/KtSymbolListMgr.h"
#include "ui/selection/GroupListDlg.h"

namespace {

constexpr int kMarket = 761, kView = 782;
constexpr int kAllSymbolsItem = 0, kMyListsItem = 1;

GtkWindow* ShownWindow() {
    GtkWindow* pFound = nullptr;
    GList* pList = gtk_window_list_toplevels();
    for (GList* p = pList; p; p = p->next)
        if (gtk_widget_get_visible(GTK_WIDGET(p->data))) pFound = GTK_WINDOW(p->data);
    g_list_free(pList);
    return pFound;
}

// The view's rows, read through the view (which asks the page for them),
// against the library's symbols: the code without ".TW" on the default
// exchange, then the name.
bool ListsEverySymbol(const automation::ControlInfo& view) {
    const terminal::MarketSetData symbols = bench_data::MakeSet(bench_data::kSymbols);
    if (view.count != static_cast<int>(symbols.symbols.size()) || view.rows.size() != symbols.symbols.size()) return false;
    for (size_t i = 0; i < symbols.symbols.size(); ++i) {
        std::string code = symbols.symbols[i].code;
        if (code.ends_with(".TW")) code.resize(code.size() - 3);
        if (view.rows[i].texts != std::vector<std::string>{code, symbols.symbols[i].name}) return false;
    }
    return true;
}

void BM_AllSymbolsInARealWindow(benchmark::State& state) {
    std::string error;
    if (!gtkbackend::IsLoaded() && !gtkbackend::Load(error)) {
        state.SkipWithError(("no display: " + error).c_str());
        return;
    }
    AfxSetModuleState(AfxGetStaticModuleState());
    AfxSetResourceLanguage(LANG_TRADITIONAL_CHINESE);
    const bench_data::LibraryFolder folder;
    CKtSymbolListMgr mgr;
    if (!mgr.Init(folder.Folder().c_str(), 0, 1, 0, nullptr, 0, 0)) {
        state.SkipWithError("the bench library does not open");
        return;
    }
    CGroupListDlg::s_strLastMarket = "";
    CGroupListDlg::s_strLastGroup = "";
    CSymbolList initial;
    CGroupListDlg page(&mgr, &initial);
    CPropertySheet sheet("Bench");
    sheet.AddPage(&page);
    sheet.m_psh.dwFlags |= PSH_WIZARD | PSH_WIZARDHASFINISH;
    automation::PushModalHandler([&](automation::ModalWindow& w) {
        GtkWindow* pWindow = ShownWindow();
        DrawNextFrame(pWindow, 800, 600);
        bool checked = false;
        double framework = 0, window = 0;
        for (auto _ : state) {
            state.PauseTiming();
            w.Choose(kMarket, kMyListsItem);
            DrawNextFrame(pWindow, 800, 600);
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            w.Choose(kMarket, kAllSymbolsItem);
            const auto chosen = std::chrono::steady_clock::now();
            DrawNextFrame(pWindow, 800, 600);
            framework += std::chrono::duration<double, std::milli>(chosen - start).count();
            window += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - chosen).count();
            if (checked) continue;
            state.PauseTiming();
            checked = true;
            if (!ListsEverySymbol(w.Control(kView))) {
                state.SkipWithError("the window does not list every symbol, code as shown and name");
                break;
            }
            state.ResumeTiming();
        }
        // The page's own share and the window's share, per run.
        state.counters["page_ms"] = framework / static_cast<double>(state.iterations());
        state.counters["window_ms"] = window / static_cast<double>(state.iterations());
        w.Cancel();
    });
    sheet.DoModal();
}
BENCHMARK(BM_AllSymbolsInARealWindow)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
#endif
