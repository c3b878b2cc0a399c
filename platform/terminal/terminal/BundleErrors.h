// The errors found in a data bundle, each naming its file and line, in the
// order they were found. Every error is kept; the report shows the first
// ones and counts the rest.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace terminal {

class BundleErrors {
public:
    // "file:line: reason", or "file: reason" for line 0 (the file as a whole).
    void Add(std::string_view file, int line, std::string_view reason);

    bool Empty() const { return m_messages.empty(); }
    std::size_t Count() const { return m_messages.size(); }
    const std::vector<std::string>& Messages() const { return m_messages; }

    // One error a line, at most maxShown of them, then "... N more errors".
    std::string Report(std::size_t maxShown = kDefaultShown) const;

    static constexpr std::size_t kDefaultShown = 50;

private:
    std::vector<std::string> m_messages;
};

}  // namespace terminal
