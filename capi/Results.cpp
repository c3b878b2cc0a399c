/*
 * Copies results into malloc blocks that the C caller owns, and releases them again. The
 * FillStrings overloads hand their source to FillFromViews as a function from index to view, and
 * the FillInts overloads share FillFromValues. A fill sets its output only after allocating, so a
 * failed one leaves the struct as it was, but it does not free what the struct held before. The
 * free functions for structs accept null and reset the struct, so a repeated call does nothing;
 * GetSelection relies on them to clean up half-filled results.
 */
#include "capi/Results.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace capi {

namespace {

// Uses malloc because the free functions call std::free. Zero bytes are raised to 1, since
// malloc(0) may return null and would look like a lack of memory.
void* Allocate(size_t bytes) {
    void* p = std::malloc(bytes ? bytes : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

// The strings of views in one block: the pointers first, then the texts one
// after another. items is the block; text points into it.
template <class Views>
void FillFromViews(sheetport_strings& out, size_t count, const Views& viewAt) {
    // Each text needs one more byte for its terminator. With 8-byte pointers, "2330" and "AB" need
    // 16 + 5 + 3 = 24 bytes, and the texts start at offsets 16 and 21. viewAt is called twice per
    // entry and must give the same view both times.
    size_t bytes = 0;
    for (size_t i = 0; i < count; ++i) bytes += viewAt(i).size() + 1;
    // Putting the pointers first keeps them aligned, as malloc's block is; the texts need no
    // alignment.
    const size_t pointers = count * sizeof(char*);
    char** items = static_cast<char**>(Allocate(pointers + bytes));
    char* const text = reinterpret_cast<char*>(items) + pointers;
    char* next = text;
    for (size_t i = 0; i < count; ++i) {
        const std::string_view view = viewAt(i);
        items[i] = next;
        std::memcpy(next, view.data(), view.size());
        next[view.size()] = '\0';
        next += view.size() + 1;
    }
    out.count = count;
    out.items = items;
    out.text = text;
    // Counts the terminators too, so it is 8 in the example above.
    out.text_size = bytes;
}

template <class Value>
void FillFromValues(sheetport_ints& out, size_t count, const Value* values) {
    int* items = static_cast<int*>(Allocate(count * sizeof(int)));
    // Unsigned ids from the export become the signed ints of the C struct here.
    for (size_t i = 0; i < count; ++i) items[i] = static_cast<int>(values[i]);
    out.count = count;
    out.items = items;
}

}  // namespace

void FillStrings(sheetport_strings& out, const CStringArray& texts) {
    const CString* data = texts.GetData();
    FillFromViews(out, static_cast<size_t>(texts.GetSize()), [data](size_t i) { return data[i].View(); });
}

void FillStrings(sheetport_strings& out, const std::vector<std::string>& texts) {
    FillFromViews(out, texts.size(), [&texts](size_t i) { return std::string_view(texts[i]); });
}

void FillStrings(sheetport_strings& out, const std::vector<std::string_view>& texts) {
    FillFromViews(out, texts.size(), [&texts](size_t i) { return texts[i]; });
}

void FillInts(sheetport_ints& out, const CUIntArray& values) {
    FillFromValues(out, static_cast<size_t>(values.GetSize()), values.GetData());
}

void FillInts(sheetport_ints& out, const std::vector<int>& values) { FillFromValues(out, values.size(), values.data()); }

// The result is a block of its own, released by sheetport_free_string or by the free function of
// the selection that holds it.
char* NewString(std::string_view text) {
    char* copy = static_cast<char*>(Allocate(text.size() + 1));
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

}  // namespace capi

extern "C" {

void sheetport_free_strings(sheetport_strings* strings) {
    if (!strings) return;
    std::free(strings->items);  // the texts lie in the same block
    *strings = sheetport_strings{};
}

void sheetport_free_ints(sheetport_ints* ints) {
    if (!ints) return;
    std::free(ints->items);
    *ints = sheetport_ints{};
}

// Takes the pointer by value, so the caller's copy is not cleared and must not be freed again.
void sheetport_free_string(char* text) { std::free(text); }

void sheetport_free_quote_selection(sheetport_quote_selection* selection) {
    if (!selection) return;
    sheetport_free_strings(&selection->symbols);
    sheetport_free_ints(&selection->fields);
    *selection = sheetport_quote_selection{};
}

void sheetport_free_quote_details(sheetport_quote_details* details) {
    if (!details) return;
    // Also resets the nested selection, so its lists are not released twice.
    sheetport_free_quote_selection(&details->selection);
    sheetport_free_strings(&details->captions);
    sheetport_free_strings(&details->field_names);
    *details = sheetport_quote_details{};
}

void sheetport_free_history_selection(sheetport_history_selection* selection) {
    if (!selection) return;
    sheetport_free_strings(&selection->symbols);
    sheetport_free_ints(&selection->fields);
    *selection = sheetport_history_selection{};
}

void sheetport_free_hist_helper_selection(sheetport_hist_helper_selection* selection) {
    if (!selection) return;
    std::free(selection->symbol);
    sheetport_free_ints(&selection->fields);
    *selection = sheetport_hist_helper_selection{};
}

void sheetport_free_k_selection(sheetport_k_selection* selection) {
    if (!selection) return;
    std::free(selection->symbol);
    *selection = sheetport_k_selection{};
}

}  // extern "C"
