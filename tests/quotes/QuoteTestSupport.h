// Helpers of the quote tests: private folders and endpoints, a server run
// on a thread of the test, and an inbox that waits for quotes.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "quotes/QuoteClient.h"
#include "quotes/QuoteServer.h"

namespace quotes::testing {

inline constexpr std::chrono::seconds kWait{10};  // what any one condition may take

// A fresh folder under /tmp (short, so ipc paths fit), removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& Path() const { return m_path; }
    std::string Endpoint() const { return "ipc://" + (m_path / "q").string(); }

private:
    std::filesystem::path m_path;
};

// A quote server serving on a thread until the object goes.
class ServerThread {
public:
    ServerThread(const std::string& endpoint, const std::filesystem::path& data, bool simulate = true);
    ~ServerThread();
    void Stop();
    QuoteServer& Server() { return *m_server; }

private:
    std::unique_ptr<QuoteServer> m_server;
    std::thread m_thread;
};

// Collects what a subscription's callback receives.
class Inbox {
public:
    QuoteClient::Callback Callback();
    // The first quote received from now on or already waiting that matches.
    std::optional<Quote> WaitFor(const std::function<bool(const Quote&)>& match);
    std::vector<Quote> All();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Quote> m_quotes;
    std::size_t m_taken = 0;  // quotes WaitFor has looked at
};

// Sends feed frames to a server's feed socket.
class Feed {
public:
    explicit Feed(const std::string& endpoint);
    ~Feed();
    void Send(const std::string& frame);
    void SendFrames(const std::vector<std::string>& frames);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

std::filesystem::path SampleDataFolder();

}  // namespace quotes::testing
