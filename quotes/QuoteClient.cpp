/*
 * Receives quotes from a quote server on a background thread and hands them to callbacks. That
 * thread alone uses the subscribing socket, since ZeroMQ sockets must not be used by several
 * threads at once; Subscribe and Unsubscribe record the pair under a mutex and send the thread a
 * command over an in-process channel. Loop carries out commands, passes frames to OnQuote and,
 * when the server falls silent, has MarkStale flag the last values. The constructor finds or
 * starts the server before it starts the thread, and the destructor stops and joins it.
 */
#include "quotes/QuoteClient.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>
#include <zmq.hpp>

#include "quotes/Endpoint.h"

extern char** environ;

namespace quotes {

namespace {

using Clock = std::chrono::steady_clock;

// The heartbeats a client may miss before it calls the server gone.
constexpr int kMissedHeartbeats = 4;

// Shared by all sockets of the process: both ends of an inproc channel must belong to the same
// context. It is created on first use.
zmq::context_t& SharedContext() {
    static zmq::context_t context(1);
    return context;
}

std::filesystem::path ProgramBesideThisOne() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return self.parent_path() / "sheetport";
}

// Runs 'sheetport serve --detach', which returns once the server listens.
void StartServer(const ClientOptions& options, const QuoteEndpoint& endpoint) {
    const std::filesystem::path program = options.program.empty() ? ProgramBesideThisOne() : options.program;
    std::vector<std::string> arguments = {program.string(),
                                          "serve",
                                          "--detach",
                                          "--endpoint",
                                          endpoint.base,
                                          "--idle-exit",
                                          std::to_string(options.idleExitSeconds)};
    if (!options.dataFolder.empty()) {
        arguments.push_back("--data");
        arguments.push_back(options.dataFolder.string());
    }
    // These pointers lead into the strings of arguments, which must not change from here until the
    // process is started.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        throw QuoteError("cannot start " + program.string());
    int status = 0;
    // Waits for the launching command, not for the server it detaches, and collects its exit
    // status so that no zombie is left.
    waitpid(pid, &status, 0);
    // A server that another client started first answers as well.
    if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0) && !RequestServer(endpoint.base, "ping", 1000))
        throw QuoteError("the quote server did not start (" + program.string() + " serve --endpoint " + endpoint.base + ")");
}

}  // namespace

// Sends one request and waits up to timeoutMs for the answer. An unusable address throws; a server
// that is absent or silent gives nullopt. Each call makes its own socket, because a request socket
// still waiting for a reply cannot send again.
std::optional<std::string> RequestServer(const std::string& base, const std::string& request, int timeoutMs) {
    std::string error;
    const auto endpoint = ResolveEndpoint(base, error);
    if (!endpoint) throw QuoteError(error);
    // No socket file: no server, without waiting for one.
    std::error_code ec;
    if (endpoint->control.starts_with("ipc://") && !std::filesystem::exists(endpoint->control.substr(6), ec)) return std::nullopt;
    zmq::socket_t socket(SharedContext(), zmq::socket_type::req);
    // Without this, an unsent request to an absent server could hold up the closing of the shared
    // context.
    socket.set(zmq::sockopt::linger, 0);
    socket.connect(endpoint->control);
    socket.send(zmq::buffer(request), zmq::send_flags::none);
    zmq::pollitem_t item{socket.handle(), 0, ZMQ_POLLIN, 0};
    if (zmq::poll(&item, 1, std::chrono::milliseconds(timeoutMs)) <= 0) return std::nullopt;
    zmq::message_t reply;
    if (!socket.recv(reply, zmq::recv_flags::dontwait)) return std::nullopt;
    return reply.to_string();
}

// State shared by the user's threads and the loop thread. The mutex guards pairs, commandsMutex
// the sending end of the channel, and connected is atomic so it can be read without a lock.
struct QuoteClient::Impl {
    struct Pair {
        std::shared_ptr<const Callback> callback;  // shared so that a call runs outside the lock without a copy
        std::optional<Quote> last;
        std::string lastMessage;  // to drop the repeat a new subscriber's snapshot sends the others
        int subscriptions = 0;    // sent to the socket, which counts them: as many unsubscriptions undo them
    };

    QuoteEndpoint endpoint;
    zmq::socket_t commands{SharedContext(), zmq::socket_type::pair};  // user side of the command channel
    std::mutex commandsMutex;
    std::thread thread;
    mutable std::mutex mutex;  // guards pairs and the connection state
    // Topics are looked up by the prefix of each received frame, without a copy.
    struct TopicHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view topic) const { return std::hash<std::string_view>{}(topic); }
    };
    std::unordered_map<std::string, Pair, TopicHash, std::equal_to<>> pairs;  // by topic
    std::atomic<bool> connected{false};
    std::string channel;  // the inproc address of the command channel

    void Loop(zmq::socket_t& commandSide);
    void OnQuote(std::string_view frame);
    void MarkStale();
    // Any user thread may call this; the lock is what lets them share one socket.
    void Send(const std::string& command) {
        const std::lock_guard lock(commandsMutex);
        commands.send(zmq::buffer(command), zmq::send_flags::none);
    }
};

// Runs on the loop thread. Frames that are malformed, belong to no subscribed pair or bring
// nothing new end here without a callback.
void QuoteClient::Impl::OnQuote(std::string_view frame) {
    // The topic is the frame up to its second tab.
    const std::size_t tab = frame.find('\t');
    const std::size_t end = tab == std::string_view::npos ? tab : frame.find('\t', tab + 1);
    if (end == std::string_view::npos) return;
    // The second tab belongs to the topic. Subscriptions match by prefix, so without it field 1
    // would also match field 12.
    const std::string_view topic = frame.substr(0, end + 1);
    QuoteMessage message;
    std::shared_ptr<const Callback> callback;
    Quote quote;
    {
        const std::lock_guard lock(mutex);
        const auto found = pairs.find(topic);
        // Frames already queued when a pair was unsubscribed are dropped here.
        if (found == pairs.end() || !ParseQuoteMessage(frame, message)) return;
        Pair& pair = found->second;
        // A stale value does not count as fresh: after a lost connection, the very same message
        // must get through to show the value as live again.
        const bool fresh = pair.last && !pair.last->stale;
        if (frame == pair.lastMessage && fresh) return;  // the snapshot a later subscriber asked for
        // A message without a value must not wipe out one already known; it passes only as the
        // first message or after an error.
        if (message.kind == QuoteKind::None && pair.last && pair.last->kind != QuoteKind::Unknown) return;
        pair.lastMessage.assign(frame);
        quote.symbol = std::move(message.symbol);
        quote.field = message.field;
        quote.kind = message.kind;
        quote.number = message.number;
        quote.timeUs = message.timeUs;
        quote.simulated = message.simulated;
        // For an unknown pair, the message carries the error text in place of a value.
        if (message.kind == QuoteKind::Unknown) quote.error = std::move(message.value);
        else quote.value = std::move(message.value);
        pair.last = quote;
        callback = pair.callback;
    }
    // Called without the lock, so a callback may use Last or Subscribe without blocking itself. It
    // can therefore still run just after Unsubscribe has returned on another thread.
    if (callback && *callback) (*callback)(quote);
}

// Marks under the lock and calls back after releasing it, as OnQuote does. Values already stale
// are skipped, so each loss is reported once, and errors do not go stale.
void QuoteClient::Impl::MarkStale() {
    std::vector<std::pair<std::shared_ptr<const Callback>, Quote>> calls;
    {
        const std::lock_guard lock(mutex);
        for (auto& [topic, pair] : pairs) {
            if (!pair.last || pair.last->stale || pair.last->kind == QuoteKind::Unknown) continue;
            pair.last->stale = true;
            calls.emplace_back(pair.callback, *pair.last);
        }
    }
    for (auto& [callback, quote] : calls) {
        if (callback && *callback) (*callback)(quote);
    }
}

// The loop thread's whole life: commands first, then quotes, then the check for silence, until the
// command "q" arrives.
void QuoteClient::Impl::Loop(zmq::socket_t& commandSide) {
    zmq::socket_t quotes(SharedContext(), zmq::socket_type::sub);
    quotes.set(zmq::sockopt::linger, 0);
    quotes.set(zmq::sockopt::rcvhwm, 1000000);
    // Subscriptions travel as messages too: a sheet subscribing thousands of
    // pairs at once must not find them dropped at the queue's limit.
    quotes.set(zmq::sockopt::sndhwm, 0);
    quotes.set(zmq::sockopt::reconnect_ivl, 100);
    quotes.set(zmq::sockopt::reconnect_ivl_max, 500);
    quotes.set(zmq::sockopt::subscribe, kHeartbeatTopic);
    quotes.connect(endpoint.quotes);
    auto lastBeat = Clock::now();
    // Until a heartbeat tells the real interval, 250 ms is assumed, so the server counts as gone
    // after one second of silence.
    auto staleAfter = std::chrono::milliseconds(250 * kMissedHeartbeats);
    std::array<zmq::pollitem_t, 2> items = {{{quotes.handle(), 0, ZMQ_POLLIN, 0}, {commandSide.handle(), 0, ZMQ_POLLIN, 0}}};
    zmq::message_t message;
    while (true) {
        // Waking every 50 ms lets the silence check below run even when nothing arrives.
        zmq::poll(items.data(), items.size(), std::chrono::milliseconds(50));
        if (items[1].revents & ZMQ_POLLIN) {
            while (commandSide.recv(message, zmq::recv_flags::dontwait)) {
                const std::string_view command = message.to_string_view();
                if (command == "q") return;
                // The first character is the command, the rest the topic.
                const std::string topic(command.substr(1));
                if (command[0] == 's') quotes.set(zmq::sockopt::subscribe, topic);
                else quotes.set(zmq::sockopt::unsubscribe, topic);
            }
        }
        if (items[0].revents & ZMQ_POLLIN) {
            // The cap gives commands, including the one to quit, their turn while quotes pour in.
            for (int i = 0; i < 10000 && quotes.recv(message, zmq::recv_flags::dontwait); ++i) {
                const std::string_view frame = message.to_string_view();
                // Any message shows the server alive; heartbeats also give its interval.
                lastBeat = Clock::now();
                connected = true;
                Heartbeat beat;
                if (ParseHeartbeat(frame, beat)) {
                    // An interval of 500 ms allows 2 seconds of silence. Shorter ones count as at
                    // least 10 ms, so the limit never falls below 40 ms.
                    staleAfter = std::chrono::milliseconds(std::max(10, beat.intervalMs) * kMissedHeartbeats);
                } else {
                    OnQuote(frame);
                }
            }
        }
        // Clearing connected makes this happen once per loss. The socket reconnects and renews its
        // subscriptions by itself, and the next message sets the flag again.
        if (connected && Clock::now() - lastBeat > staleAfter) {
            connected = false;
            MarkStale();
        }
    }
}

// Throws QuoteError when the address is unusable or no server can be started; the thread starts
// last, so those failures leave none running.
QuoteClient::QuoteClient(ClientOptions options) : m_impl(std::make_unique<Impl>()) {
    std::string error;
    const auto endpoint = ResolveEndpoint(options.endpoint, error);
    if (!endpoint) throw QuoteError(error);
    m_impl->endpoint = *endpoint;
    // The short ping avoids starting a second server where one already answers.
    if (options.startServer && !RequestServer(endpoint->base, "ping", 300)) StartServer(options, *endpoint);
    // The address of Impl gives every living client in the process a channel name of its own.
    m_impl->channel = "inproc://quote-client-" + std::to_string(reinterpret_cast<std::uintptr_t>(m_impl.get()));
    m_impl->commands.bind(m_impl->channel);
    // Shared between this constructor and the thread's function, so the socket stays open until
    // the loop has ended.
    auto commandSide = std::make_shared<zmq::socket_t>(SharedContext(), zmq::socket_type::pair);
    commandSide->connect(m_impl->channel);
    m_impl->thread = std::thread([impl = m_impl.get(), commandSide] { impl->Loop(*commandSide); });
}

// Joining waits for a callback in progress, so a client must not be destroyed from within one of
// its own callbacks: the thread would wait for itself.
QuoteClient::~QuoteClient() {
    m_impl->Send("q");
    m_impl->thread.join();
}

// The pair is recorded before the command goes out, so the first answer finds it. Subscribing
// again replaces the callback and keeps the last value.
void QuoteClient::Subscribe(const std::string& symbol, int field, Callback callback) {
    const std::string topic = QuoteTopic(symbol, field);
    {
        const std::lock_guard lock(m_impl->mutex);
        Impl::Pair& pair = m_impl->pairs[topic];
        pair.callback = std::make_shared<const Callback>(std::move(callback));
        pair.lastMessage.clear();  // the server's answer to this subscription is delivered again
        ++pair.subscriptions;
    }
    m_impl->Send("s" + topic);
}

// After three calls of Subscribe, three unsubscriptions are sent, since the socket stops a topic
// only when its count reaches zero. The pair goes first, so quotes still arriving are ignored.
void QuoteClient::Unsubscribe(const std::string& symbol, int field) {
    const std::string topic = QuoteTopic(symbol, field);
    int subscriptions = 0;
    {
        const std::lock_guard lock(m_impl->mutex);
        const auto found = m_impl->pairs.find(topic);
        if (found == m_impl->pairs.end()) return;
        subscriptions = found->second.subscriptions;
        m_impl->pairs.erase(found);
    }
    for (int i = 0; i < subscriptions; ++i) m_impl->Send("u" + topic);
}

// Gives a copy taken under the lock; nullopt means either not subscribed or no value yet.
std::optional<Quote> QuoteClient::Last(const std::string& symbol, int field) const {
    const std::lock_guard lock(m_impl->mutex);
    const auto found = m_impl->pairs.find(QuoteTopic(symbol, field));
    if (found == m_impl->pairs.end()) return std::nullopt;
    return found->second.last;
}

bool QuoteClient::Connected() const { return m_impl->connected; }
const std::string& QuoteClient::Endpoint() const { return m_impl->endpoint.base; }

}  // namespace quotes
