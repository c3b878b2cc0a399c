/*
 * Surrounds a real QuoteServer with what a test needs to drive it within one process. The server
 * is started on the calling thread, so a failure reaches the test as an exception, and then runs
 * on its own thread until stopped. Feed pushes raw frames in through a ZeroMQ socket, and Inbox
 * gathers the quotes handed to a subscription's callback, under a mutex shared with the waiting
 * test.
 */
#include "QuoteTestSupport.h"

#include <cstdlib>
#include <zmq.hpp>

#include "quotes/Endpoint.h"

namespace quotes::testing {

TempFolder::TempFolder() {
    // mkdtemp replaces the X's in place, so this has to be a writable array.
    char pattern[] = "/tmp/spqXXXXXX";
    if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

ServerThread::ServerThread(const std::string& endpoint, const std::filesystem::path& data, bool simulate) {
    ServerOptions options;
    options.endpoint = endpoint;
    options.dataFolder = data;
    options.simulate = simulate;
    options.heartbeatMs = 50;
    m_server = std::make_unique<QuoteServer>(options);
    std::string error;
    if (!m_server->Start(error)) throw std::runtime_error(error);
    m_thread = std::thread([this] { m_server->Run(); });
}

ServerThread::~ServerThread() { Stop(); }

void ServerThread::Stop() {
    // After the join the thread is no longer joinable, so the destructor may follow an explicit
    // Stop. Server() must not be used from then on, because m_server is null.
    if (!m_thread.joinable()) return;
    m_server->Stop();
    m_thread.join();
    m_server.reset();
}

QuoteClient::Callback Inbox::Callback() {
    return [this](const Quote& quote) {
        {
            const std::lock_guard lock(m_mutex);
            m_quotes.push_back(quote);
        }
        m_changed.notify_all();
    };
}

std::optional<Quote> Inbox::WaitFor(const std::function<bool(const Quote&)>& match) {
    std::unique_lock lock(m_mutex);
    std::optional<Quote> found;
    m_changed.wait_for(lock, kWait, [&] {
        // m_taken also passes quotes that do not match: with A, B, C waiting, a wait for B uses up
        // A and B, and a later wait for A starts at C.
        while (m_taken < m_quotes.size()) {
            if (match(m_quotes[m_taken++])) {
                found = m_quotes[m_taken - 1];
                return true;
            }
        }
        return false;
    });
    return found;
}

std::vector<Quote> Inbox::All() {
    const std::lock_guard lock(m_mutex);
    return m_quotes;
}

struct Feed::Impl {
    zmq::context_t context{1};
    zmq::socket_t push{context, zmq::socket_type::push};
};

Feed::Feed(const std::string& endpoint) : m_impl(std::make_unique<Impl>()) {
    std::string error;
    const auto resolved = ResolveEndpoint(endpoint, error);
    // Closing may wait up to 1000 ms for frames not yet sent instead of dropping them.
    m_impl->push.set(zmq::sockopt::linger, 1000);
    m_impl->push.connect(resolved->feed);
}

Feed::~Feed() = default;

void Feed::Send(const std::string& frame) { m_impl->push.send(zmq::buffer(frame), zmq::send_flags::none); }

void Feed::SendFrames(const std::vector<std::string>& frames) {
    for (std::size_t i = 0; i < frames.size(); ++i)
        m_impl->push.send(zmq::buffer(frames[i]), i + 1 < frames.size() ? zmq::send_flags::sndmore : zmq::send_flags::none);
}

std::filesystem::path SampleDataFolder() { return SHEETPORT_DATA_DIR; }

}  // namespace quotes::testing
