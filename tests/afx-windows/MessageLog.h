// A log of the notifications a dialog receives, compared as a whole sequence
// with an expected one; entries marked optional may be missing (where Windows
// varies). Mismatches are printed side by side.
#pragma once

#include "support/TestTemplate.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "afx/DialogTemplate.h"

struct LogEntry {
    std::string text;
    bool optional = false;
};

class MessageLog {
public:
    void Add(std::string entry) { m_entries.push_back(std::move(entry)); }
    void Clear() { m_entries.clear(); }
    const std::vector<std::string>& Entries() const { return m_entries; }
    ::testing::AssertionResult Matches(const std::vector<LogEntry>& expected) const;

private:
    std::vector<std::string> m_entries;
};
