// The symbol page's own operations on a library shaped as users have it
// (bench/UserLibrary.h, 200,000 symbols), run headless inside a wizard sheet
// as a user drives them: page start with a remembered group, all symbols in
// the list view, adding all rows of a group, a search, a typed add, and
// delete, move and sort in the selected list; the page's duplicate split,
// its entry index and its re-linking of the selected list's lines. Each
// benchmark checks the result of its first run against the slow, obviously
// right way (a scan of the generated rows, or the literal rules of
// tests/selection) and fails on a different answer. Beside the page's forms
// the literal scans are timed as the baseline.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "UserLibrary.h"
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

constexpr int kCode = 741, kMarket = 761, kSelected = 781, kDelete = 803, kUp = 801, kSort = 804, kSearch = 805, kAddAll = 807;

// The symbol page with a way to set its selected list directly between
// timed steps, and to read what it shows.
class CBenchPage : public CGroupListDlg {
public:
    using CGroupListDlg::CGroupListDlg;
    using CGroupListDlg::RelinkLines;
    // The selected list becomes the codes of run (each followed by a comma).
    void SetSelection(const std::string& run) {
        m_SymbolList.GetIDText()->Empty();
        m_SymbolList.ClearRecords();
        RefillSelectedList();
        m_listSelected.SetCurSel(0);
        if (!run.empty()) AddCodeList(CString(run));
    }
    // The list view's rows: "code|name" per row.
    std::vector<std::string> ViewRows() {
        std::vector<std::string> rows;
        const int n = m_listView.GetItemCount();
        rows.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            rows.push_back(std::string(m_listView.GetItemText(i, 0).View()) + "|" +
                           std::string(m_listView.GetItemText(i, 1).View()));
        }
        return rows;
    }
    std::string IDText() { return std::string(m_SymbolList.GetIDText()->View()); }
    // Every entry line points at its entry's record and the blank row ends the list.
    bool LinesLinked() {
        const int n = m_SymbolList.GetEntryCount();
        if (m_listSelected.GetCount() != n + 1) return false;
        for (int i = 0; i < n; ++i) {
            if (m_listSelected.GetItemDataPtr(i) != m_SymbolList.RecordAt(i)) return false;
        }
        return true;
    }
    std::vector<const void*> LineLinks() {
        std::vector<const void*> links;
        for (int i = 0; i + 1 < m_listSelected.GetCount(); ++i) links.push_back(m_listSelected.GetItemDataPtr(i));
        return links;
    }
};

struct Library {
    Library() {
        AfxSetModuleState(AfxGetStaticModuleState());
        AfxSetResourceLanguage(LANG_TRADITIONAL_CHINESE);
        if (!mgr.Init(folder.Folder().c_str(), 0, 1, 0, nullptr, 0, 0)) {
            throw std::runtime_error("the bench library does not open");
        }
        automation::SetModalHandler([](ModalWindow& w) { w.Answer(IDOK); });  // duplicate reports
    }
    bench_data::LibraryFolder folder{bench_data::SymbolCount()};
    terminal::MarketSetData rows = bench_data::MakeSet(bench_data::SymbolCount());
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

std::string Joined(const std::vector<std::string>& codes) {
    std::string text;
    for (const std::string& code : codes) text += (text.empty() ? "" : ",") + code;
    return text;
}

std::vector<std::string> Codes(int first, int count) {
    std::vector<std::string> codes;
    for (int i = first; i < first + count; ++i) codes.push_back(bench_data::CodeOf(i));
    return codes;
}

// The row the list view must show for a symbol: the code without the
// default exchange's ".TW", and the name.
std::string ExpectedRow(const terminal::SymbolRow& row) {
    std::string code = row.code;
    if (code.size() > 3 && code.compare(code.size() - 3, 3, ".TW") == 0) code.resize(code.size() - 3);
    return code + "|" + row.name;
}

std::vector<std::string> ExpectedRows(const std::vector<std::string>& codes) {
    std::vector<std::string> rows;
    std::unordered_map<std::string_view, const terminal::SymbolRow*> byCode;
    for (const terminal::SymbolRow& row : TheLibrary().rows.symbols) byCode.emplace(row.code, &row);
    for (const std::string& code : codes) {
        const auto found = byCode.find(code);
        rows.push_back(found == byCode.end() ? "?" : ExpectedRow(*found->second));
    }
    return rows;
}

// Fails the benchmark when the answer is not the right one; inside the
// timed loop a false answer ends the loop.
bool Check(benchmark::State& state, bool same, const char* what) {
    if (!same) state.SkipWithError(what);
    return same;
}

// Runs the page in a wizard sheet; body acts on it while it is open.
void WithPage(const std::function<void(ModalWindow&, CBenchPage&)>& body, const char* market = "", const char* group = "") {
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

const std::vector<std::string>& GroupMembers(int index) {
    return TheLibrary().rows.markets[0].groups[static_cast<std::size_t>(index)].memberCodes;
}

void BM_PageStartRestoringAGroup(benchmark::State& state) {
    const int group = state.range(0) == 10000 ? 0 : 1;
    WithPage(
        [&](ModalWindow&, CBenchPage& page) {
            Check(state, page.ViewRows() == ExpectedRows(GroupMembers(group)), "the view differs from the group's members");
        },
        "M0", group == 0 ? "G0000" : "G0001");
    for (auto _ : state) WithPage([](ModalWindow&, CBenchPage&) {}, "M0", group == 0 ? "G0000" : "G0001");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PageStartRestoringAGroup)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_AllSymbols(benchmark::State& state) {
    WithPage([&](ModalWindow& w, CBenchPage& page) {
        w.Choose(kMarket, 0);
        std::vector<std::string> expected;
        for (const terminal::SymbolRow& row : TheLibrary().rows.symbols) expected.push_back(ExpectedRow(row));
        Check(state, page.ViewRows() == expected, "the view differs from the library's symbols");
        for (auto _ : state) w.Choose(kMarket, 0);
        state.counters["rows"] = w.Control(782).count;
    });
}
BENCHMARK(BM_AllSymbols)->Unit(benchmark::kMillisecond);

// The first "所有商品" of a page, which also copies the library's symbols.
void BM_AllSymbolsFirstTime(benchmark::State& state) {
    TheLibrary();
    for (auto _ : state) {
        state.PauseTiming();
        WithPage([&](ModalWindow& w, CBenchPage&) {
            state.ResumeTiming();
            w.Choose(kMarket, 0);
            state.PauseTiming();
            if (w.Control(782).count != static_cast<int>(TheLibrary().rows.symbols.size())) {
                state.SkipWithError("the view does not list every symbol");
            }
        });
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AllSymbolsFirstTime)->Unit(benchmark::kMillisecond);

// Add all rows of the 1,000- or 10,000-symbol group into an empty list, or
// into a list of as many codes of which half are the group's.
void BM_AddAll(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool halfPresent = state.range(1) != 0;
    const int first = n == 10000 ? 0 : 10000;
    const std::string before = halfPresent ? Run(first + n / 2, n / 2) + Run(100000, n / 2) : std::string();
    WithPage(
        [&](ModalWindow& w, CBenchPage& page) {
            bool checked = false;
            for (auto _ : state) {
                state.PauseTiming();
                page.SetSelection(before);
                state.ResumeTiming();
                w.Click(kAddAll);
                if (checked) continue;
                state.PauseTiming();
                checked = true;
                std::string held = page.IDText();
                std::string fresh, present;
                literal::SplitNewAndDuplicate(before.empty() ? "" : before.substr(0, before.size() - 1),
                                              Joined(GroupMembers(first == 0 ? 0 : 1)), fresh, present);
                const std::string expected =
                    before.empty() ? fresh : before.substr(0, before.size() - 1) + (fresh.empty() ? "" : "," + fresh);
                if (!Check(state, held == expected && page.LinesLinked(), "add all gave another list than the literal rules"))
                    break;
                state.ResumeTiming();
            }
            state.counters["entries"] = page.m_SymbolList.GetEntryCount();
        },
        "M0", n == 10000 ? "G0000" : "G0001");
    state.SetComplexityN(n);
}
BENCHMARK(BM_AddAll)->ArgsProduct({{1000, 10000}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_Search(benchmark::State& state) {
    const char* text = state.range(0) == 10000 ? "QX" : "QY";
    WithPage([&](ModalWindow& w, CBenchPage& page) {
        w.Type(kCode, text);
        w.Click(kSearch);
        std::vector<std::string> expected;
        for (const terminal::SymbolRow& row : TheLibrary().rows.symbols) {
            if (row.name.find(text) != std::string::npos) expected.push_back(ExpectedRow(row));
        }
        Check(state, page.ViewRows() == expected, "the search shows other rows than a scan of the names");
        for (auto _ : state) {
            w.Type(kCode, text);
            w.Click(kSearch);
        }
        state.counters["rows"] = w.Control(782).count;
    });
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Search)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One typed add at the end of a list of n entries: a code with its exchange,
// which names one symbol (the bare "199999" also matches the name
// 商品199999 and would list both instead of adding).
void BM_TypedAdd(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    WithPage([&](ModalWindow& w, CBenchPage& page) {
        page.SetSelection(Run(0, n));
        bool checked = false;
        for (auto _ : state) {
            w.Type(kCode, "199999.TWO");
            w.PressKeyOn(kCode, automation::Key::Return);
            state.PauseTiming();
            if (!checked) {
                checked = true;
                std::vector<std::string> expected = Codes(0, n);
                expected.push_back(bench_data::CodeOf(99999));
                if (!Check(state, page.IDText() == Joined(expected) && page.LinesLinked(), "the typed add gave another list"))
                    break;
            }
            page.m_SymbolList.RemoveAt(n);
            page.RefillSelectedList();
            state.ResumeTiming();
        }
    });
    state.SetComplexityN(n);
}
BENCHMARK(BM_TypedAdd)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The entries a button must leave, worked out on plain strings.
std::vector<std::string> AfterButton(std::vector<std::string> codes, int button, int line) {
    if (button == kDelete) {
        codes.erase(codes.begin() + line);
    } else if (button == kUp) {
        std::swap(codes[static_cast<std::size_t>(line)], codes[static_cast<std::size_t>(line - 1)]);
    } else {
        std::stable_sort(codes.begin(), codes.end(),
                         [](const std::string& a, const std::string& b) { return AfxCompareNoCase(a, b) < 0; });
    }
    return codes;
}

// Delete, move up and sort with the middle line of n entries current.
void BM_EditButtons(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int button = static_cast<int>(state.range(1));
    WithPage([&](ModalWindow& w, CBenchPage& page) {
        page.SetSelection(Run(0, n));
        bool checked = false;
        for (auto _ : state) {
            state.PauseTiming();
            if (page.m_SymbolList.GetEntryCount() < n) page.SetSelection(Run(0, n));
            page.m_SymbolList.SwapAt(0, n - 1);  // something for the sort to do
            w.SelectRow(kSelected, n / 2);
            state.ResumeTiming();
            w.Click(button);
            if (checked) continue;
            state.PauseTiming();
            checked = true;
            std::vector<std::string> before = Codes(0, n);
            std::swap(before.front(), before.back());
            if (!Check(state, page.IDText() == Joined(AfterButton(before, button, n / 2)) && page.LinesLinked(),
                       "the button left another list than worked out on strings")) {
                break;
            }
            state.ResumeTiming();
        }
    });
    state.SetComplexityN(n);
}
BENCHMARK(BM_EditButtons)->ArgsProduct({{1000, 10000}, {kDelete, kUp, kSort}})->Unit(benchmark::kMillisecond);

// The duplicate split of a run of n codes against a list of n entries (half
// of the run present), literal and the page's own.
struct SplitData {
    explicit SplitData(int n) {
        TheLibrary();
        const std::string codes = Run(0, n);
        list.AppendIDs(CString(codes.substr(0, codes.size() - 1)), FALSE, FALSE);
        run = Run(n / 2, n);
    }
    CSymbolList list;
    std::string run;
};

// The split by its definition, for sizes where the literal scan takes too
// long: a code is present when it equals any substring of the id text.
void SplitBySubstrings(std::string_view idText, std::string_view run, std::string& fresh, std::string& present) {
    std::unordered_set<std::string_view> substrings, taken;
    std::vector<std::string_view> codes = symbols::SplitIDText(run);
    std::unordered_set<std::size_t> lengths;
    for (std::string_view code : codes) lengths.insert(code.size());
    for (std::size_t length : lengths) {
        for (std::size_t at = 0; at + length <= idText.size(); ++at) substrings.insert(idText.substr(at, length));
    }
    fresh.clear();
    present.clear();
    for (std::string_view code : codes) {
        if (code.empty()) continue;
        const bool held = substrings.count(code) || !taken.insert(code).second;
        (held ? present : fresh) += std::string(code) + ",";
    }
    if (!fresh.empty()) fresh.pop_back();
    if (!present.empty()) present.pop_back();
}

void BM_SplitLiteral(benchmark::State& state) {
    SplitData data(static_cast<int>(state.range(0)));
    std::string fresh, present;
    for (auto _ : state) literal::SplitNewAndDuplicate(data.list.GetIDText()->View(), data.run, fresh, present);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SplitLiteral)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SplitIndexed(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    SplitData data(n);
    CSymbolList initial;
    CGroupListDlg page(&TheLibrary().mgr, &initial);
    page.m_SymbolList.CopyFrom(data.list);
    CString fresh, present;
    page.SplitNewAndDuplicate(CString(data.run), fresh, present);
    std::string freshRight, presentRight;
    const std::string_view run = std::string_view(data.run).substr(0, data.run.size() - 1);
    if (n <= 10000) {
        literal::SplitNewAndDuplicate(data.list.GetIDText()->View(), run, freshRight, presentRight);
    } else {
        SplitBySubstrings(data.list.GetIDText()->View(), run, freshRight, presentRight);
    }
    Check(state, fresh.View() == freshRight && present.View() == presentRight, "the split differs from the literal rule");
    for (auto _ : state) page.SplitNewAndDuplicate(CString(data.run), fresh, present);
    state.SetComplexityN(n);
}
BENCHMARK(BM_SplitIndexed)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One duplicate test per entry of a list of n entries.
void BM_FindEveryEntryLiteral(benchmark::State& state) {
    SplitData data(static_cast<int>(state.range(0)));
    const std::vector<std::string> codes = Codes(0, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const std::string& code : codes) benchmark::DoNotOptimize(literal::FindEntry(data.list, code));
    }
}
BENCHMARK(BM_FindEveryEntryLiteral)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FindEveryEntryIndexed(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    SplitData data(n);
    const std::vector<std::string> codes = Codes(0, n);
    bool checked = false;
    for (auto _ : state) {
        SymbolCodeIndex index;
        index.Build(data.list);
        for (const std::string& code : codes) benchmark::DoNotOptimize(index.Find(code));
        if (checked) continue;
        state.PauseTiming();
        checked = true;
        // Entry i holds code i and no other entry does.
        bool same = index.Find("999999.XX") == -1;
        for (int i = 0; i < n && same; ++i) {
            same = index.Find(bench_data::CodeOf(i)) == (n <= 10000 ? literal::FindEntry(data.list, bench_data::CodeOf(i)) : i);
        }
        if (!Check(state, same, "the index finds other entries than the literal walk")) break;
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_FindEveryEntryIndexed)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Linking every line of a list of n entries to its record.
void BM_LinkLinesLiteral(benchmark::State& state) {
    SplitData data(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(literal::LinkLines(data.list));
}
BENCHMARK(BM_LinkLinesLiteral)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The page's own re-linking of its n lines (with its entry index).
void BM_RelinkLines(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    WithPage([&](ModalWindow&, CBenchPage& page) {
        page.SetSelection(Run(0, n));
        page.RelinkLines();
        bool same = page.LinesLinked();
        if (same && n <= 10000) {
            const std::vector<const SymbolInfo*> right = literal::LinkLines(page.m_SymbolList);
            same = page.LineLinks() == std::vector<const void*>(right.begin(), right.end());
        }
        Check(state, same, "the lines link other records than the literal search");
        for (auto _ : state) page.RelinkLines();
    });
    state.SetComplexityN(n);
}
BENCHMARK(BM_RelinkLines)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
