// One tab-separated file of a data bundle: a fixed header line, then one row
// a line. Syntax faults (missing file, wrong header, empty lines, bad UTF-8,
// control characters, a wrong number of fields) are reported with the file
// name and line; the rows that passed are returned for the checks of their
// content.
#pragma once

#include "TerminalInternal.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/BundleErrors.h"

namespace terminal {

struct TsvRow {
    int line = 0;  // 1 is the header, so rows start at 2
    std::vector<std::string> fields;
};

class TsvFile {
public:
    TsvFile(std::string fileName, std::vector<std::string_view> header);

    // Reads folder/fileName; false when the file as a whole is unusable.
    bool Read(const std::filesystem::path& folder, BundleErrors& errors);
    // Checks the file's whole content as read from the bundle; false when
    // the file as a whole is unusable.
    bool Parse(std::string_view content, BundleErrors& errors);

    const std::string& FileName() const { return m_fileName; }
    const std::vector<TsvRow>& Rows() const { return m_rows; }

    // The header line as written in the file: the column names joined by tabs.
    static std::string HeaderLine(const std::vector<std::string_view>& header);

private:
    void ReadLine(std::string_view text, int line, BundleErrors& errors);

    std::string m_fileName;                  // the bundle file's own name, used in every message
    std::vector<std::string_view> m_header;  // the column names the header must list
    std::vector<TsvRow> m_rows;              // rows that passed the syntax checks
};

}  // namespace terminal
