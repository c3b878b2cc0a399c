// Captions and names for what the dialogs return, one output entry per
// input entry; an unknown code or id fails the whole lookup and is named.
#include <string>
#include <string_view>
#include <vector>

#include "SheetPortAp.h"
#include "afx/Resources.h"
#include "capi/ApiError.h"
#include "capi/Input.h"
#include "capi/Lookups.h"
#include "capi/Results.h"
#include "capi/Session.h"
#include "host/FrequencyLabels.h"
#include "ui/settings/FrequencyLabelIds.h"

using capi::ApiError;
using capi::Guarded;
using capi::Session;

namespace {

// Checks and converts in one pass, so a bad entry is reported with its index, such as codes[3]. A
// count of 0 gives an empty array, even with a null pointer.
CStringArray CodesArray(const char* const* codes, size_t count) {
    capi::RequireArray(codes, count, "codes");
    CStringArray array;
    array.SetSize(static_cast<INT_PTR>(count));
    for (size_t i = 0; i < count; ++i)
        array[static_cast<INT_PTR>(i)] = CString(capi::RequireArrayText(codes[i], "codes", i, SHEETPORT_MAX_TEXT));
    return array;
}

CUIntArray IdsArray(const int* ids, size_t count) {
    capi::RequireArray(ids, count, "ids");
    // Refusing negative ids keeps the cast below exact; -1 would otherwise become a huge unsigned
    // id.
    capi::RequireNonNegative(ids, count, "ids");
    CUIntArray array;
    array.SetSize(static_cast<INT_PTR>(count));
    for (size_t i = 0; i < count; ++i) array[static_cast<INT_PTR>(i)] = static_cast<UINT>(ids[i]);
    return array;
}

CStringArray Captions(const char* const* codes, size_t count) { return capi::SymbolCaptions(CodesArray(codes, count)); }

// Called before Guarded, so the output is zeroed even when a later check fails. A null pointer
// passes through untouched and is left for RequireOutput to report.
template <class Out>
Out* Zeroed(Out* out) {
    if (out) *out = Out{};
    return out;
}

// One part of every caption: a caption is the name followed by the code as
// it is shown, in brackets ("台積電(2330)").
int CaptionParts(const char* call, const char* const* codes, size_t count, sheetport_strings* out, bool wantCode) {
    Zeroed(out);
    return Guarded([&] {
        capi::RequireOutput(out, "the output");
        auto lock = Session::Get().LockStarted(call);
        // Must outlive parts, whose views point into these strings until FillStrings has copied
        // them.
        const CStringArray captions = Captions(codes, count);
        std::vector<std::string_view> parts;
        parts.reserve(static_cast<size_t>(captions.GetSize()));
        for (const CString& caption : captions) {
            const std::string_view text = caption.View();
            // The last opening bracket is taken, so a name may contain brackets of its own:
            // "A(B)(12)" splits into "A(B)" and "12".
            const size_t bracket = text.rfind('(');
            // An empty caption has no bracket, so back() is not reached for it. A caption without
            // the bracketed ending counts as all name and no code, and still adds an entry so that
            // outputs line up with inputs.
            if (bracket == std::string_view::npos || text.back() != ')') {
                parts.push_back(wantCode ? std::string_view() : text);
            } else {
                // Positions are bytes. In "台積電(2330)" the name takes 9, so bracket is 9, the size
                // is 15 and the code is 15 - 9 - 2 = 4 bytes from position 10.
                parts.push_back(wantCode ? text.substr(bracket + 1, text.size() - bracket - 2) : text.substr(0, bracket));
            }
        }
        capi::FillStrings(*out, parts);
        return SHEETPORT_OK;
    });
}

}  // namespace

// The export stops at the first unknown code.
CStringArray capi::SymbolCaptions(const CStringArray& codes) {
    CStringArray texts;
    if (!fnGetSymbolDisplayText(&codes, &texts)) {
        // The texts before the failure were already added, so their number is the index of the
        // unknown code: two texts mean codes[2] failed. When that index is past the end, the
        // failure has some other cause and gets the general message.
        const INT_PTR unknown = texts.GetSize();
        throw ApiError(SHEETPORT_ERROR_NOT_FOUND, unknown < codes.GetSize()
                                                      ? "unknown symbol code \"" + codes[unknown].ToStdString() + "\""
                                                      : std::string("the symbol captions could not be read"));
    }
    return texts;
}

// The export skips unknown ids; the first one is found to name it.
CStringArray capi::FieldNames(const CUIntArray& ids) {
    CStringArray names;
    if (!fnGetTitleName(&ids, &names)) throw ApiError(SHEETPORT_ERROR_FAILED, "the field names could not be read");
    // A success with fewer names than ids is the sign that some were skipped. Names would then no
    // longer match their ids by position.
    if (names.GetSize() != ids.GetSize()) {
        for (const UINT id : ids) {
            CUIntArray one;
            one.Add(id);
            CStringArray name;
            // Asked for alone, an unknown id succeeds with no name. A refused call is not taken as
            // proof that the id is unknown.
            if (fnGetTitleName(&one, &name) && name.GetSize() == 0)
                throw ApiError(SHEETPORT_ERROR_NOT_FOUND, "unknown quote field id " + std::to_string(id));
        }
    }
    return names;
}

extern "C" {

int sheetport_symbol_captions(const char* const* codes, size_t count, sheetport_strings* captions) {
    Zeroed(captions);
    return Guarded([&] {
        capi::RequireOutput(captions, "captions");
        auto lock = Session::Get().LockStarted("sheetport_symbol_captions");
        // The copy is the last step that can fail and sets its output only after allocating, so a
        // failed call leaves captions zeroed.
        capi::FillStrings(*captions, Captions(codes, count));
        return SHEETPORT_OK;
    });
}

int sheetport_symbol_names(const char* const* codes, size_t count, sheetport_strings* names) {
    return CaptionParts("sheetport_symbol_names", codes, count, names, false);
}

int sheetport_symbol_display_codes(const char* const* codes, size_t count, sheetport_strings* displayCodes) {
    return CaptionParts("sheetport_symbol_display_codes", codes, count, displayCodes, true);
}

int sheetport_field_names(const int* ids, size_t count, sheetport_strings* names) {
    Zeroed(names);
    return Guarded([&] {
        capi::RequireOutput(names, "names");
        auto lock = Session::Get().LockStarted("sheetport_field_names");
        // The ids are checked and converted first, then looked up, all under the lock taken above.
        const CStringArray out = capi::FieldNames(IdsArray(ids, count));
        capi::FillStrings(*names, out);
        return SHEETPORT_OK;
    });
}

int sheetport_hist_field_names(const int* ids, size_t count, sheetport_strings* codes, sheetport_strings* names) {
    // Both outputs are zeroed before either is checked, so passing null for one still leaves the
    // other cleared.
    Zeroed(codes);
    Zeroed(names);
    return Guarded([&] {
        capi::RequireOutput(codes, "codes");
        capi::RequireOutput(names, "names");
        auto lock = Session::Get().LockStarted("sheetport_hist_field_names");
        const CUIntArray in = IdsArray(ids, count);
        CStringArray outCodes, outNames;
        // Failure is read differently from fnGetTitleName: here a refusal for a single id is taken
        // to mean that the id is unknown, so the ids are tried one by one. The output arrays can
        // be reused for this because each way out of this branch throws.
        if (!fnGetHistFieldName(&in, &outCodes, &outNames)) {
            for (const UINT id : in) {
                CUIntArray one;
                one.Add(id);
                if (!fnGetHistFieldName(&one, &outCodes, &outNames))
                    throw ApiError(SHEETPORT_ERROR_NOT_FOUND,
                                   "unknown history field id " + std::to_string(id) + " (history field ids are 6501 to 6573)");
            }
            // Reached when each id works alone but the whole call was refused.
            throw ApiError(SHEETPORT_ERROR_FAILED, "the history field names could not be read");
        }
        capi::FillStrings(*codes, outCodes);
        // codes already owns memory at this point. Freeing it when the second copy fails leaves
        // both outputs empty, so the caller has nothing to release after an error.
        try {
            capi::FillStrings(*names, outNames);
        } catch (...) {
            sheetport_free_strings(codes);
            throw;
        }
        return SHEETPORT_OK;
    });
}

int sheetport_frequency_labels(const int* frequencies, size_t count, const char* lang, sheetport_strings* labels) {
    Zeroed(labels);
    return Guarded([&] {
        capi::RequireOutput(labels, "labels");
        capi::RequireArray(frequencies, count, "frequencies");
        LANGID langId = capi::ParseLang(lang);
        // The language comes from the argument, then the running session, then the process.
        // Neither a started session nor the session lock is required, so labels can be asked for
        // before sheetport_init.
        if (!langId) langId = Session::Get().IsStarted() ? Session::Get().Lang() : AfxGetResourceLanguage();
        std::vector<std::string> out;
        out.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            // A label id of 0 marks an unknown frequency; testing it first means FrequencyLabel is
            // asked only for known ones.
            if (!GetFrequencyLabelID(frequencies[i]))
                throw ApiError(SHEETPORT_ERROR_NOT_FOUND,
                               "unknown frequency " + std::to_string(frequencies[i]) + " (frequencies are 1 to 22)");
            out.push_back(host::FrequencyLabel(frequencies[i], langId == LANG_SIMPLIFIED_CHINESE));
        }
        capi::FillStrings(*labels, out);
        return SHEETPORT_OK;
    });
}

}  // extern "C"
