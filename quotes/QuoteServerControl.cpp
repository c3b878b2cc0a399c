// The quote server's control requests (ping, status, stop), its status
// answer, and the count of clients from the quotes socket's events.
#include <unistd.h>

#include <cstring>

#include "JsonWriter.h"
#include "QuoteServerState.h"

namespace quotes {

// Handles one request. The ROUTER socket puts the client's identity in front, so the request is
// the last frame and at least two are needed; anything shorter gets no reply.
void QuoteServer::Impl::OnControl(bool& stop) {
    std::vector<zmq::message_t> frames;
    zmq::message_t frame;
    // Collects every frame up to the one without a successor, so that the next call starts at a
    // new request.
    do {
        if (!control.recv(frame, zmq::recv_flags::dontwait)) break;
        frames.push_back(std::move(frame));
    } while (frames.back().more());
    if (frames.size() < 2) return;
    const std::string request = frames.back().to_string();
    std::string reply;
    if (request == "ping") reply = "pong\t" + std::to_string(getpid());
    else if (request == "status") reply = Status();
    else if (request == "stop") {
        reply = "stopping";
        // Only sets the flag: the reply below is still sent, and Run leaves its loop afterwards.
        stop = true;
        Log("stopping on request");
    } else {
        reply = "error\tunknown request (ping, status or stop)";
    }
    // Sends the leading frames back unchanged: the identity routes the reply to its client, and a
    // REQ client also needs its empty delimiter frame returned.
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) control.send(frames[i], zmq::send_flags::sndmore);
    control.send(zmq::buffer(reply), zmq::send_flags::dontwait);
}

// Keeps the client count from the monitor's two-frame events. The address frame is not used, but
// is read so that the next call begins with an event. The count never drops below zero, even if a
// disconnect arrives without a counted connection.
void QuoteServer::Impl::OnMonitorEvent() {
    zmq::message_t event, address;
    if (!monitor.recv(event, zmq::recv_flags::dontwait)) return;
    if (event.more()) (void)monitor.recv(address, zmq::recv_flags::dontwait);
    if (event.size() < 2) return;
    std::uint16_t id = 0;
    // The event number is the first 16 bits of the frame, copied out because the frame's data need
    // not be aligned.
    std::memcpy(&id, event.data(), sizeof id);
    if (id == ZMQ_EVENT_ACCEPTED) {
        ++clients;
        Log("a client connected (" + std::to_string(clients) + " now)");
    } else if (id == ZMQ_EVENT_DISCONNECTED && clients > 0) {
        --clients;
        Log("a client went away (" + std::to_string(clients) + " now)");
        // The idle time runs from the departure of the last client; Run compares it with the
        // allowed number of seconds.
        if (clients == 0) idleSince = Clock::now();
    }
}

// Must run on the server's thread, as it reads the book, symbols and subscriptions without a lock.
// Only the counters are locked.
std::string QuoteServer::Impl::Status() const {
    JsonWriter json;
    json.Begin();
    json.Field("pid", static_cast<long long>(getpid()));
    json.Field("endpoint", endpoint.base);
    json.Field("data", options.dataFolder.string());
    json.Field("started", TimeText(startedUs));
    json.Field("uptime_seconds", static_cast<long long>((NowUs() - startedUs) / 1000000));
    json.Field("clients", static_cast<long long>(clients));
    json.Field("known_symbols", static_cast<long long>(knownSymbols.size()));
    json.Field("values", static_cast<long long>(book.Size()));
    json.Field("simulated", simulating);
    json.Field("simulated_stopped_by_feed", simulationStoppedByFeed);
    {
        const std::lock_guard lock(countersMutex);
        json.Field("feed_received", static_cast<long long>(counters.received));
        json.Field("feed_accepted", static_cast<long long>(counters.accepted));
        json.Field("feed_malformed", static_cast<long long>(counters.malformed));
        json.Field("last_malformed", counters.lastMalformed);
        json.Field("published", static_cast<long long>(counters.published));
    }
    long long pairs = 0;
    // Adds 1 for each topic except the heartbeat, which is not a quote.
    for (const std::string& topic : subscriptions) pairs += topic != kHeartbeatTopic;
    json.Field("subscribed_pairs", pairs);
    json.BeginArray("subscriptions");
    int listed = 0;
    for (const std::string& topic : subscriptions) {
        if (topic == kHeartbeatTopic) continue;
        if (++listed > 1000) break;  // enough to see; the count above has them all
        const std::size_t tab = topic.find('\t');
        json.BeginObject();
        // A topic without a tab is shown whole as the symbol, with an empty field below.
        json.Field("symbol", topic.substr(0, tab));
        json.Field("field", tab == std::string::npos ? std::string() : topic.substr(tab + 1, topic.size() - tab - 2));
        json.EndObject();
    }
    json.EndArray();
    json.End();
    return json.Text();
}

}  // namespace quotes
