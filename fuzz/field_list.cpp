// The field list text that the field pages hand to the field set. First byte
// even: ids are put into a field list editor the way the pages fill it, its
// text ("%d" each, joined by ",") is applied to a field set, which must then
// hold exactly those ids in order; then the rest of the input selects rows
// and presses Delete, Move up and Move down, followed on a model. First byte odd: the rest is a value text,
// and the set must hold one field for each non-empty comma-separated piece,
// its id read as the C library reads the first non-empty ";" part (-1 when
// the piece has none).
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "afx/CListBox.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"
#include "fields/Title.h"
#include "ui/settings/FieldListEditor.h"

namespace {

// The two lists and four buttons of a field page, made once per process.
struct FieldPageControls {
    CWnd host, up, down, remove, add;
    CListBox selected, available;
    FieldPageControls() {
        const RECT rect{0, 0, 100, 100};
        host.Create(WC_STATIC, "", WS_OVERLAPPED, rect, nullptr, 0);
        selected.Create(WC_LISTBOX, "", WS_CHILD | LBS_NOTIFY | LBS_HASSTRINGS, rect, &host, 782);
        available.Create(WC_LISTBOX, "", WS_CHILD | LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_HASSTRINGS, rect, &host, 781);
        int id = 801;
        for (CWnd* button : {&up, &down, &remove, &add}) button->Create(WC_BUTTON, "", WS_CHILD, rect, &host, id++);
    }
};

FieldPageControls& Controls() {
    static FieldPageControls controls;
    return controls;
}

// A field id: mostly history or small quote ids, sometimes any non-zero value
// (0 is the item data of the blank end row, never a field's).
std::uint32_t FieldId(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: return in.ConsumeIntegralInRange<std::uint32_t>(6501, 6573);
    case 1: return in.ConsumeIntegralInRange<std::uint32_t>(1, 400);
    default: return std::max<std::uint32_t>(1, in.ConsumeIntegral<std::uint32_t>());
    }
}

std::vector<KtTitleField> Fields(const CTitle& title) {
    std::vector<KtTitleField> fields(static_cast<std::size_t>(title.GetCount()));
    for (int i = 0; i < title.GetCount(); ++i)
        FUZZ_CHECK(title.GetTitleField(i, &fields[static_cast<std::size_t>(i)]), "a field out of reach");
    return fields;
}

// The ids of the available list in order.
std::vector<std::uint32_t> AvailableIds() {
    std::vector<std::uint32_t> ids;
    CListBox& available = Controls().available;
    for (int i = 0; i < available.GetCount(); ++i) ids.push_back(static_cast<std::uint32_t>(available.GetItemData(i)));
    return ids;
}

// Selections, Delete, Move up and Move down on the selected list, each
// followed on a model: the editor's ids must follow the model, a deleted
// field goes back into the (then empty) available list in ascending order,
// and the selection stays on the moved field.
void EditAndCompare(FuzzedDataProvider& in, CFieldListEditor& editor, std::vector<std::uint32_t> model) {
    FieldPageControls& c = Controls();
    c.available.ResetContent();
    std::vector<std::uint32_t> returned;
    while (in.remaining_bytes() > 0) {
        const int rows = c.selected.GetCount();  // fields and the blank end row
        const int s = in.ConsumeIntegralInRange(0, rows - 1);
        c.selected.SetCurSel(s);
        const auto field = static_cast<std::size_t>(s);
        switch (in.ConsumeIntegralInRange(0, 2)) {
        case 0:
            editor.Delete();
            if (field < model.size()) {
                returned.insert(std::upper_bound(returned.begin(), returned.end(), model[field]), model[field]);
                model.erase(model.begin() + s);
            }
            break;
        case 1:
            editor.MoveUp();
            if (s >= 1 && field < model.size()) {
                std::swap(model[field - 1], model[field]);
                FUZZ_CHECK(c.selected.GetCurSel() == s - 1, "Move up left the field");
            }
            break;
        default:
            editor.MoveDown();
            if (field + 1 < model.size()) {
                std::swap(model[field], model[field + 1]);
                FUZZ_CHECK(c.selected.GetCurSel() == s + 1, "Move down left the field");
            }
            break;
        }
        std::vector<std::uint32_t> ids;
        for (UINT id : editor.FieldIds()) ids.push_back(id);
        FUZZ_CHECK(ids == model, "the editor's fields differ from the model");
        FUZZ_CHECK(c.selected.GetCount() == static_cast<int>(model.size()) + 1, "the blank end row is gone");
        FUZZ_CHECK(AvailableIds() == returned, "a deleted field did not return in order");
    }
}

void CheckWrittenIds(FuzzedDataProvider& in) {
    FieldPageControls& c = Controls();
    CFieldListEditor editor(c.selected, c.available, c.up, c.down, c.remove, c.add, {});
    editor.Prepare();
    c.available.ResetContent();
    std::vector<std::uint32_t> ids;
    const std::size_t count = in.ConsumeIntegralInRange<std::size_t>(0, 24);
    while (in.remaining_bytes() > 0 && ids.size() < count) {
        ids.push_back(FieldId(in));
        const int row = c.available.AddString(std::to_string(ids.back()).c_str());
        c.available.SetItemData(row, ids.back());
    }
    c.available.SetSel(-1, TRUE);  // every field, as the user selects them all and presses Add
    editor.Add();
    FUZZ_CHECK(editor.FieldCount() == static_cast<int>(ids.size()), "the editor lost fields");
    for (MSG msg{}; ::PeekMessage(&msg);) ::DispatchMessage(&msg);  // no message loop runs here

    const CString text = editor.FieldListText();
    CTitle title(nullptr);
    title.ChangeTitleField(text);
    const std::vector<KtTitleField> fields = Fields(title);
    FUZZ_CHECK(fields.size() == ids.size(), text.ToStdString());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        FUZZ_CHECK(static_cast<std::uint32_t>(fields[i].nFieldID) == ids[i], text.ToStdString());
        FUZZ_CHECK(fields[i].nParam1 == -1 && fields[i].nParam2 == -1, text.ToStdString());
    }
    EditAndCompare(in, editor, ids);
}

std::vector<std::string_view> NonEmptyPieces(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// atoi, with a value beyond 32 bits held at the nearest limit.
std::int32_t CNumber(std::string_view part) {
    const std::string text(part);
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

void CheckAnyText(std::string_view text) {
    text = text.substr(0, text.find('\0'));  // the pages' texts are C strings
    CTitle title(nullptr);
    title.ChangeTitleField(CString(text));
    const std::vector<KtTitleField> fields = Fields(title);
    const std::vector<std::string_view> pieces = NonEmptyPieces(text, ',');
    FUZZ_CHECK(fields.size() == pieces.size(), std::string(text));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::vector<std::string_view> parts = NonEmptyPieces(pieces[i], ';');
        const std::int32_t want[3] = {parts.size() > 0 ? CNumber(parts[0]) : -1, parts.size() > 1 ? CNumber(parts[1]) : -1,
                                      parts.size() > 2 ? CNumber(parts[2]) : -1};
        FUZZ_CHECK(fields[i].nFieldID == want[0] && fields[i].nParam1 == want[1] && fields[i].nParam2 == want[2],
                   std::string(pieces[i]));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    if (data[0] % 2 == 0) {
        FuzzedDataProvider in(data + 1, size - 1);
        CheckWrittenIds(in);
    } else {
        CheckAnyText(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    }
    return 0;
}
