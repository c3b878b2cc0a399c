// The wire format of the quote server (docs/quote-server.md): single-frame
// UTF-8 text messages whose parts are separated by tabs.
//
//   feed -> server:   SYMBOL \t FIELD \t VALUE [\t TIME_US]
//   server -> client: SYMBOL \t FIELD \t KIND \t VALUE \t TIME_US \t SEQ \t ORIGIN
//   heartbeat:        \t hb \t PID \t STARTED_US \t INTERVAL_MS \t SIMULATING
//
// A subscriber subscribes to the topic "SYMBOL\tFIELD\t" (the message's
// prefix; the trailing tab keeps field 48 from matching 480) and to "\thb".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quotes {

enum class QuoteKind {
    Number,   // a numeric value
    Text,     // a text value (the field table's text fields: code, name, date, time)
    None,     // a known symbol and field without a value yet
    Unknown,  // the symbol or the field is unknown; the value says which
};

std::string_view QuoteKindName(QuoteKind kind);

// One value as a feed sends it, after checking.
struct FeedUpdate {
    std::string symbol;
    int field = 0;
    std::string value;        // the value's text as sent (a number's digits, or the text)
    double number = 0;        // the value when the field is numeric
    std::int64_t timeUs = 0;  // the value's time in microseconds since 1970 UTC; 0 when not sent
};

// One message as a subscriber receives it.
struct QuoteMessage {
    std::string symbol;
    int field = 0;
    QuoteKind kind = QuoteKind::None;
    std::string value;  // number or text; for Unknown the reason ("unknown symbol")
    double number = 0;  // the value for Number
    std::int64_t timeUs = 0;
    std::uint64_t seq = 0;   // counts the pair's values on this server, from 1
    bool simulated = false;  // from the stand-in feed
};

struct Heartbeat {
    long pid = 0;
    std::int64_t startedUs = 0;
    int intervalMs = 0;
    bool simulating = false;
};

inline constexpr std::string_view kHeartbeatTopic = "\thb";

// "SYMBOL\tFIELD\t"
std::string QuoteTopic(std::string_view symbol, int field);

// Splits a feed message; false with the reason when it is malformed. Whether
// the field exists and takes text is the caller's check (fieldIsText tells
// the parser whether VALUE must be a number).
bool SplitFeedMessage(std::string_view frame, FeedUpdate& out, std::string& reason);
bool CheckFeedValue(FeedUpdate& update, bool fieldIsText, std::string& reason);

std::string FormatQuoteMessage(std::string_view topic, QuoteKind kind, std::string_view value, std::int64_t timeUs,
                               std::uint64_t seq, bool simulated);
bool ParseQuoteMessage(std::string_view frame, QuoteMessage& out);

std::string FormatHeartbeat(const Heartbeat& heartbeat);
bool ParseHeartbeat(std::string_view frame, Heartbeat& out);

// Microseconds since 1970 UTC now.
std::int64_t NowUs();

}  // namespace quotes
