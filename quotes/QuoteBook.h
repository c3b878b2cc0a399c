// The last value of every (symbol, field) pair the server has seen, kept as
// the message subscribers get, with the pair's value count.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "quotes/QuoteMessage.h"

namespace quotes {

class QuoteBook {
public:
    // Stores a new value and returns its message.
    const std::string& Update(const std::string& symbol, int field, QuoteKind kind, const std::string& value, std::int64_t timeUs,
                              bool simulated);
    // The last message of a topic, or null.
    const std::string* Last(const std::string& topic) const;
    std::size_t Size() const { return m_entries.size(); }

private:
    struct Entry {
        std::string message;    // as last sent
        std::uint64_t seq = 0;  // values of this pair so far
    };
    std::unordered_map<std::string, Entry> m_entries;  // by topic
    std::string m_topic;                               // reused for lookups
};

}  // namespace quotes
