/*
 * Collects error messages and joins them, in the order they were added, into a report with a
 * limited number of messages.
 */
#include "terminal/BundleErrors.h"

namespace terminal {

void BundleErrors::Add(std::string_view file, int line, std::string_view reason) {
    std::string message(file);
    if (line > 0) message += ":" + std::to_string(line);
    message += ": ";
    message += reason;
    m_messages.push_back(std::move(message));
}

// With three messages and maxShown 2, two lines are followed by "... 1 more error".
std::string BundleErrors::Report(std::size_t maxShown) const {
    std::string report;
    const std::size_t shown = m_messages.size() < maxShown ? m_messages.size() : maxShown;
    for (std::size_t i = 0; i < shown; ++i) report += m_messages[i] + "\n";
    if (shown < m_messages.size()) {
        const std::size_t more = m_messages.size() - shown;
        report += "... " + std::to_string(more) + (more == 1 ? " more error\n" : " more errors\n");
    }
    return report;
}

}  // namespace terminal
