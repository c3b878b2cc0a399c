/*
 * Runs the quote server: it takes values from a feed socket or a simulated feed, stores each in
 * the book, and publishes the resulting message to subscribers. Start must succeed before Run does
 * anything; it takes the lock, binds the sockets and loads the known symbols. Run is then a single
 * loop that polls the feed, subscriptions, control requests and connection events, and sends
 * heartbeats between them. A new subscription is answered at once from the book, so a subscriber
 * need not wait for the next change. Apart from the counters, which have a mutex, the state is
 * used without locks and belongs to the thread in Run.
 */
#include "quotes/QuoteServer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstring>

#include "QuoteServerState.h"
#include "quotes/HistorySource.h"
#include "quotes/QuoteFields.h"
#include "quotes/QuoteMessage.h"
#include "quotes/SampleBars.h"

namespace quotes {

namespace {

constexpr int kFeedBatch = 4096;  // feed messages taken per wake-up before looking at the other sockets

// Each symbol's last daily close, for the stand-in feed's starting prices.
std::function<double(const std::string&)> ReferencePrices(const std::filesystem::path& folder) {
    // Shared because std::function must be copyable, and its copies then use one history source.
    auto history = std::make_shared<HistorySource>(folder);
    return [history](const std::string& code) {
        try {
            // Asks for a single column and a single daily bar, so columns[0][0] below is the one
            // value returned.
            BarRequest request{code, {6504}, FreqDay, 1, std::nullopt, std::nullopt};
            const Bars bars = history->Read(request);
            if (!bars.times.empty()) return bars.columns[0][0];
        } catch (const HistoryError&) {
        }
        // Reached both when the history has no bars for the symbol and when reading it fails, so a
        // gap in the data never stops the simulation.
        return SampleReferencePrice(code);
    };
}

}  // namespace

// The common path for real and simulated values: the book turns the value into a message and keeps
// it, so a later subscriber gets the same text that is published here.
void QuoteServer::Impl::TakeValue(const std::string& symbol, int field, const std::string& value, bool isText,
                                  std::int64_t timeUs, bool simulated) {
    const std::string& message =
        book.Update(symbol, field, isText ? QuoteKind::Text : QuoteKind::Number, value, timeUs, simulated);
    Publish(message);
}

// A message passes through framing, splitting, field lookup and value check in that order, as the
// field's type decides how the value is checked. The first failure sets the reason and skips the
// rest. Only a message that passes them all can switch off the simulation, add a symbol or reach
// the book.
void QuoteServer::Impl::OnFeedMessage(zmq::message_t& message) {
    {
        const std::lock_guard lock(countersMutex);
        ++counters.received;
    }
    std::string reason;
    FeedUpdate update;
    bool good = !message.more();
    if (!good) {
        reason = "a message of more than one frame";
        // The remaining frames are read and thrown away, so the next receive starts at a new
        // message. Moving each into message lets more() tell whether another follows.
        zmq::message_t rest;
        while (message.more() && feed.recv(rest, zmq::recv_flags::dontwait)) message.move(rest);
    }
    const QuoteField* field = nullptr;
    if (good) good = SplitFeedMessage(message.to_string_view(), update, reason);
    if (good) {
        field = FindQuoteField(update.field);
        if (!field) {
            reason = "field " + std::to_string(update.field) + " is not in the field table";
            good = false;
        }
    }
    if (good) good = CheckFeedValue(update, field->isText, reason);
    if (!good) {
        const std::lock_guard lock(countersMutex);
        ++counters.malformed;
        counters.lastMalformed = reason;
        // Logs the first ten, then one in a thousand: number 10 is logged, 11 to 999 are not, 1000
        // is. A broken feed thus cannot flood the log.
        if (counters.malformed <= 10 || counters.malformed % 1000 == 0)
            Log("dropped a malformed feed message (" + std::to_string(counters.malformed) + " so far): " + reason);
        return;
    }
    // The first valid real message ends the simulation for the rest of the run, so real and
    // invented prices are not mixed from then on.
    if (simulating) {
        simulating = false;
        simulationStoppedByFeed = true;
        Log("a real feed published " + update.symbol + "; the simulated feed is off");
    }
    // A feed may bring symbols the data folder lacks. From here on, subscriptions to them are no
    // longer answered as unknown.
    if (knownSymbols.insert(update.symbol).second) Log("a feed published the new symbol " + update.symbol);
    {
        // Counted before it is published: whoever sees the value also sees it counted.
        const std::lock_guard lock(countersMutex);
        // The block ends before TakeValue because Publish locks the same mutex, which is not
        // recursive.
        ++counters.accepted;
    }
    TakeValue(update.symbol, update.field, update.value, field->isText, update.timeUs ? update.timeUs : NowUs(), false);
}

// Publishes the current state of one symbol and field: an unknown symbol, an unknown field, the
// last value, or none yet. The answer goes out under the topic itself, so earlier subscribers to
// that topic receive it again.
void QuoteServer::Impl::AnswerTopic(const std::string& topic) {
    const std::size_t tab = topic.find('\t');
    if (tab == std::string::npos || tab == 0 || topic.back() != '\t') return;  // a prefix of its own: no single pair
    const std::string symbol = topic.substr(0, tab);
    int fieldId = 0;
    // Takes the text between the two tabs. For "ABC\t12\t" the tab is at 3 and the size is 7, so 7
    // - 3 - 2 = 2 characters from position 4 give "12".
    const std::string fieldText = topic.substr(tab + 1, topic.size() - tab - 2);
    const auto [end, ec] = std::from_chars(fieldText.data(), fieldText.data() + fieldText.size(), fieldId);
    const bool fieldOk = ec == std::errc() && end == fieldText.data() + fieldText.size() && FindQuoteField(fieldId);
    if (!knownSymbols.contains(symbol)) {
        Publish(FormatQuoteMessage(topic, QuoteKind::Unknown, "unknown symbol", 0, 0, false));
    } else if (!fieldOk) {
        Publish(FormatQuoteMessage(topic, QuoteKind::Unknown, "unknown field", 0, 0, false));
    } else if (const std::string* last = book.Last(topic)) {
        Publish(*last);
    } else {
        Publish(FormatQuoteMessage(topic, QuoteKind::None, "", 0, 0, false));
    }
}

// An XPUB socket delivers a subscription as one byte, 1 to subscribe or 0 to unsubscribe, followed
// by the topic.
void QuoteServer::Impl::OnSubscription(const zmq::message_t& message) {
    const std::string_view data = message.to_string_view();
    if (data.empty()) return;
    const std::string topic(data.substr(1));
    // Every subscription comes through (each wants its answer); an
    // unsubscription only once nobody subscribes to the topic any more.
    if (data[0] == 1) {
        // The set holds a topic once however many clients ask for it, which fits the single
        // unsubscription that arrives when the last of them leaves.
        subscriptions.insert(topic);
        // Heartbeats need no answer here, as Run sends them on its own schedule.
        if (topic != kHeartbeatTopic) AnswerTopic(topic);
    } else if (data[0] == 0) {
        subscriptions.erase(topic);
    }
}

QuoteServer::QuoteServer(ServerOptions options) : m_impl(std::make_unique<Impl>(std::move(options))) {}

QuoteServer::~QuoteServer() {
    Impl& impl = *m_impl;
    impl.feed.close();
    impl.quotes.close();
    impl.control.close();
    impl.monitor.close();
    // Holding the descriptor means this server owns the lock. One that failed to get the lock has
    // -1 here and leaves the running server's files alone.
    if (impl.lockFd >= 0) {
        // The socket files go first, then the lock: the next server finds a clean folder.
        if (impl.started) {
            for (const std::string* address : {&impl.endpoint.feed, &impl.endpoint.quotes, &impl.endpoint.control}) {
                if (address->starts_with("ipc://")) ::unlink(address->substr(6).c_str());
            }
            ::unlink(impl.endpoint.lockPath.c_str());
        }
        ::close(impl.lockFd);
    }
}

// On false, error says why and Run will return at once. The lock comes before the binds, so a
// second server gives up before touching the sockets of the first.
bool QuoteServer::Start(std::string& error) {
    Impl& impl = *m_impl;
    const auto endpoint = ResolveEndpoint(impl.options.endpoint, error);
    if (!endpoint) return false;
    impl.endpoint = *endpoint;
    if (!PrepareEndpointFolder(impl.endpoint, error)) return false;
    if (!impl.endpoint.lockPath.empty()) {
        impl.lockFd = ::open(impl.endpoint.lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (impl.lockFd < 0) {
            error = "cannot open " + impl.endpoint.lockPath + ": " + std::strerror(errno);
            return false;
        }
        // The kernel drops the lock with the process, so a killed server never blocks the next one.
        if (::flock(impl.lockFd, LOCK_EX | LOCK_NB) != 0) {
            ::close(impl.lockFd);
            impl.lockFd = -1;
            error = "another quote server is already serving " + impl.endpoint.base + " (stop it with 'sheetport serve stop" +
                    (impl.options.endpoint.empty() ? std::string() : " --endpoint " + impl.endpoint.base) + "')";
            return false;
        }
        // The file is emptied first because a shorter id would leave old digits behind: "99\n"
        // written over "12345\n" would read "99\n45\n". The lock works without this text, so a
        // failed write is ignored.
        const std::string pid = std::to_string(getpid()) + "\n";
        if (::ftruncate(impl.lockFd, 0) == 0) (void)!::write(impl.lockFd, pid.data(), pid.size());
    }
    try {
        // Makes repeated subscriptions to a topic visible too; without it, only the first
        // subscriber would trigger an answer. These options are set before the binds because queue
        // limits apply only to connections made afterwards.
        impl.quotes.set(zmq::sockopt::xpub_verbose, 1);
        impl.quotes.set(zmq::sockopt::sndhwm, 1000000);  // a burst a subscriber has not read yet
        impl.quotes.set(zmq::sockopt::rcvhwm, 0);        // subscriptions are never dropped
        // Closing discards unsent messages, so a subscriber that has stopped reading cannot hold
        // up shutdown.
        impl.quotes.set(zmq::sockopt::linger, 0);
        impl.feed.set(zmq::sockopt::rcvhwm, 200000);
        impl.feed.set(zmq::sockopt::linger, 0);
        impl.control.set(zmq::sockopt::linger, 0);
        impl.feed.bind(impl.endpoint.feed);
        impl.quotes.bind(impl.endpoint.quotes);
        impl.control.bind(impl.endpoint.control);
        const std::string monitorAddress =
            "inproc://quote-server-monitor-" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
        if (zmq_socket_monitor(impl.quotes.handle(), monitorAddress.c_str(), ZMQ_EVENT_ACCEPTED | ZMQ_EVENT_DISCONNECTED) != 0)
            throw zmq::error_t();
        impl.monitor.connect(monitorAddress);
    } catch (const zmq::error_t& e) {
        error = "cannot listen on " + impl.endpoint.base + ": " + e.what() +
                (e.num() == EADDRINUSE ? " (another program, perhaps another quote server, holds the address)" : "");
        return false;
    }
    // Set only once all sockets are bound; the destructor removes the files, and Run proceeds,
    // only if it is true.
    impl.started = true;

    std::string symbolsError;
    const std::vector<UniverseSymbol> symbols = ReadSymbolUniverse(impl.options.dataFolder, symbolsError);
    // Not an error: the server still starts, and a real feed can supply the symbols.
    if (!symbolsError.empty()) impl.Log("no symbols from the data folder: " + symbolsError);
    for (const UniverseSymbol& symbol : symbols) impl.knownSymbols.insert(symbol.code);
    if (impl.options.simulate && !symbols.empty()) {
        impl.simulation = std::make_unique<SimulatedFeed>(symbols, ReferencePrices(impl.options.dataFolder), impl.options.seed);
        impl.simulating = true;
        // Values emitted here enter the book before Run handles its first subscription. Each
        // emitted field must be in the field table, since the lookup result is used without a null
        // check.
        impl.simulation->EmitAll(
            [&impl](const std::string& symbol, int field, const std::string& value, std::int64_t timeUs) {
                impl.TakeValue(symbol, field, value, FindQuoteField(field)->isText, timeUs, true);
            },
            NowUs());
    }
    impl.Log("serving " + impl.endpoint.base + " (pid " + std::to_string(getpid()) + ", " + std::to_string(symbols.size()) +
             " symbols from " + impl.options.dataFolder.string() +
             (impl.simulating ? ", simulated feed on" : ", simulated feed off") + ")");
    return true;
}

// Returns on a control request, on m_stopRequested, or after the idle time. The flag is tested
// once per turn, so with nothing arriving it can take up to a second to be noticed.
void QuoteServer::Run() {
    Impl& impl = *m_impl;
    if (!impl.started) return;
    const auto heartbeatInterval = std::chrono::milliseconds(std::max(10, impl.options.heartbeatMs));
    auto nextHeartbeat = Clock::now();
    auto lastStep = Clock::now();
    double pendingTrades = 0;
    const SimulatedFeed::Emit emit = [&impl](const std::string& symbol, int field, const std::string& value,
                                             std::int64_t timeUs) {
        impl.TakeValue(symbol, field, value, FindQuoteField(field)->isText, timeUs, true);
    };
    std::array<zmq::pollitem_t, 4> items = {{
        {impl.feed.handle(), 0, ZMQ_POLLIN, 0},
        {impl.quotes.handle(), 0, ZMQ_POLLIN, 0},
        {impl.control.handle(), 0, ZMQ_POLLIN, 0},
        {impl.monitor.handle(), 0, ZMQ_POLLIN, 0},
    }};
    bool stop = false;
    zmq::message_t message;
    while (!stop && !m_stopRequested) {
        const auto now = Clock::now();
        if (now >= nextHeartbeat) {
            impl.Publish(FormatHeartbeat(
                Heartbeat{static_cast<long>(getpid()), impl.startedUs, impl.options.heartbeatMs, impl.simulating}));
            nextHeartbeat = now + heartbeatInterval;
            // Tested only when a heartbeat is due, so the exit may come up to about one interval
            // late. idleSince starts at construction, so a server that no client ever joins stops
            // as well.
            if (impl.options.idleExitSeconds > 0 && impl.clients == 0 &&
                now - impl.idleSince >= std::chrono::seconds(impl.options.idleExitSeconds)) {
                impl.Log("no clients for " + std::to_string(impl.options.idleExitSeconds) + " s; stopping");
                break;
            }
        }
        if (impl.simulating) {
            // Carries fractions over to later turns: at 30 trades a second, two turns of 20 ms
            // give 0.6 and then 1.2, so one trade is made and 0.2 is kept.
            pendingTrades += std::chrono::duration<double>(now - lastStep).count() * impl.options.simulatedTradesPerSecond;
            if (pendingTrades >= 1) {
                impl.simulation->Step(static_cast<int>(pendingTrades), emit, NowUs());
                pendingTrades -= static_cast<int>(pendingTrades);
            }
        }
        lastStep = now;
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextHeartbeat - Clock::now());
        // An overdue heartbeat gives a negative wait, which must become 0 because poll takes -1 as
        // waiting forever. The cap of 20 ms keeps simulated trades flowing evenly.
        const long timeout = std::clamp<long>(wait.count(), 0, impl.simulating ? 20 : 1000);
        try {
            zmq::poll(items.data(), items.size(), std::chrono::milliseconds(timeout));
        } catch (const zmq::error_t& e) {
            // A signal interrupted the wait; going back to the loop condition lets a stop request
            // set by its handler take effect at once.
            if (e.num() == EINTR) continue;
            throw;
        }
        if (items[0].revents & ZMQ_POLLIN) {
            // Whatever exceeds the batch stays queued and makes the next poll return immediately.
            for (int i = 0; i < kFeedBatch && impl.feed.recv(message, zmq::recv_flags::dontwait); ++i)
                impl.OnFeedMessage(message);
        }
        if (items[1].revents & ZMQ_POLLIN) {
            while (impl.quotes.recv(message, zmq::recv_flags::dontwait)) impl.OnSubscription(message);
        }
        if (items[2].revents & ZMQ_POLLIN) {
            for (int i = 0; i < 64 && !stop; ++i) {
                // OnControl does not report whether it found a request, so each round asks the
                // socket first. After a stop request, the remaining ones are left unread.
                zmq::pollitem_t one{impl.control.handle(), 0, ZMQ_POLLIN, 0};
                if (zmq::poll(&one, 1, std::chrono::milliseconds(0)) <= 0) break;
                impl.OnControl(stop);
            }
        }
        if (items[3].revents & ZMQ_POLLIN) {
            while (true) {
                zmq::pollitem_t one{impl.monitor.handle(), 0, ZMQ_POLLIN, 0};
                if (zmq::poll(&one, 1, std::chrono::milliseconds(0)) <= 0) break;
                impl.OnMonitorEvent();
            }
        }
    }
    impl.Log("stopped");
    zmq_socket_monitor(impl.quotes.handle(), nullptr, 0);
}

// Returns a copy made under the lock, so another thread can call this while Run is working.
ServerCounters QuoteServer::Counters() const {
    const std::lock_guard lock(m_impl->countersMutex);
    return m_impl->counters;
}

}  // namespace quotes
