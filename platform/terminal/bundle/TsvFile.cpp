#include "bundle/TsvFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Utf8.h"

namespace terminal {

namespace {

std::string ColumnList(const std::vector<std::string_view>& header) {
    std::string list;
    for (std::string_view column : header) {
        if (!list.empty()) list += ", ";
        list += column;
    }
    return list;
}

// Any control character but the tab, C1 controls and the line and
// paragraph separators included; text is well-formed UTF-8.
bool HasControlCharacter(std::string_view text) {
    // Goes by whole sequences, not bytes, because a C1 control takes two bytes in UTF-8: U+0085 is
    // C2 85. ReadLine has checked the encoding before it calls this.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceAt(text, i);
        const char32_t code = DecodeUtf8At(text, i, length);
        if (code != U'\t' && IsControlCharacter(code)) return true;
        i += length;
    }
    return false;
}

}  // namespace

// The header keeps views, not copies, so the column names must outlive this object.
TsvFile::TsvFile(std::string fileName, std::vector<std::string_view> header)
    : m_fileName(std::move(fileName)), m_header(std::move(header)) {}

std::string TsvFile::HeaderLine(const std::vector<std::string_view>& header) {
    std::string line;
    for (std::string_view column : header) {
        if (!line.empty()) line += '\t';
        line += column;
    }
    return line;
}

bool TsvFile::Read(const std::filesystem::path& folder, BundleErrors& errors) {
    m_rows.clear();
    const std::filesystem::path path = folder / m_fileName;
    std::error_code ec;
    // The type is checked before the open, since opening a named pipe could block until a writer
    // appears. A path that does not exist passes both tests and is reported after the failed open.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) {
        errors.Add(m_fileName, 0, "is a folder, not a file");
        return false;
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        errors.Add(m_fileName, 0, "is not a regular file");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Saved at once, because the exists call below may change errno.
        const int error = errno;
        if (!std::filesystem::exists(path, ec)) {
            errors.Add(m_fileName, 0, "file is missing from the bundle");
        } else {
            errors.Add(m_fileName, 0, std::string("cannot be read: ") + std::strerror(error));
        }
        return false;
    }
    std::ostringstream buffer;
    // For an empty file this sets the fail bit of buffer, not of in; the string is then empty, and
    // Parse reports the file as empty.
    buffer << in.rdbuf();
    if (in.bad()) {
        errors.Add(m_fileName, 0, "cannot be read");
        return false;
    }
    return Parse(buffer.str(), errors);
}

bool TsvFile::Parse(std::string_view content, BundleErrors& errors) {
    m_rows.clear();
    const std::string expected = "the first line must be the header: " + ColumnList(m_header) + " (separated by tabs)";
    if (content.empty()) {
        errors.Add(m_fileName, 0, "file is empty; " + expected);
        return false;
    }
    if (content.starts_with("\xEF\xBB\xBF")) {
        errors.Add(m_fileName, 1, "file starts with a byte order mark; save it as UTF-8 without one");
        return false;
    }

    std::string_view rest = content;
    int line = 0;
    while (!rest.empty()) {
        ++line;
        // The newline ends a line rather than separating two, so a final one adds no line:
        // "H\nA\n" has two lines, while "H\nA\n\n" has an empty third one, which is reported.
        // Without a final newline the last line is the whole rest.
        std::size_t end = rest.find('\n');
        std::string_view text = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Accepts CRLF files; done before the header comparison, which would otherwise fail on the
        // carriage return.
        if (text.ends_with('\r')) text.remove_suffix(1);
        if (line == 1) {
            if (text != HeaderLine(m_header)) {
                errors.Add(m_fileName, 1, expected);
                return false;
            }
            continue;
        }
        ReadLine(text, line, errors);
    }
    return true;
}

// Reports at most one fault a line and drops that line; the lines after it are still read. Each
// kept row carries its own line number, since its index no longer tells it after a drop.
void TsvFile::ReadLine(std::string_view text, int line, BundleErrors& errors) {
    if (text.empty()) {
        errors.Add(m_fileName, line, "empty line (only the final newline may follow the last row)");
        return;
    }
    if (!IsValidUtf8(text)) {
        errors.Add(m_fileName, line, "line is not valid UTF-8");
        return;
    }
    if (HasControlCharacter(text)) {
        errors.Add(m_fileName, line, "line contains a control character");
        return;
    }
    TsvRow row;
    row.line = line;
    // A line with n tabs gives n + 1 fields, empty ones included: "a\t\tb" gives "a", "" and "b".
    // The empty group field of a market's row relies on this.
    for (std::size_t pos = 0;;) {
        const std::size_t tab = text.find('\t', pos);
        row.fields.emplace_back(text.substr(pos, tab == std::string_view::npos ? tab : tab - pos));
        if (tab == std::string_view::npos) break;
        pos = tab + 1;
    }
    // Every row kept has one field for each header column, so it can be indexed by column without
    // a further size check.
    if (row.fields.size() != m_header.size()) {
        errors.Add(m_fileName, line,
                   "found " + std::to_string(row.fields.size()) + " fields, expected " + std::to_string(m_header.size()) + " (" +
                       ColumnList(m_header) + ") separated by tabs");
        return;
    }
    m_rows.push_back(std::move(row));
}

}  // namespace terminal
