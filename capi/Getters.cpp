// The results of the last finished dialogs, read through the product's
// exports and copied into the caller's structs.
#include "SheetPortAp.h"
#include "capi/ApiError.h"
#include "capi/Input.h"
#include "capi/Lookups.h"
#include "capi/Results.h"
#include "capi/Session.h"

using capi::ApiError;
using capi::Guarded;
using capi::Session;

namespace {

// Zeroes the output, runs fill, and frees what it allocated when it fails.
template <class Selection, class Fill>
int GetSelection(const char* call, Selection* out, void (*freeSelection)(Selection*), Fill&& fill) {
    // Cleared before any check can throw, so a refused call leaves a zeroed struct that its free
    // function accepts. Earlier contents are overwritten, not freed: a caller reusing a struct
    // must free the old result first.
    if (out) *out = Selection{};
    return Guarded([&] {
        capi::RequireOutput(out, "the selection");
        // Held until fill has finished, so the export, the lookups and the copying in one call
        // work under a single lock.
        auto lock = Session::Get().LockStarted(call);
        try {
            // A refusal becomes an exception so that it takes the same cleanup path as a failed
            // allocation or an unknown code.
            if (!fill(*out)) throw ApiError(SHEETPORT_ERROR_FAILED, std::string(call) + ": the library refused");
        } catch (...) {
            // Works on a half-filled struct: members that fill did not reach are still null from
            // the zeroing above, and freeing null does nothing. It also resets plain members the
            // export may already have written.
            freeSelection(out);
            throw;
        }
        return SHEETPORT_OK;
    });
}

}  // namespace

extern "C" {

int sheetport_get_quote_selection(sheetport_quote_selection* out) {
    return GetSelection("sheetport_get_quote_selection", out, &sheetport_free_quote_selection, [](sheetport_quote_selection& s) {
        CStringArray symbols;
        CUIntArray fields;
        // The layout and server type go straight into the result, while the lists pass through
        // local arrays and are copied only after success.
        if (!fnGetQuoteWizardData(&symbols, &fields, &s.formula_layout, &s.server_type)) return false;
        capi::FillStrings(s.symbols, symbols);
        // If this allocation fails, the symbols copied just above are released by GetSelection.
        capi::FillInts(s.fields, fields);
        return true;
    });
}

// The export's arrays go straight on to the lookups, so the codes and ids
// are not copied out and turned back into the export's types in between.
int sheetport_get_quote_details(sheetport_quote_details* out) {
    return GetSelection("sheetport_get_quote_details", out, &sheetport_free_quote_details, [](sheetport_quote_details& d) {
        CStringArray symbols;
        CUIntArray fields;
        sheetport_quote_selection& s = d.selection;
        if (!fnGetQuoteWizardData(&symbols, &fields, &s.formula_layout, &s.server_type)) return false;
        // Both lookups run before the first copy, so an unknown code or field id throws while the
        // struct holds no allocated memory yet.
        const CStringArray captions = capi::SymbolCaptions(symbols);
        const CStringArray names = capi::FieldNames(fields);
        capi::FillStrings(s.symbols, symbols);
        capi::FillInts(s.fields, fields);
        capi::FillStrings(d.captions, captions);
        capi::FillStrings(d.field_names, names);
        return true;
    });
}

int sheetport_get_history_selection(sheetport_history_selection* out) {
    return GetSelection("sheetport_get_history_selection", out, &sheetport_free_history_selection,
                        [](sheetport_history_selection& s) {
                            CStringArray symbols;
                            CUIntArray fields;
                            // Passed to the export as an output; the struct's own field is set
                            // from it only once the call has succeeded.
                            FrequencyType frequency = FreqDay;
                            if (!fnGetHistDataWizardData(&symbols, frequency, s.start, s.end, s.length, &fields)) return false;
                            s.frequency = frequency;
                            capi::FillStrings(s.symbols, symbols);
                            capi::FillInts(s.fields, fields);
                            return true;
                        });
}

int sheetport_get_hist_helper_selection(sheetport_hist_helper_selection* out) {
    return GetSelection("sheetport_get_hist_helper_selection", out, &sheetport_free_hist_helper_selection,
                        [](sheetport_hist_helper_selection& s) {
                            CString symbol;
                            FrequencyType frequency = FreqDay;
                            CUIntArray fields;
                            if (!fnGetHistData(symbol, frequency, s.length, &fields)) return false;
                            s.frequency = frequency;
                            // The symbol gets a block of its own, which
                            // sheetport_free_hist_helper_selection releases separately from the
                            // fields.
                            s.symbol = capi::NewString(symbol.View());
                            capi::FillInts(s.fields, fields);
                            return true;
                        });
}

int sheetport_get_k_selection(sheetport_k_selection* out) {
    return GetSelection("sheetport_get_k_selection", out, &sheetport_free_k_selection, [](sheetport_k_selection& s) {
        CString symbol;
        FrequencyType frequency = FreqDay;
        if (!fnGetKData(symbol, frequency, s.length)) return false;
        s.frequency = frequency;
        // The only allocation here, and the last step that can fail.
        s.symbol = capi::NewString(symbol.View());
        return true;
    });
}

}  // extern "C"
