/*
 * Converts between the tab-separated text frames of the quote feed, the quote stream and the
 * heartbeat, and their structs. An incoming feed frame is checked in two steps: it is split and
 * its symbol, field and time are checked, then, once the caller has looked up the field's type,
 * the value is checked. Outgoing quotes begin with a topic of symbol and field, which subscribers
 * filter on. The format and parse functions come in pairs that must agree on the number and order
 * of parts.
 */
#include "quotes/QuoteMessage.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>

namespace quotes {

namespace {

// Splits text at tabs into at most N parts; the count of parts found, or N+1
// when there were more.
template <std::size_t N>
std::size_t SplitTabs(std::string_view text, std::array<std::string_view, N>& parts) {
    // With N = 4, "a\tb\tc\td\te" fills four parts, then the fifth pass finds count at 4 and
    // returns 5 without writing past the array. Empty text is one empty part, and a trailing tab
    // adds an empty last part.
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = text.find('\t', start);
        if (count == N) return N + 1;
        parts[count++] = text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        if (tab == std::string_view::npos) return count;
        start = tab + 1;
    }
}

// Succeeds only when the number takes up the entire text: "12" passes, while "12a", " 12", "+12"
// and an out-of-range number fail.
template <typename T>
bool ParseWhole(std::string_view text, T& value) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Well-formed UTF-8 without control characters.
bool IsCleanText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Bytes 0x80 to 0xc1 get length 0, as none of them can start a character; above 0xf4 lies
        // beyond the Unicode range. For the bytes c3 a9 the length is 2, a9 passes the
        // continuation test, and i moves on by 2.
        std::size_t length = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 ? 2 : 0;
        if (length == 0 || c > 0xf4 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

std::string_view QuoteKindName(QuoteKind kind) {
    switch (kind) {
    case QuoteKind::Number: return "num";
    case QuoteKind::Text: return "text";
    case QuoteKind::None: return "none";
    case QuoteKind::Unknown: return "unknown";
    }
    return "none";
}

// The closing tab matters because ZeroMQ matches subscriptions by prefix: without it, a
// subscription to field 1 would also receive fields 10 and 12.
std::string QuoteTopic(std::string_view symbol, int field) {
    std::string topic;
    topic.reserve(symbol.size() + 8);
    topic.append(symbol).append(1, '\t').append(std::to_string(field)).append(1, '\t');
    return topic;
}

// Symbol and value are copied into out only after every check has passed, but field and timeUs may
// already be overwritten when this returns false, so use out only on true.
bool SplitFeedMessage(std::string_view frame, FeedUpdate& out, std::string& reason) {
    std::array<std::string_view, 4> parts;
    const std::size_t count = SplitTabs(frame, parts);
    if (count < 3 || count > 4) {
        reason = "expected 3 or 4 tab-separated parts (symbol, field, value, time), found " +
                 (count > 4 ? std::string("more") : std::to_string(count));
        return false;
    }
    if (parts[0].empty() || parts[0].size() > 39 || !IsCleanText(parts[0]) || parts[0].find(' ') != std::string_view::npos) {
        reason = "the symbol is empty, longer than 39 bytes, or not clean UTF-8 text";
        return false;
    }
    if (!ParseWhole(parts[1], out.field) || out.field <= 0) {
        reason = "the field is not a positive whole number";
        return false;
    }
    // A missing or empty time stays 0, which the server takes to mean the time of arrival.
    out.timeUs = 0;
    if (count == 4 && !parts[3].empty() && (!ParseWhole(parts[3], out.timeUs) || out.timeUs < 0)) {
        reason = "the time is not a whole number of microseconds since 1970";
        return false;
    }
    out.symbol.assign(parts[0]);
    out.value.assign(parts[2]);
    return true;
}

// Needs an update already filled by SplitFeedMessage. For a numeric field it also stores the
// parsed number; for a text field number is left as it was.
bool CheckFeedValue(FeedUpdate& update, bool fieldIsText, std::string& reason) {
    if (fieldIsText) {
        if (update.value.size() > 255 || !IsCleanText(update.value)) {
            reason = "the text value is longer than 255 bytes or not clean UTF-8 text";
            return false;
        }
        return true;
    }
    // from_chars accepts "inf" and "nan", hence the separate test for a finite number.
    if (!ParseWhole(std::string_view(update.value), update.number) || !std::isfinite(update.number)) {
        reason = "the value of numeric field " + std::to_string(update.field) + " is not a finite number";
        return false;
    }
    return true;
}

// The topic must already end in a tab, as QuoteTopic makes it, so the kind follows directly. Topic
// "A\t5\t" with number 1.5, time 0 and sequence 1 gives "A\t5\tnum\t1.5\t0\t1\tfeed", the seven
// parts ParseQuoteMessage expects.
std::string FormatQuoteMessage(std::string_view topic, QuoteKind kind, std::string_view value, std::int64_t timeUs,
                               std::uint64_t seq, bool simulated) {
    std::string frame;
    frame.reserve(topic.size() + value.size() + 48);
    frame.append(topic).append(QuoteKindName(kind)).append(1, '\t').append(value).append(1, '\t');
    // The longest 64-bit number takes 20 characters, sign included, so to_chars cannot run out of
    // room.
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, timeUs).ptr;
    frame.append(digits, end).append(1, '\t');
    end = std::to_chars(digits, digits + sizeof digits, seq).ptr;
    frame.append(digits, end).append(simulated ? "\tsim" : "\tfeed");
    return frame;
}

// Fills out as it goes, so a false return can leave it half changed.
bool ParseQuoteMessage(std::string_view frame, QuoteMessage& out) {
    std::array<std::string_view, 7> parts;
    if (SplitTabs(frame, parts) != 7) return false;
    out.symbol.assign(parts[0]);
    if (!ParseWhole(parts[1], out.field)) return false;
    if (parts[2] == "num") out.kind = QuoteKind::Number;
    else if (parts[2] == "text") out.kind = QuoteKind::Text;
    else if (parts[2] == "none") out.kind = QuoteKind::None;
    else if (parts[2] == "unknown") out.kind = QuoteKind::Unknown;
    else return false;
    out.value.assign(parts[3]);
    // Stays 0 for the kinds that carry no number.
    out.number = 0;
    if (out.kind == QuoteKind::Number && !ParseWhole(parts[3], out.number)) return false;
    if (!ParseWhole(parts[4], out.timeUs) || !ParseWhole(parts[5], out.seq)) return false;
    out.simulated = parts[6] == "sim";
    return true;
}

std::string FormatHeartbeat(const Heartbeat& heartbeat) {
    return std::string(kHeartbeatTopic) + "\t" + std::to_string(heartbeat.pid) + "\t" + std::to_string(heartbeat.startedUs) +
           "\t" + std::to_string(heartbeat.intervalMs) + "\t" + (heartbeat.simulating ? "1" : "0");
}

bool ParseHeartbeat(std::string_view frame, Heartbeat& out) {
    if (!frame.starts_with(kHeartbeatTopic)) return false;
    std::array<std::string_view, 6> parts;
    // The process id is read from part 2, not 1, because the heartbeat topic is expected to hold a
    // tab of its own and so takes up parts 0 and 1.
    if (SplitTabs(frame, parts) != 6) return false;
    out.simulating = parts[5] == "1";
    return ParseWhole(parts[2], out.pid) && ParseWhole(parts[3], out.startedUs) && ParseWhole(parts[4], out.intervalMs);
}

// Wall-clock time, for stamps that other processes read. It can jump when the system clock is set,
// so the server's loop measures intervals with a steady clock instead.
std::int64_t NowUs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace quotes
