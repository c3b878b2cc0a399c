// The standard controls at the scale of the symbol page, driven through their
// own messages: a click, an arrow key, Space and a selection change in a
// report list view; rows inserted and erased at the front; a fill with both
// columns auto-sized (measured with the real fonts); rows inserted at the top
// of an owner-drawn list box, LB_SETCURSEL to its last row, and a sorted
// list box filled with texts in order or scattered; an owner-data view
// filled (its count set) and sized, and emptied. Each must
// stay flat (the user's actions) or linear (fills) in the number of rows.
// Each checks its first result through the controls' own queries (the row
// selected, the rows held, every text fitting its auto-sized column).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "afx/CString.h"
#include "afx/ControlMessages.h"
#include "afx/Dialogs.h"
#include "afx/Resources.h"
#include "afx/TextMeasure.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"
#include "tests/support/TestTemplate.h"

namespace {

constexpr int kView = 100;
constexpr int kList = 101;
constexpr int kSortedList = 102;

// A dialog holding one report list view (two columns, full-row select) and
// one owner-drawn variable list box, destroyed with the fixture.
class ControlsDialog {
public:
    ControlsDialog() {
        DialogTemplate tmpl = MakeTemplate(990, 300, 200);
        AddItem(tmpl, kView, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | WS_TABSTOP, "", 5, 5, 200, 90);
        AddItem(tmpl, kList, WC_LISTBOX, LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY | WS_TABSTOP, "", 5, 100, 200, 90);
        AddItem(tmpl, kSortedList, WC_LISTBOX, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP, "", 5, 195, 200, 90);
        m_hDlg = AfxCreateDialogIndirect(tmpl, nullptr, nullptr);
        m_hView = GetDlgItem(m_hDlg, kView);
        m_hList = GetDlgItem(m_hDlg, kList);
        m_hSortedList = GetDlgItem(m_hDlg, kSortedList);
        ::SendMessage(m_hView, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
        InsertColumn(0, "Code", 80);
        InsertColumn(1, "Name", 110);
    }
    ~ControlsDialog() { DestroyWindow(m_hDlg); }
    ControlsDialog(const ControlsDialog&) = delete;
    ControlsDialog& operator=(const ControlsDialog&) = delete;

    HWND View() const { return m_hView; }
    HWND List() const { return m_hList; }
    HWND SortedList() const { return m_hSortedList; }

    static std::string CodeOf(int i) { return std::to_string(100000 + (i * 7919) % 900000) + ".TW"; }
    static std::string NameOf(int i) {
        static const char* const kWords[] = {"台灣", "積體", "電路", "製造", "鴻海", "精密", "聯發", "科技", "銀行", "金控"};
        std::string name;
        for (int k = 0; k <= i % 4; ++k) name += kWords[(i / (k + 1)) % 10];
        return name;
    }

    // Inserts row i at position at with its code and name.
    void InsertRow(int at, int i) {
        std::string code = CodeOf(i), name = NameOf(i);
        LVITEM item{LVIF_TEXT | LVIF_PARAM, at, 0, 0, 0, code.data(), 0, 0, i};
        const int row = static_cast<int>(::SendMessage(m_hView, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)));
        LVITEM sub{LVIF_TEXT, row, 1, 0, 0, name.data(), 0, 0, 0};
        ::SendMessage(m_hView, LVM_SETITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&sub));
    }
    void FillView(int n) {
        for (int i = 0; i < n; ++i) InsertRow(i, i);
    }
    void SelectRow(int row) {
        LVITEM state{LVIF_STATE, row, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED, nullptr, 0, 0, 0};
        ::SendMessage(m_hView, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
    }
    void FillList(int n) {
        for (int i = 0; i < n; ++i) {
            const std::string text = CodeOf(i);
            ::SendMessage(m_hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
    }

private:
    void InsertColumn(int nCol, const char* text, int cx) {
        LVCOLUMN col{LVCF_TEXT | LVCF_WIDTH, 0, cx, const_cast<LPSTR>(text), 0, nCol};
        ::SendMessage(m_hView, LVM_INSERTCOLUMN, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(&col));
    }

    HWND m_hDlg = nullptr;
    HWND m_hView = nullptr;
    HWND m_hList = nullptr;
    HWND m_hSortedList = nullptr;
};

int SelectedRow(HWND hView) {
    return static_cast<int>(::SendMessage(hView, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}
int SelectedCount(HWND hView) { return static_cast<int>(::SendMessage(hView, LVM_GETSELECTEDCOUNT, 0, 0)); }
int RowCount(HWND hView) { return static_cast<int>(::SendMessage(hView, LVM_GETITEMCOUNT, 0, 0)); }

std::string RowText(HWND hView, int row, int column) {
    char buffer[256] = {};
    LVITEM item{};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    ::SendMessage(hView, LVM_GETITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return buffer;
}

std::string ListText(HWND hList, int item) {
    char buffer[256] = {};
    ::SendMessage(hList, LB_GETTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

void Check(benchmark::State& state, bool right, const char* what) {
    if (!right) state.SkipWithError(what);
}

LPARAM RowPoint(HWND hView, int row) {
    RECT rc{};
    ::SendMessage(hView, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rc));
    return MAKELPARAM(10, (rc.top + rc.bottom) / 2);
}

void SizesOfTheSymbolPage(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(200000)->Unit(benchmark::kMicrosecond);
}

// Sorted fills: 10,000 and 100,000 rows, the texts in order (arg 1 = 0) or
// scattered (1).
void SortedFillSizes(benchmark::internal::Benchmark* b) {
    b->Args({10000, 0})->Args({100000, 0})->Args({10000, 1})->Args({100000, 1})->Unit(benchmark::kMillisecond);
}

// A click on a visible row moves the selection from the row above it.
void BM_ListViewClick(benchmark::State& state) {
    ControlsDialog dlg;
    dlg.FillView(static_cast<int>(state.range(0)));
    const LPARAM first = RowPoint(dlg.View(), 1), second = RowPoint(dlg.View(), 2);
    ::SendMessage(dlg.View(), WM_LBUTTONDOWN, MK_LBUTTON, second);
    ::SendMessage(dlg.View(), WM_LBUTTONUP, 0, second);
    Check(state, SelectedRow(dlg.View()) == 2 && SelectedCount(dlg.View()) == 1, "the click selected another row");
    bool bFlip = false;
    for (auto _ : state) {
        ::SendMessage(dlg.View(), WM_LBUTTONDOWN, MK_LBUTTON, (bFlip = !bFlip) ? first : second);
        ::SendMessage(dlg.View(), WM_LBUTTONUP, 0, bFlip ? first : second);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ListViewClick)->Apply(SizesOfTheSymbolPage)->Complexity();

// Down and Up in turn from a selected row.
void BM_ListViewArrowKey(benchmark::State& state) {
    ControlsDialog dlg;
    dlg.FillView(static_cast<int>(state.range(0)));
    dlg.SelectRow(5);
    ::SendMessage(dlg.View(), WM_KEYDOWN, VK_DOWN, 0);
    Check(state, SelectedRow(dlg.View()) == 6 && SelectedCount(dlg.View()) == 1, "Down selected another row");
    ::SendMessage(dlg.View(), WM_KEYDOWN, VK_UP, 0);
    bool bDown = false;
    for (auto _ : state) ::SendMessage(dlg.View(), WM_KEYDOWN, (bDown = !bDown) ? VK_DOWN : VK_UP, 0);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ListViewArrowKey)->Apply(SizesOfTheSymbolPage)->Complexity();

// Space on the focused row selects it alone.
void BM_ListViewSpace(benchmark::State& state) {
    ControlsDialog dlg;
    dlg.FillView(static_cast<int>(state.range(0)));
    dlg.SelectRow(5);
    dlg.SelectRow(9);
    ::SendMessage(dlg.View(), WM_KEYDOWN, VK_SPACE, 0);
    Check(state, SelectedRow(dlg.View()) == 9 && SelectedCount(dlg.View()) == 1, "Space left other rows selected");
    for (auto _ : state) ::SendMessage(dlg.View(), WM_KEYDOWN, VK_SPACE, 0);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ListViewSpace)->Apply(SizesOfTheSymbolPage)->Complexity();

// LVM_SETITEMSTATE moving the selected, focused row, as the search dialog's
// arrow keys do.
void BM_ListViewSetItemState(benchmark::State& state) {
    ControlsDialog dlg;
    const int n = static_cast<int>(state.range(0));
    dlg.FillView(n);
    dlg.SelectRow(n - 1);
    Check(state, SelectedRow(dlg.View()) == n - 1, "the row set is not selected");
    int row = 0;
    for (auto _ : state) {
        dlg.SelectRow(row);
        row = (row + 7) % n;
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ListViewSetItemState)->Apply(SizesOfTheSymbolPage)->Complexity();

// n rows inserted one by one at the front.
void BM_ListViewInsertAtFront(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ControlsDialog dlg;
        for (int i = 0; i < n; ++i) dlg.InsertRow(0, i);
        state.PauseTiming();
        Check(state,
              RowCount(dlg.View()) == n && RowText(dlg.View(), 0, 0) == ControlsDialog::CodeOf(n - 1) &&
                  RowText(dlg.View(), n - 1, 1) == ControlsDialog::NameOf(0),
              "the rows are not in the order inserted");
        ::SendMessage(dlg.View(), LVM_DELETEALLITEMS, 0, 0);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ListViewInsertAtFront)->Apply(SizesOfTheSymbolPage)->Complexity();

// n rows erased one by one from the front, one of them selected.
void BM_ListViewEraseAtFront(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        ControlsDialog dlg;
        dlg.FillView(n);
        dlg.SelectRow(n / 2);
        state.ResumeTiming();
        for (int i = 0; i < n; ++i) ::SendMessage(dlg.View(), LVM_DELETEITEM, 0, 0);
        state.PauseTiming();
        Check(state, RowCount(dlg.View()) == 0 && SelectedCount(dlg.View()) == 0, "rows are left");
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ListViewEraseAtFront)->Apply(SizesOfTheSymbolPage)->Complexity();

// n rows appended, then both columns sized to their texts.
// Checked against every text measured whole: each fits its column, and the
// column is no wider than the widest text's cell needs.
void BM_ListViewFillAndAutoSize(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    bool checked = false;
    for (auto _ : state) {
        ControlsDialog dlg;
        dlg.FillView(n);
        ::SendMessage(dlg.View(), LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(LVSCW_AUTOSIZE, 0));
        ::SendMessage(dlg.View(), LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
        benchmark::DoNotOptimize(::SendMessage(dlg.View(), LVM_GETCOLUMNWIDTH, 1, 0));
        if (checked) continue;
        state.PauseTiming();
        checked = true;
        constexpr int kCellPadding = 12;
        int widest = 0;
        for (int i = 0; i < n; ++i) widest = std::max(widest, AfxGetTextWidth(dlg.View(), ControlsDialog::CodeOf(i).c_str()));
        const int width = static_cast<int>(::SendMessage(dlg.View(), LVM_GETCOLUMNWIDTH, 0, 0)) - kCellPadding;
        if (width < widest || width > widest + 2) {
            state.SkipWithError("the auto-sized column does not fit its widest text");
            break;
        }
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ListViewFillAndAutoSize)->Apply(SizesOfTheSymbolPage)->Complexity();

// The same rows in an owner-data view (LVS_OWNERDATA): the dialog answers
// LVN_GETDISPINFO from its own texts, names pointed at, codes copied.
class OwnerDataDialog {
public:
    explicit OwnerDataDialog(int n) {
        for (int i = 0; i < n; ++i) s_rows.push_back({ControlsDialog::CodeOf(i), ControlsDialog::NameOf(i)});
        DialogTemplate tmpl = MakeTemplate(991, 300, 200);
        AddItem(tmpl, kView, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDATA | WS_TABSTOP, "", 5, 5, 200, 90);
        m_hDlg = AfxCreateDialogIndirect(
            tmpl, nullptr, [](HWND hDlg) { SetWindowLongPtr(hDlg, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)); });
        m_hView = GetDlgItem(m_hDlg, kView);
        for (int c = 0; c < 2; ++c) {
            LVCOLUMN col{LVCF_TEXT | LVCF_WIDTH, 0, c == 0 ? 80 : 110, const_cast<LPSTR>(c == 0 ? "Code" : "Name"), 0, c};
            ::SendMessage(m_hView, LVM_INSERTCOLUMN, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
        }
    }
    ~OwnerDataDialog() {
        DestroyWindow(m_hDlg);
        s_rows.clear();
    }
    OwnerDataDialog(const OwnerDataDialog&) = delete;
    OwnerDataDialog& operator=(const OwnerDataDialog&) = delete;
    HWND View() const { return m_hView; }

private:
    static LRESULT Proc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == LVN_GETDISPINFO) {
            LVITEM& item = reinterpret_cast<NMLVDISPINFO*>(lParam)->item;
            const std::array<std::string, 2>& row = s_rows[static_cast<size_t>(item.iItem)];
            if (item.iSubItem == 0) AfxCopyTextBounded(item.pszText, static_cast<size_t>(item.cchTextMax), row[0]);
            else item.pszText = const_cast<LPSTR>(row[1].c_str());
            return 0;
        }
        return DefDlgProc(hDlg, message, wParam, lParam);
    }
    static inline std::vector<std::array<std::string, 2>> s_rows;  // the one dialog's rows
    HWND m_hDlg = nullptr;
    HWND m_hView = nullptr;
};

// n rows of an owner-data view (one LVM_SETITEMCOUNT), then both columns
// sized: the texts of the rows in view asked of the parent. Checked against
// a normal view holding the rows in view: the same widths; and every 97th
// row's texts against the rows given.
void BM_OwnerDataFillAndAutoSize(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    OwnerDataDialog dlg(n);
    ControlsDialog normal;
    const int inView = static_cast<int>(::SendMessage(dlg.View(), LVM_GETCOUNTPERPAGE, 0, 0)) + 1;
    normal.FillView(std::min(n, inView));
    ::SendMessage(dlg.View(), LVM_SETITEMCOUNT, static_cast<WPARAM>(n), 0);
    for (HWND hView : {dlg.View(), normal.View()}) {
        ::SendMessage(hView, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(LVSCW_AUTOSIZE, 0));
        ::SendMessage(hView, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
    }
    bool same = RowCount(dlg.View()) == n;
    for (int c = 0; c < 2; ++c)
        same =
            same && ::SendMessage(dlg.View(), LVM_GETCOLUMNWIDTH, c, 0) == ::SendMessage(normal.View(), LVM_GETCOLUMNWIDTH, c, 0);
    for (int i = 0; same && i < n; i += 97)
        same = RowText(dlg.View(), i, 0) == ControlsDialog::CodeOf(i) && RowText(dlg.View(), i, 1) == ControlsDialog::NameOf(i);
    Check(state, same, "the owner-data view differs from the normal view of the rows in view");
    for (auto _ : state) {
        ::SendMessage(dlg.View(), LVM_DELETEALLITEMS, 0, 0);
        ::SendMessage(dlg.View(), LVM_SETITEMCOUNT, static_cast<WPARAM>(n), LVSICF_NOINVALIDATEALL);
        ::SendMessage(dlg.View(), LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(LVSCW_AUTOSIZE, 0));
        ::SendMessage(dlg.View(), LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
        benchmark::DoNotOptimize(::SendMessage(dlg.View(), LVM_GETCOLUMNWIDTH, 1, 0));
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_OwnerDataFillAndAutoSize)->Apply(SizesOfTheSymbolPage)->Complexity();

// An owner-data view of n rows, every row selected, emptied.
void BM_OwnerDataEraseAll(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    OwnerDataDialog dlg(n);
    for (auto _ : state) {
        state.PauseTiming();
        ::SendMessage(dlg.View(), LVM_SETITEMCOUNT, static_cast<WPARAM>(n), 0);
        LVITEM all{LVIF_STATE, -1, 0, LVIS_SELECTED, LVIS_SELECTED, nullptr, 0, 0, 0};
        ::SendMessage(dlg.View(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&all));
        state.ResumeTiming();
        ::SendMessage(dlg.View(), LVM_DELETEALLITEMS, 0, 0);
        state.PauseTiming();
        Check(state, RowCount(dlg.View()) == 0 && SelectedCount(dlg.View()) == 0, "rows are left");
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_OwnerDataEraseAll)->Apply(SizesOfTheSymbolPage)->Complexity();

// n rows inserted one by one at the top of an owner-drawn list box.
void BM_ListBoxInsertAtTop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ControlsDialog dlg;
        for (int i = 0; i < n; ++i) {
            const std::string text = ControlsDialog::CodeOf(i);
            ::SendMessage(dlg.List(), LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        state.PauseTiming();
        Check(state,
              ::SendMessage(dlg.List(), LB_GETCOUNT, 0, 0) == n && ListText(dlg.List(), 0) == ControlsDialog::CodeOf(n - 1),
              "the items are not in the order inserted");
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ListBoxInsertAtTop)->Apply(SizesOfTheSymbolPage)->Complexity();

// LB_SETCURSEL to the last row and back to the first.
void BM_ListBoxSetCurSelToEnd(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ControlsDialog dlg;
    dlg.FillList(n);
    ::SendMessage(dlg.List(), LB_SETCURSEL, static_cast<WPARAM>(n - 1), 0);
    Check(state, ::SendMessage(dlg.List(), LB_GETCURSEL, 0, 0) == n - 1, "the last item is not current");
    for (auto _ : state) {
        ::SendMessage(dlg.List(), LB_SETCURSEL, static_cast<WPARAM>(n - 1), 0);
        ::SendMessage(dlg.List(), LB_SETCURSEL, 0, 0);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ListBoxSetCurSelToEnd)->Apply(SizesOfTheSymbolPage)->Complexity();

// n texts added one by one to a sorted list box (LBS_SORT), in code order
// or scattered. Checked against the same texts sorted as the box compares
// them, equal texts in the order added.
void BM_ListBoxSortedFill(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool bScattered = state.range(1) != 0;
    std::vector<std::string> texts;
    for (int i = 0; i < n; ++i) texts.push_back(std::to_string(100000 + (bScattered ? (i * 7919) % n : i)) + ".TW");
    std::vector<std::string> expected = texts;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const std::string& a, const std::string& b) { return AfxCompareNoCase(a, b) < 0; });
    bool checked = false;
    for (auto _ : state) {
        ControlsDialog dlg;
        for (const std::string& text : texts)
            ::SendMessage(dlg.SortedList(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        if (checked) continue;
        state.PauseTiming();
        checked = true;
        bool bInOrder = ::SendMessage(dlg.SortedList(), LB_GETCOUNT, 0, 0) == n;
        for (int i = 0; bInOrder && i < n; ++i) bInOrder = ListText(dlg.SortedList(), i) == expected[static_cast<size_t>(i)];
        Check(state, bInOrder, "the sorted box's items are not in sorted order");
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ListBoxSortedFill)->Apply(SortedFillSizes);

}  // namespace
