/*
 * Keeps the newest message of each topic, so that it can be handed out again later.
 */
#include "QuoteBook.h"

namespace quotes {

const std::string& QuoteBook::Update(const std::string& symbol, int field, QuoteKind kind, const std::string& value,
                                     std::int64_t timeUs, bool simulated) {
    m_topic = QuoteTopic(symbol, field);
    Entry& entry = m_entries[m_topic];
    // A new topic starts with seq 0, so its first message carries 1. The returned reference shows
    // the newer text after the topic's next update.
    entry.message = FormatQuoteMessage(m_topic, kind, value, timeUs, ++entry.seq, simulated);
    return entry.message;
}

const std::string* QuoteBook::Last(const std::string& topic) const {
    const auto found = m_entries.find(topic);
    return found == m_entries.end() ? nullptr : &found->second.message;
}

}  // namespace quotes
