// The result getter of a 10,000-symbol quote selection through the library's
// three faces in one process: the C++ export, the C interface, and the
// Python package (embedded). Bare: the codes and field ids. Full: with the
// symbol captions and field names, which is what the Python getter returns
// (in C one call, sheetport_get_quote_details; FullLookups: the getter and
// the two lookups over its C arrays).
// The selection is made once, by playing the quote wizard through Python:
// group G0000 of the bench library (10,000 symbols) added whole. Before
// anything is timed, the C interface's and the Python getter's results are
// checked once against the plain C++ export's.
#ifdef SHEETPORT_BENCH_PYTHON
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#endif

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "SheetPortAp.h"
#include "UserLibrary.h"
#include "sheetport/sheetport.h"

namespace {

constexpr int kSymbols = 10000;

// What the plain C++ export gives for the full case: the reference the
// other faces are checked against once per run, before anything is timed.
struct ExportResult {
    CStringArray symbols, captions, names;
    CUIntArray ids;
};

ExportResult ReadExport() {
    ExportResult r;
    int layout = 0, server = 0;
    if (!fnGetQuoteWizardData(&r.symbols, &r.ids, &layout, &server) || r.symbols.GetSize() != kSymbols ||
        !fnGetSymbolDisplayText(&r.symbols, &r.captions) || !fnGetTitleName(&r.ids, &r.names))
        throw std::runtime_error("the C++ export does not give the 10,000-symbol selection");
    return r;
}

bool SameTexts(const sheetport_strings& got, const CStringArray& expected) {
    if (got.count != static_cast<size_t>(expected.GetSize())) return false;
    for (size_t i = 0; i < got.count; ++i)
        if (expected[static_cast<INT_PTR>(i)].View() != got.items[i]) return false;
    return true;
}

// The C interface's full case, in one call and through the lookups, gives
// the export's codes, captions and names.
void CheckCInterface(const ExportResult& expected) {
    sheetport_quote_selection s;
    sheetport_strings captions{}, names{};
    const bool same = sheetport_get_quote_selection(&s) == SHEETPORT_OK &&
                      sheetport_symbol_captions(s.symbols.items, s.symbols.count, &captions) == SHEETPORT_OK &&
                      sheetport_field_names(s.fields.items, s.fields.count, &names) == SHEETPORT_OK &&
                      SameTexts(s.symbols, expected.symbols) && SameTexts(captions, expected.captions) &&
                      SameTexts(names, expected.names);
    sheetport_free_strings(&captions);
    sheetport_free_strings(&names);
    sheetport_free_quote_selection(&s);
    sheetport_quote_details d;
    const bool sameDetails = sheetport_get_quote_details(&d) == SHEETPORT_OK &&
                             SameTexts(d.selection.symbols, expected.symbols) && SameTexts(d.captions, expected.captions) &&
                             SameTexts(d.field_names, expected.names);
    sheetport_free_quote_details(&d);
    if (!same || !sameDetails) throw std::runtime_error("the C interface's result differs from the C++ export's");
}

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

PyObject* PyList(const CStringArray& texts) {
    PyObject* list = PyList_New(texts.GetSize());
    for (INT_PTR i = 0; i < texts.GetSize(); ++i)
        PyList_SET_ITEM(list, i, PyUnicode_FromStringAndSize(texts[i].GetString(), texts[i].GetLength()));
    return list;
}

// The Python getter gives the export's codes, captions and names.
void CheckPython(PyObject* globals, const ExportResult& expected) {
    for (const auto& [name, texts] : {std::pair{"codes", &expected.symbols}, std::pair{"captions", &expected.captions},
                                      std::pair{"names", &expected.names}}) {
        PyObject* list = PyList(*texts);
        PyDict_SetItemString(globals, name, list);
        Py_DECREF(list);
    }
    PyObject* same = PyRun_String(
        "(lambda got: [s.code for s in got.symbols] == codes and [s.caption for s in got.symbols] == captions"
        " and [f.name for f in got.fields] == names)(getter())",
        Py_eval_input, globals, globals);
    if (!same) PyErr_Print();
    const bool ok = same == Py_True;
    Py_XDECREF(same);
    if (!ok) throw std::runtime_error("the Python getter's result differs from the C++ export's");
}

struct Process {
    Process() : folder(library.Folder()) {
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
        const ExportResult expected = ReadExport();
        CheckCInterface(expected);
        CheckPython(globals, expected);
        Py_DECREF(globals);
    }
    bench_data::LibraryFolder library;  // removed with the process object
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
    Process() : folder(library.Folder()) {
        if (sheetport_init(folder.c_str(), "tw", 0) != SHEETPORT_OK || sheetport_quote_wizard(Play, nullptr) != SHEETPORT_OK)
            throw std::runtime_error(sheetport_last_error());
        CheckCInterface(ReadExport());
    }
    bench_data::LibraryFolder library;  // removed with the process object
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
        sheetport_quote_details d;
        sheetport_get_quote_details(&d);
        benchmark::DoNotOptimize(d.captions.items);
        sheetport_free_quote_details(&d);
    }
    state.SetItemsProcessed(state.iterations() * kSymbols);
}

// The same through the getter and the two lookups, as a caller that has the
// codes and ids in C arrays does it.
void CInterfaceFullLookups(benchmark::State& state) {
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
BENCHMARK(CInterfaceFullLookups)->Unit(benchmark::kMicrosecond);
#ifdef SHEETPORT_BENCH_PYTHON
BENCHMARK(PythonFull)->Unit(benchmark::kMicrosecond);
#endif
