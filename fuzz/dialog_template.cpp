// The dialog template parser: any text either parses or is refused with a
// message that names a line inside the text (line 0: the text as a whole).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "afx/DialogTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int lines = 1;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    DialogTemplate parsed;
    std::string error;
    if (ParseDialogTemplate(text, parsed, &error)) return 0;
    FUZZ_CHECK(error.starts_with("line "), error);
    const int line = std::atoi(error.c_str() + 5);
    FUZZ_CHECK(line >= 0 && line <= lines, error);
    return 0;
}
