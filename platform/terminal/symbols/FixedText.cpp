#include "terminal/FixedText.h"

#include <cstring>

#include "terminal/GroupInfo.h"
#include "terminal/SymbolInfo.h"

std::size_t CopyFixedText(char* field, std::size_t size, std::string_view text) {
    if (size == 0) return 0;
    std::size_t n = text.size() < size ? text.size() : size - 1;
    if (n < text.size()) {
        // Step back to the first byte of the character that does not fit.
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    }
    std::memset(field, 0, size);
    if (n) std::memcpy(field, text.data(), n);  // an empty view may have no data at all
    return n;
}

void SetSymbolCode(SymbolInfo& info, std::string_view code) { CopyFixedText(info.szCode, code); }
void SetSymbolName(SymbolInfo& info, std::string_view name) { CopyFixedText(info.szName, name); }

void SetGroupInfo(GroupInfo& info, std::string_view id, std::string_view name) {
    info.nReserved = 0;
    CopyFixedText(info.szID, id);
    CopyFixedText(info.szName, name);
}
