// The value text of the field set: the fields parsed from any text, written
// back as "id;param1;param2" entries joined by ",", parse to the same fields.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "fields/Title.h"

namespace {

std::string ValueText(const CTitle& title) {
    std::string text;
    for (int i = 0; i < title.GetCount(); ++i) {
        KtTitleField field{};
        title.GetTitleField(i, &field);
        if (i) text += ',';
        text += std::to_string(field.nFieldID) + ';' + std::to_string(field.nParam1) + ';' + std::to_string(field.nParam2);
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CTitle title(nullptr);
    title.ParseTitleField(CString(text.c_str()));
    int pieces = 1;
    for (char c : text) pieces += c == ',' ? 1 : 0;
    FUZZ_CHECK(title.GetCount() <= pieces, "more fields than entries");

    const std::string written = ValueText(title);
    CTitle again(nullptr);
    again.ParseTitleField(CString(written.c_str()));
    FUZZ_CHECK(ValueText(again) == written, written);
    return 0;
}
