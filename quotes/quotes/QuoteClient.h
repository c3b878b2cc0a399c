// A client of the quote server: subscribes to (symbol, field) pairs and calls
// back on every change from its own thread. It keeps each pair's last value;
// while the server is gone the values are marked stale, and once a server
// answers again the subscriptions are renewed by themselves.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "quotes/QuoteMessage.h"

namespace quotes {

struct QuoteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Quote {
    std::string symbol;
    int field = 0;
    QuoteKind kind = QuoteKind::None;  // Number, Text, None (no value yet) or Unknown
    std::string value;                 // the value's text (number or text)
    double number = 0;                 // for Number
    std::int64_t timeUs = 0;
    bool simulated = false;  // from the stand-in feed
    bool stale = false;      // the server is gone; the last value is kept
    std::string error;       // "unknown symbol" or "unknown field" for Unknown
};

struct ClientOptions {
    std::string endpoint;              // the default endpoint when empty
    bool startServer = false;          // start 'sheetport serve' when none answers
    std::filesystem::path program;     // the sheetport program to start; found beside this one when empty
    std::filesystem::path dataFolder;  // handed to a server it starts
    int idleExitSeconds = 30;          // of a server it starts
};

class QuoteClient {
public:
    using Callback = std::function<void(const Quote&)>;

    // Connects (and starts a server when asked and none answers within a
    // moment). Throws QuoteError for a bad endpoint or a server that failed to start.
    explicit QuoteClient(ClientOptions options = {});
    ~QuoteClient();
    QuoteClient(const QuoteClient&) = delete;
    QuoteClient& operator=(const QuoteClient&) = delete;

    // callback(quote) on every change of the pair, from the client's thread;
    // the last value comes at once. A second subscription replaces the callback.
    void Subscribe(const std::string& symbol, int field, Callback callback);
    void Unsubscribe(const std::string& symbol, int field);
    std::optional<Quote> Last(const std::string& symbol, int field) const;

    // True while heartbeats of a server arrive.
    bool Connected() const;
    const std::string& Endpoint() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// One request to the server's control socket ("ping", "status", "stop");
// nothing when no server answers within timeoutMs.
std::optional<std::string> RequestServer(const std::string& endpoint, const std::string& request, int timeoutMs);

}  // namespace quotes
