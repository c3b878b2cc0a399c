// The field table's XML load: any text either loads or is refused; a loaded
// table written back as XML of the same form loads to the same entries.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "fields/FieldTbl.h"

namespace {

// Keeps a name intact inside a quoted attribute. An XML parser turns a literal tab or line break
// there into a space, so control bytes go out as decimal references: a tab (9) becomes &#9;.
std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the control
        // test below.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\'': out += "&apos;"; break;
        case '"': out += "&quot;"; break;
        default:
            if (byte < 0x20) {
                out += "&#" + std::to_string(byte) + ";";
            } else {
                out += c;
            }
        }
    }
    return out;
}

std::string TableText(const CFieldTbl& table) {
    std::string text = "<Item>\r\n";
    for (int i = 0; i < table.GetCount(); ++i) {
        const FieldTblEntry* entry = table.GetEntry(i);
        text += "\t<Field Name='" + Escaped(FieldTblEntryName(*entry)) + "' RealID='" + std::to_string(entry->RealID) +
                "' Type='" + std::to_string(entry->Type) + "'/>\r\n";
    }
    return text + "</Item>\r\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CFieldTbl table;
    // c_str() ends the text at its first NUL, so later input bytes are not loaded. A refusal is a
    // valid outcome.
    if (!table.LoadText(CString(text.c_str()))) return 0;
    FUZZ_CHECK(table.GetCount() > 0, "a loaded table without entries");
    // With 3 entries, indexes 0 to 2 are valid; 3 and -1 must give null.
    FUZZ_CHECK(!table.GetEntry(table.GetCount()) && !table.GetEntry(-1), "an entry out of range");

    const std::string written = TableText(table);
    CFieldTbl again;
    FUZZ_CHECK(again.LoadText(CString(written.c_str())), written);
    FUZZ_CHECK(again.GetCount() == table.GetCount(), written);
    for (int i = 0; i < table.GetCount(); ++i) {
        // Compares whole structs, including any padding and bytes behind the name's end, so
        // loading must fill those identically too.
        FUZZ_CHECK(std::memcmp(again.GetEntry(i), table.GetEntry(i), sizeof(FieldTblEntry)) == 0, written);
    }
    return 0;
}
