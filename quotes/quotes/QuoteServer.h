// The quote server ('sheetport serve'): feeds push values, subscribers
// receive every change of the (symbol, field) pairs they subscribed to, and
// the last value at once when they subscribe; an unknown symbol or field is
// answered with an "unknown" message. See docs/quote-server.md.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace quotes {

struct ServerOptions {
    std::string endpoint;              // base endpoint; the default one when empty
    std::filesystem::path dataFolder;  // its symbols are known and simulated
    bool simulate = true;              // run the stand-in feed until a real feed publishes
    int simulatedTradesPerSecond = 200;
    int heartbeatMs = 250;
    int idleExitSeconds = 0;      // stop after this long without clients; 0 never
    std::ostream* log = nullptr;  // one line per event when set
    std::uint64_t seed = 20261225;
};

struct ServerCounters {
    std::uint64_t received = 0;   // feed messages
    std::uint64_t accepted = 0;   // of them, values taken
    std::uint64_t malformed = 0;  // of them, dropped
    std::uint64_t published = 0;  // messages sent to subscribers
    std::string lastMalformed;    // the reason of the last dropped message
};

class QuoteServer {
public:
    explicit QuoteServer(ServerOptions options);
    ~QuoteServer();
    QuoteServer(const QuoteServer&) = delete;
    QuoteServer& operator=(const QuoteServer&) = delete;

    // Takes the endpoint's lock and binds the sockets. False with a message
    // when another server holds the endpoint or it cannot be bound.
    bool Start(std::string& error);
    // Serves until Stop(), a stop request or the idle time is over.
    void Run();
    // May be called from any thread or a signal handler.
    void Stop() { m_stopRequested = true; }

    // The feed counters, from any thread (the full status is the control
    // socket's "status" answer).
    ServerCounters Counters() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::atomic<bool> m_stopRequested{false};
};

}  // namespace quotes
