// The result getter of a 10,000-symbol quote selection through the library's
// three faces in one process: the C++ export, the C interface, and the
// Python package (embedded). Bare: the codes and field ids. Full: with the
// symbol captions and field names, which is what the Python getter returns.
// The selection is made once, by playing the quote wizard through Python:
// group G0000 of the bench library (10,000 symbols) added whole.
#ifdef SHEETPORT_BENCH_PYTHON
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#endif

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "SheetPortAp.h"
#include "SymbolPageBenchData.h"
#include "sheetport/sheetport.h"

namespace {

constexpr int kSymbols = 10000;

#ifdef SHEETPORT_BENCH_PYTHON
// Starts the session and makes the selection from Python; keeps the bound
// getter for the Python case.
const char kSetup[] = R"(
import sheetport
session = sheetport.Session(data=folder, lang="tw")

def play(d):
    markets = d.items(761)
    d.choose(761, next(i for i, text in enumerate(markets) if "0" in text and i >= 2))
    d.choose(762, 0)
    d.click(807)
    d.next()
    d.dblclick(781, 0)
    d.dblclick(781, 1)
    d.finish()

session.play(play)
selection = session.quote_wizard()
getter = session.quote_selection
)";

struct Process {
    Process() : folder(bench_data::WriteLibrary()) {
        setenv("PYTHONPATH", SHEETPORT_BENCH_PYTHON, 1);
        Py_Initialize();
        PyObject* globals = PyDict_New();
        PyDict_SetItemString(globals, "__builtins__", PyEval_GetBuiltins());
        PyObject* path = PyUnicode_FromString(folder.c_str());
        PyDict_SetItemString(globals, "folder", path);
        Py_DECREF(path);
        PyObject* done = PyRun_String(kSetup, Py_file_input, globals, globals);
        if (!done) {
            PyErr_Print();
            throw std::runtime_error("the Python set-up failed");
        }
        Py_DECREF(done);
        getter = PyDict_GetItemString(globals, "getter");
        Py_INCREF(getter);
        Py_DECREF(globals);
        sheetport_quote_selection s;
        if (sheetport_get_quote_selection(&s) != SHEETPORT_OK || s.symbols.count != kSymbols)
            throw std::runtime_error("the selection does not hold 10,000 symbols");
        sheetport_free_quote_selection(&s);
    }
    ~Process() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
    PyObject* getter = nullptr;
};
#else
// Without Python the selection is made through the C interface.
int Play(sheetport_dialog* d, void*) {
    sheetport_strings markets;
    if (sheetport_dialog_items(d, "761", &markets) != SHEETPORT_OK) return SHEETPORT_ERROR_HANDLER;
    sheetport_free_strings(&markets);
    if (sheetport_dialog_choose(d, "761", 2) || sheetport_dialog_choose(d, "762", 0) || sheetport_dialog_click(d, "807") ||
        sheetport_dialog_next(d) || sheetport_dialog_dblclick(d, "781", 0) || sheetport_dialog_dblclick(d, "781", 1))
        return SHEETPORT_ERROR_HANDLER;
    return sheetport_dialog_finish(d);
}

struct Process {
    Process() : folder(bench_data::WriteLibrary()) {
        if (sheetport_init(folder.c_str(), "tw", 0) != SHEETPORT_OK || sheetport_quote_wizard(Play, nullptr) != SHEETPORT_OK)
            throw std::runtime_error(sheetport_last_error());
    }
    ~Process() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};
#endif

Process& TheProcess() {
    static Process process;
    return process;
}

void CxxExportBare(benchmark::State& state) {
    TheProcess();
    for (auto _ : state) {
        CStringArray symbols;
        CUIntArray ids;
        int layout = 0, server = 0;
        fnGetQuoteWizardData(&symbols, &ids, &layout, &server);
        benchmark::DoNotOptimize(symbols.GetData());
    }
    state.SetItemsProcessed(state.iterations() * kSymbols);
}

void CInterfaceBare(benchmark::State& state) {
    TheProcess();
    for (auto _ : state) {
        sheetport_quote_selection s;
        sheetport_get_quote_selection(&s);
        benchmark::DoNotOptimize(s.symbols.items);
        sheetport_free_quote_selection(&s);
    }
    state.SetItemsProcessed(state.iterations() * kSymbols);
}

void CxxExportFull(benchmark::State& state) {
    TheProcess();
    for (auto _ : state) {
        CStringArray symbols, captions, names;
        CUIntArray ids;
        int layout = 0, server = 0;
        fnGetQuoteWizardData(&symbols, &ids, &layout, &server);
        fnGetSymbolDisplayText(&symbols, &captions);
        fnGetTitleName(&ids, &names);
        benchmark::DoNotOptimize(captions.GetData());
    }
    state.SetItemsProcessed(state.iterations() * kSymbols);
}

void CInterfaceFull(benchmark::State& state) {
    TheProcess();
    for (auto _ : state) {
        sheetport_quote_selection s;
        sheetport_strings captions, names;
        sheetport_get_quote_selection(&s);
        sheetport_symbol_captions(s.symbols.items, s.symbols.count, &captions);
        sheetport_field_names(s.fields.items, s.fields.count, &names);
        benchmark::DoNotOptimize(captions.items);
        sheetport_free_strings(&captions);
        sheetport_free_strings(&names);
        sheetport_free_quote_selection(&s);
    }
    state.SetItemsProcessed(state.iterations() * kSymbols);
}

#ifdef SHEETPORT_BENCH_PYTHON
void PythonFull(benchmark::State& state) {
    PyObject* getter = TheProcess().getter;
    for (auto _ : state) {
        PyObject* selection = PyObject_CallNoArgs(getter);
        if (!selection) {
            PyErr_Print();
            state.SkipWithError("the Python getter failed");
            break;
        }
        Py_DECREF(selection);
    }
    state.SetItemsProcessed(state.iterations() * kSymbols);
}
#endif

}  // namespace

BENCHMARK(CxxExportBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(CInterfaceBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(CxxExportFull)->Unit(benchmark::kMicrosecond);
BENCHMARK(CInterfaceFull)->Unit(benchmark::kMicrosecond);
#ifdef SHEETPORT_BENCH_PYTHON
BENCHMARK(PythonFull)->Unit(benchmark::kMicrosecond);
#endif
