// Parser of string-table text files: one entry per line, "ID<TAB>TEXT", with
// '#' comment lines and blank lines ignored. TEXT is UTF-8 and may use the
// escapes \n \t \r \\ and \xHH.
#pragma once

#include <map>
#include <stdexcept>
#include <string>

struct StringTableError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the table from text (named file for messages); throws StringTableError
// naming file and line on a malformed line, a bad id or a duplicate id.
std::map<unsigned, std::string> ParseStringTable(const std::string& text, const std::string& file);
