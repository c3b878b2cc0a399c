/*
 * Turns the text of a string table into a map from id to unescaped text. ParseStringTable walks
 * the lines, checks each id and hands what follows the first tab to Unescape. Both report a
 * problem through Fail, which throws with file and line, so a caller gets a complete table or
 * none.
 */
#include "StringTable.h"

#include <cctype>
#include <sstream>

namespace {

[[noreturn]] void Fail(const std::string& file, int line, const std::string& why) {
    throw StringTableError(file + ":" + std::to_string(line) + ": " + why);
}

// Gives -1 for a character that is no hex digit, which Unescape also uses for a digit past the
// end.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Unescape(const std::string& raw, const std::string& file, int line) {
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            out += raw[i];
            continue;
        }
        if (++i >= raw.size()) Fail(file, line, "backslash at end of line");
        switch (raw[i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        case 'x': {
            const int hi = i + 1 < raw.size() ? HexValue(raw[i + 1]) : -1;
            const int lo = i + 2 < raw.size() ? HexValue(raw[i + 2]) : -1;
            if (hi < 0 || lo < 0) Fail(file, line, "\\x needs two hex digits");
            // \x4A gives 4 * 16 + 10 = 74, the letter J. One escape makes one byte, so a non-ASCII
            // character takes several.
            out += static_cast<char>(hi * 16 + lo);
            // Moves to the second digit; the loop's own ++i then steps past it.
            i += 2;
            break;
        }
        default: Fail(file, line, std::string("unknown escape \\") + raw[i]);
        }
    }
    return out;
}

}  // namespace

std::map<unsigned, std::string> ParseStringTable(const std::string& text, const std::string& file) {
    std::map<unsigned, std::string> table;
    std::istringstream in(text);
    std::string lineText;
    int line = 0;
    while (std::getline(in, lineText)) {
        ++line;
        // getline removes only the line feed, so text with CR LF line ends would otherwise keep a
        // carriage return in every string.
        if (!lineText.empty() && lineText.back() == '\r') lineText.pop_back();
        if (lineText.empty() || lineText[0] == '#') continue;
        const size_t tab = lineText.find('\t');
        if (tab == std::string::npos) Fail(file, line, "expected ID<TAB>TEXT");
        const std::string idText = lineText.substr(0, tab);
        // Five digits at most keep the value under 100000, so stoul cannot overflow before the
        // range check.
        if (idText.empty() || idText.size() > 5) Fail(file, line, "bad string id '" + idText + "'");
        for (char c : idText) {
            // Rejects the signs and spaces that stoul would accept. The cast is needed because
            // isdigit is undefined for negative char values.
            if (!std::isdigit(static_cast<unsigned char>(c))) Fail(file, line, "bad string id '" + idText + "'");
        }
        const unsigned long id = std::stoul(idText);
        if (id > 65535) Fail(file, line, "string id above 65535");
        // emplace leaves an existing entry alone and reports false. Ids compare as numbers, so 7
        // and 007 are duplicates.
        if (!table.emplace(static_cast<unsigned>(id), Unescape(lineText.substr(tab + 1), file, line)).second)
            Fail(file, line, "duplicate string id " + idText);
    }
    return table;
}
