// The quote server's fan-out and latency: one feed pushing values, the
// server on one thread, subscribers through the C++ client.
//   FanOut: updates per second from one feed to 10 clients that each
//           subscribed to all 1,000 pairs the feed moves (goal >= 200,000/s),
//           and the same per CPU second of the server's one thread.
//   Latency: 10,000 subscribed pairs; the time from a value's send to its
//           callback, median and 99th percentile (goals 1 ms and 10 ms).
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include <zmq.hpp>

#include "quotes/Endpoint.h"
#include "quotes/QuoteClient.h"
#include "quotes/QuoteMessage.h"
#include "quotes/QuoteServer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs a quote server on its own thread, with its socket and data folder in a temporary directory.
// The constructor returns only after Start has succeeded, so clients and feeds can connect at
// once.
class BenchServer {
public:
    BenchServer() {
        // The path is kept short because an ipc endpoint is a Unix socket, whose path may hold
        // only about 100 bytes.
        char pattern[] = "/tmp/spqbXXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
        m_folder = pattern;
        m_endpoint = "ipc://" + (m_folder / "q").string();
        quotes::ServerOptions options;
        options.endpoint = m_endpoint;
        options.dataFolder = m_folder;  // no symbols: the feed's symbols become known
        options.simulate = false;
        m_server = std::make_unique<quotes::QuoteServer>(options);
        std::string error;
        // Start runs on the caller's thread, so a failure is thrown here, before there is a thread
        // to join.
        if (!m_server->Start(error)) throw std::runtime_error(error);
        m_thread = std::thread([this] { m_server->Run(); });
    }
    ~BenchServer() {
        // The order matters: Stop asks Run to end, join waits until it has, and only then is the
        // server destroyed and its folder removed. Destroying it earlier would pull it away from
        // under the running thread.
        m_server->Stop();
        m_thread.join();
        m_server.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    const std::string& Endpoint() const { return m_endpoint; }
    // CPU seconds the server's thread has used so far.
    double CpuSeconds() {
        clockid_t clock;
        timespec time{};
        if (pthread_getcpuclockid(m_thread.native_handle(), &clock) != 0 || clock_gettime(clock, &time) != 0) return 0;
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
    }

private:
    std::filesystem::path m_folder;
    std::string m_endpoint;
    std::unique_ptr<quotes::QuoteServer> m_server;
    std::thread m_thread;
};

// Feed and subscribers both build their names here, so they agree: 7 gives "B7.TW".
std::string Symbol(int i) { return "B" + std::to_string(i) + ".TW"; }

// Counts what its subscriptions deliver and wakes a waiter at a target.
class Counter {
public:
    void Add() {
        // Below the target an Add costs one atomic increment. From the target on it takes the
        // mutex before notifying; otherwise the notification could fall between the waiter's check
        // of the count and its going to sleep, and be lost.
        if (++m_count >= m_target) {
            const std::lock_guard lock(m_mutex);
            m_done.notify_all();
        }
    }
    // The two stores are separate, so an Add between them would compare the new count with the old
    // target. Reset therefore belongs before the values it is to count are sent.
    void Reset(long target) {
        m_count = 0;
        m_target = target;
    }
    // Returns at once if the target is already reached, and false if the timeout passes first. The
    // predicate also covers spurious wake-ups.
    bool Wait(std::chrono::seconds timeout) {
        std::unique_lock lock(m_mutex);
        return m_done.wait_for(lock, timeout, [this] { return m_count >= m_target; });
    }
    long Count() const { return m_count; }

private:
    std::atomic<long> m_count{0};
    std::atomic<long> m_target{0};
    std::mutex m_mutex;
    std::condition_variable m_done;
};

zmq::socket_t FeedSocket(zmq::context_t& context, const std::string& endpoint) {
    std::string error;
    zmq::socket_t push(context, zmq::socket_type::push);
    // A high-water mark of 0 means no limit: the socket queues what the server has not yet taken,
    // so a burst of 200,000 sends does not block at the default limit.
    push.set(zmq::sockopt::sndhwm, 0);
    push.connect(quotes::ResolveEndpoint(endpoint, error)->feed);
    return push;
}

void FanOut(benchmark::State& state) {
    constexpr int kClients = 10, kPairs = 1000, kUpdates = 200000;
    BenchServer server;
    zmq::context_t context(1);
    zmq::socket_t feed = FeedSocket(context, server.Endpoint());
    // The feed's symbols become known as it publishes them.
    for (int i = 0; i < kPairs; ++i) feed.send(zmq::buffer(Symbol(i) + "\t48\t1"), zmq::send_flags::none);
    std::vector<std::unique_ptr<quotes::QuoteClient>> clients;
    std::vector<std::unique_ptr<Counter>> counters;
    Counter ready;
    // One first number for each client and pair: 10 * 1,000 = 10,000.
    ready.Reset(static_cast<long>(kClients) * kPairs);
    for (int c = 0; c < kClients; ++c) {
        auto client = std::make_unique<quotes::QuoteClient>(quotes::ClientOptions{server.Endpoint()});
        auto counter = std::make_unique<Counter>();
        for (int i = 0; i < kPairs; ++i) {
            // The snapshot answer counts as ready, later values as delivered.
            client->Subscribe(
                Symbol(i), 48,
                [counter = counter.get(), &ready, first = std::make_shared<bool>(true)](const quotes::Quote& quote) {
                    // Returns before the first-value flag is touched, so an "unknown" does not use
                    // it up.
                    if (quote.kind != quotes::QuoteKind::Number) return;  // "unknown" before the feed's first value
                    // The flag sits behind a shared pointer, so copies of the callback share it
                    // and a lambda that is not mutable can still clear it.
                    if (*first) {
                        *first = false;
                        ready.Add();
                    } else {
                        counter->Add();
                    }
                });
        }
        clients.push_back(std::move(client));
        // Moving the unique_ptr leaves the Counter at its address, so the raw pointer captured by
        // the callbacks still points to it.
        counters.push_back(std::move(counter));
    }
    if (!ready.Wait(std::chrono::seconds(30)))
        state.SkipWithError(("subscriptions were not answered: " + std::to_string(ready.Count())).c_str());
    std::vector<std::string> frames;
    // Frames are built before timing starts. Update 1000 goes to B0.TW again with value 100 + 1000
    // % 977 = 123, after 100 in update 0, so no update repeats its pair's previous value. Each
    // pair gets 200 updates a run.
    for (int u = 0; u < kUpdates; ++u) frames.push_back(Symbol(u % kPairs) + "\t48\t" + std::to_string(100 + u % 977));
    long delivered = 0, expected = 0;
    double serverCpu = 0;
    for (auto _ : state) {
        // Every client subscribes to all pairs, so each counter expects all 200,000 updates.
        for (auto& counter : counters) counter->Reset(kUpdates);
        const double cpuBefore = server.CpuSeconds();
        const auto start = Clock::now();
        for (const std::string& frame : frames) feed.send(zmq::buffer(frame), zmq::send_flags::none);
        // A timeout is not an error here; what did not arrive shows as a delivered fraction below
        // 1.
        for (auto& counter : counters) counter->Wait(std::chrono::seconds(5));
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        serverCpu += server.CpuSeconds() - cpuBefore;
        for (auto& counter : counters) delivered += counter->Count();
        expected += static_cast<long>(kClients) * kUpdates;
    }
    // Counts each update once however many clients receive it. Deliveries are ten times as many
    // and enter only the fraction: 1,900,000 of 2,000,000 would be 0.95.
    state.SetItemsProcessed(state.iterations() * kUpdates);
    state.counters["subscribers"] = kClients;
    state.counters["delivered_fraction"] = static_cast<double>(delivered) / static_cast<double>(expected);
    // What the server's one thread could carry if it had its core to itself.
    state.counters["updates_per_server_cpu_second"] = static_cast<double>(state.iterations() * kUpdates) / serverCpu;
}
BENCHMARK(FanOut)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void Latency(benchmark::State& state) {
    constexpr int kPairs = 10000, kSamples = 10000;
    BenchServer server;
    zmq::context_t context(1);
    zmq::socket_t feed = FeedSocket(context, server.Endpoint());
    for (int i = 0; i < kPairs; ++i) feed.send(zmq::buffer(Symbol(i) + "\t48\t1"), zmq::send_flags::none);
    quotes::QuoteClient client(quotes::ClientOptions{server.Endpoint()});
    std::mutex mutex;
    std::vector<double> latencies;
    latencies.reserve(kSamples);
    Counter received;
    Counter ready;
    ready.Reset(kPairs);
    // Set by the benchmark thread and read in the callbacks. While it is false, numbers count as
    // subscription answers; once true, they are latency samples.
    std::atomic<bool> measuring{false};
    for (int i = 0; i < kPairs; ++i) {
        client.Subscribe(Symbol(i), 48, [&](const quotes::Quote& quote) {
            if (quote.kind != quotes::QuoteKind::Number) return;  // "unknown" before the feed's first value
            if (!measuring) {
                ready.Add();
                return;
            }
            // The feed puts its send time into the frame, and both ends read quotes::NowUs, so the
            // difference is the whole way from feed through server to callback, in microseconds.
            const double micros = static_cast<double>(quotes::NowUs() - quote.timeUs);
            {
                const std::lock_guard lock(mutex);
                latencies.push_back(micros);
            }
            // Counted only after the sample is stored, so when Wait sees the target, all the
            // samples it counted are in the vector.
            received.Add();
        });
    }
    if (!ready.Wait(std::chrono::seconds(30)))
        state.SkipWithError(("subscriptions were not answered: " + std::to_string(ready.Count())).c_str());
    for (auto _ : state) {
        measuring = true;
        latencies.clear();
        received.Reset(kSamples);
        // One value every 50 microseconds, each to another pair, with its send time.
        auto next = Clock::now();
        for (int s = 0; s < kSamples; ++s) {
            // Spins instead of sleeping, because a sleep can easily overshoot 50 microseconds.
            while (Clock::now() < next) {
            }
            // Steps from the planned time, not the actual one, so a late send is caught up and the
            // rate holds: 10,000 values take about 0.5 s, or 20,000 a second.
            next += std::chrono::microseconds(50);
            feed.send(
                zmq::buffer(Symbol(s % kPairs) + "\t48\t" + std::to_string(200 + s) + "\t" + std::to_string(quotes::NowUs())),
                zmq::send_flags::none);
        }
        received.Wait(std::chrono::seconds(30));
        measuring = false;
    }
    // Callbacks may still arrive if the wait timed out, so the samples are sorted and read under
    // the lock.
    const std::lock_guard lock(mutex);
    std::sort(latencies.begin(), latencies.end());
    // Without samples there is no element to index below, so no counters are reported.
    if (latencies.empty()) return;
    state.counters["pairs"] = kPairs;
    state.counters["samples"] = static_cast<double>(latencies.size());
    state.counters["median_us"] = latencies[latencies.size() / 2];
    // Multiplying before dividing keeps the integer index exact: 10,000 samples give index 9900,
    // with 99 samples above it. The index is below the size for any non-empty vector.
    state.counters["p99_us"] = latencies[latencies.size() * 99 / 100];
    state.counters["max_us"] = latencies.back();
}
// Samples are cleared at the start of each iteration, so the counters describe the last one. The
// benchmark's own time mostly reflects the paced sending; the latencies are in the counters.
BENCHMARK(Latency)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
