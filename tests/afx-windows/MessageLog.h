// A log of the notifications a dialog receives, compared as a whole sequence
// with an expected one; entries marked optional may be missing (where Windows
// varies). Mismatches are printed side by side.
#pragma once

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

// A test dialog template: 9-point 新細明體, controls added in tab order.
DialogTemplate MakeTemplate(UINT id, int cx = 200, int cy = 120);
void AddItem(DialogTemplate& tmpl, int id, const char* className, DWORD style, const char* caption = "", int x = 5,
             int y = 5, int cx = 60, int cy = 14);
