// The standard controls at the scale of the symbol page, driven through their
// own messages: a click, an arrow key, Space and a selection change in a
// report list view; rows inserted and erased at the front; a fill with both
// columns auto-sized (measured with the real fonts); rows inserted at the top
// of an owner-drawn list box and LB_SETCURSEL to its last row. Each must
// stay flat (the user's actions) or linear (fills) in the number of rows.
#include <benchmark/benchmark.h>

#include <string>

#include "afx/ControlMessages.h"
#include "afx/Dialogs.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"
#include "tests/support/TestTemplate.h"

namespace {

constexpr int kView = 100;
constexpr int kList = 101;

// A dialog holding one report list view (two columns, full-row select) and
// one owner-drawn variable list box, destroyed with the fixture.
class ControlsDialog {
public:
    ControlsDialog() {
        DialogTemplate tmpl = MakeTemplate(990, 300, 200);
        AddItem(tmpl, kView, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | WS_TABSTOP, "", 5, 5, 200, 90);
        AddItem(tmpl, kList, WC_LISTBOX, LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY | WS_TABSTOP, "", 5, 100,
                200, 90);
        m_hDlg = AfxCreateDialogIndirect(tmpl, nullptr, nullptr);
        m_hView = GetDlgItem(m_hDlg, kView);
        m_hList = GetDlgItem(m_hDlg, kList);
        ::SendMessage(m_hView, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
        InsertColumn(0, "Code", 80);
        InsertColumn(1, "Name", 110);
    }
    ~ControlsDialog() { DestroyWindow(m_hDlg); }
    ControlsDialog(const ControlsDialog&) = delete;
    ControlsDialog& operator=(const ControlsDialog&) = delete;

    HWND View() const { return m_hView; }
    HWND List() const { return m_hList; }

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
};

LPARAM RowPoint(HWND hView, int row) {
    RECT rc{};
    ::SendMessage(hView, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rc));
    return MAKELPARAM(10, (rc.top + rc.bottom) / 2);
}

void SizesOfTheSymbolPage(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(200000)->Unit(benchmark::kMicrosecond);
}

// A click on a visible row moves the selection from the row above it.
void BM_ListViewClick(benchmark::State& state) {
    ControlsDialog dlg;
    dlg.FillView(static_cast<int>(state.range(0)));
    const LPARAM first = RowPoint(dlg.View(), 1), second = RowPoint(dlg.View(), 2);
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
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ListViewEraseAtFront)->Apply(SizesOfTheSymbolPage)->Complexity();

// n rows appended, then both columns sized to their texts.
void BM_ListViewFillAndAutoSize(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ControlsDialog dlg;
        dlg.FillView(n);
        ::SendMessage(dlg.View(), LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(LVSCW_AUTOSIZE, 0));
        ::SendMessage(dlg.View(), LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
        benchmark::DoNotOptimize(::SendMessage(dlg.View(), LVM_GETCOLUMNWIDTH, 1, 0));
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ListViewFillAndAutoSize)->Apply(SizesOfTheSymbolPage)->Complexity();

// n rows inserted one by one at the top of an owner-drawn list box.
void BM_ListBoxInsertAtTop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ControlsDialog dlg;
        for (int i = 0; i < n; ++i) {
            const std::string text = ControlsDialog::CodeOf(i);
            ::SendMessage(dlg.List(), LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ListBoxInsertAtTop)->Apply(SizesOfTheSymbolPage)->Complexity();

// LB_SETCURSEL to the last row and back to the first.
void BM_ListBoxSetCurSelToEnd(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ControlsDialog dlg;
    dlg.FillList(n);
    for (auto _ : state) {
        ::SendMessage(dlg.List(), LB_SETCURSEL, static_cast<WPARAM>(n - 1), 0);
        ::SendMessage(dlg.List(), LB_SETCURSEL, 0, 0);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ListBoxSetCurSelToEnd)->Apply(SizesOfTheSymbolPage)->Complexity();

}  // namespace
