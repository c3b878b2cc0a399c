// The quote server's state, shared by its feed and subscription handling
// (QuoteServer.cpp) and its control requests and status (QuoteServerControl.cpp).
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_set>
#include <zmq.hpp>

#include "QuoteBook.h"
#include "SimulatedFeed.h"
#include "quotes/Endpoint.h"
#include "quotes/QuoteMessage.h"
#include "quotes/QuoteServer.h"

namespace quotes {

using Clock = std::chrono::steady_clock;

// "2026-12-25T18:00:00Z"
inline std::string TimeText(std::int64_t timeUs) {
    // Drops the fraction of a second: 1500000 becomes second 1, "1970-01-01T00:00:01Z".
    const std::time_t seconds = static_cast<std::time_t>(timeUs / 1000000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Once started, everything here belongs to the thread in Run, except the counters, which are
// guarded by countersMutex.
struct QuoteServer::Impl {
    explicit Impl(ServerOptions given) : options(std::move(given)) {}

    ServerOptions options;
    QuoteEndpoint endpoint;
    // Declared before the sockets, so it is created before them and destroyed after them; a
    // context waits for its open sockets when it is destroyed.
    zmq::context_t context{1};
    zmq::socket_t feed{context, zmq::socket_type::pull};
    zmq::socket_t quotes{context, zmq::socket_type::xpub};
    zmq::socket_t control{context, zmq::socket_type::router};
    zmq::socket_t monitor{context, zmq::socket_type::pair};
    // -1 while no lock is held, including for endpoints that have no lock file.
    int lockFd = -1;
    bool started = false;

    QuoteBook book;
    std::unordered_set<std::string> knownSymbols;
    std::unique_ptr<SimulatedFeed> simulation;
    bool simulating = false;
    bool simulationStoppedByFeed = false;
    std::set<std::string> subscriptions;  // topics someone subscribed to
    int clients = 0;
    Clock::time_point idleSince = Clock::now();
    std::int64_t startedUs = NowUs();
    ServerCounters counters;
    // Mutable because the const Status locks it as well.
    mutable std::mutex countersMutex;  // Counters() may be read from another thread

    // Flushes after each line, so the log is up to date even if the process is killed.
    void Log(const std::string& line) {
        if (options.log) *options.log << TimeText(NowUs()) << " " << line << std::endl;
    }
    // The message must begin with its topic, which the socket matches against subscriptions. It
    // counts messages handed to the socket, even if nobody subscribes to them. Don't call it while
    // holding countersMutex, as locking that twice would deadlock.
    void Publish(const std::string& message) {
        quotes.send(zmq::buffer(message), zmq::send_flags::dontwait);
        const std::lock_guard lock(countersMutex);
        ++counters.published;
    }
    void TakeValue(const std::string& symbol, int field, const std::string& value, bool isText, std::int64_t timeUs,
                   bool simulated);
    void OnFeedMessage(zmq::message_t& message);
    void OnSubscription(const zmq::message_t& message);
    void OnControl(bool& stop);
    void OnMonitorEvent();
    void AnswerTopic(const std::string& topic);
    std::string Status() const;
};

}  // namespace quotes
