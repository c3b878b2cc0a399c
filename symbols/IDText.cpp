/*
 * Splits id text at its commas, tells captions from codes and reads a record's code; the returned
 * views copy nothing, so the text or record must outlive them.
 */
#include "symbols/IDText.h"

#include <cstring>

namespace symbols {

std::vector<std::string_view> SplitIDText(std::string_view text) {
    std::vector<std::string_view> ids;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t comma = text.find(',', pos);
        if (comma == std::string_view::npos) {
            ids.push_back(text.substr(pos));
            break;
        }
        ids.push_back(text.substr(pos, comma - pos));
        pos = comma + 1;
    }
    return ids;
}

bool IsSubtitleID(std::string_view id) {
    const std::size_t colon = id.find(':');
    // "Tech:" has its colon at 4 and is a caption; ":" and ":X" have it at 0 and are codes.
    return colon != std::string_view::npos && colon != 0;
}

std::string_view RecordCode(const SymbolInfo& info) {
    return std::string_view(info.szCode, strnlen(info.szCode, sizeof(info.szCode)));
}

}  // namespace symbols
