// The quote server and the C++ client together, the server on a thread of
// the test and each test on an endpoint of its own.
#include <gtest/gtest.h>

#include <filesystem>

#include "QuoteTestSupport.h"
#include "quotes/QuoteFields.h"

namespace quotes::testing {
namespace {

// Runs a quote server on its own thread and uses it through clients, feeds and control requests.
// Values go from a Feed or from the server's simulation through the server to a QuoteClient, whose
// callbacks fill an Inbox. Answers arrive asynchronously, so tests wait in WaitFor for a quote
// that meets a condition and do not look at once. Tests that must decide the values themselves
// pass false to ServerThread, which leaves the simulation off.
constexpr int kPrice = field::Price;

// Accepts the first quote of whatever kind, including the None and Unknown answers, so a test that
// waits with it has to check the kind itself.
bool Any(const Quote&) { return true; }

class QuoteServerTest : public ::testing::Test {
protected:
    TempFolder m_folder;
    // Needs m_folder declared above it. The endpoint lies in the test's own temporary folder,
    // which keeps the tests off each other's sockets and lock files.
    std::string m_endpoint = m_folder.Endpoint();
};

// Subscribing is enough to get a value: no feed is connected here, and the simulation supplies
// price, bid, ask and name.
TEST_F(QuoteServerTest, NewSubscriberGetsTheSimulatedLastValueAtOnce) {
    ServerThread server(m_endpoint, SampleDataFolder());
    QuoteClient client(ClientOptions{m_endpoint});
    Inbox price, bid, ask, name;
    client.Subscribe("2330.TW", kPrice, price.Callback());
    client.Subscribe("2330.TW", field::Bid, bid.Callback());
    client.Subscribe("2330.TW", field::Ask, ask.Callback());
    client.Subscribe("2330.TW", field::Name, name.Callback());
    const auto p = price.WaitFor(Any), b = bid.WaitFor(Any), a = ask.WaitFor(Any), n = name.WaitFor(Any);
    // WaitFor gives an empty result when nothing suitable came, so all four are checked before
    // they are dereferenced.
    ASSERT_TRUE(p && b && a && n);
    EXPECT_EQ(p->kind, QuoteKind::Number);
    EXPECT_TRUE(p->simulated);
    EXPECT_FALSE(p->stale);
    EXPECT_LT(b->number, a->number);
    EXPECT_EQ(n->kind, QuoteKind::Text);
    EXPECT_EQ(n->value, "台積電");
    ASSERT_TRUE(client.Last("2330.TW", kPrice));
}

// A wrong symbol or field is answered with a quote of kind Unknown and a reason in its error, so a
// subscriber can tell a mistake from a quiet market. 6504 is a history field id and is unknown to
// the quote server.
TEST_F(QuoteServerTest, UnknownSymbolsAndFieldsAreAnswered) {
    ServerThread server(m_endpoint, SampleDataFolder(), false);
    QuoteClient client(ClientOptions{m_endpoint});
    const struct {
        const char* symbol;
        int field;
        const char* error;
    } cases[] = {
        {"NOSUCH.TW", kPrice, "unknown symbol"},
        {"2330.TW", 99999, "unknown field"},
        {"2330.TW", 6504, "unknown field"},
    };
    for (const auto& c : cases) {
        Inbox inbox;
        client.Subscribe(c.symbol, c.field, inbox.Callback());
        const auto quote = inbox.WaitFor(Any);
        ASSERT_TRUE(quote) << c.symbol << " " << c.field;
        EXPECT_EQ(quote->kind, QuoteKind::Unknown);
        EXPECT_EQ(quote->error, c.error);
        // Ends the subscription while this pass's inbox still exists, as the callback given to the
        // client belongs to it.
        client.Unsubscribe(c.symbol, c.field);
    }
}

// The pair is valid, but with neither simulation nor feed it has no value yet. The answer is None,
// which differs from the Unknown of a wrong pair.
TEST_F(QuoteServerTest, KnownPairWithoutValueIsAnsweredNone) {
    ServerThread server(m_endpoint, SampleDataFolder(), false);
    QuoteClient client(ClientOptions{m_endpoint});
    Inbox inbox;
    client.Subscribe("2330.TW", kPrice, inbox.Callback());
    const auto quote = inbox.WaitFor(Any);
    ASSERT_TRUE(quote);
    EXPECT_EQ(quote->kind, QuoteKind::None);
}

TEST_F(QuoteServerTest, MalformedFeedMessagesAreDroppedAndCounted) {
    ServerThread server(m_endpoint, SampleDataFolder(), false);
    QuoteClient client(ClientOptions{m_endpoint});
    Inbox inbox;
    client.Subscribe("2330.TW", kPrice, inbox.Callback());
    // Waiting for the first answer makes sure the subscription is in place before the feed sends,
    // so a bad frame that slipped through would reach the inbox.
    ASSERT_TRUE(inbox.WaitFor(Any));
    Feed feed(m_endpoint);
    const std::vector<std::string> bad = {
        "garbage",          "2330.TW\t48",       "2330.TW\t48\t1\t2\t3",
        "\t48\t1",          "2330.TW\tprice\t1", "2330.TW\t99999\t1",
        "2330.TW\t48\tabc", "2330.TW\t48\tinf",  "2330.TW\t48\t1\t-5",
        "2330.TW\t2\t\xff", "2330 TW\t48\t1",
    };
    for (const std::string& frame : bad) feed.Send(frame);
    // A message of two frames is malformed even though its first frame would be good alone. It
    // counts once, which is the + 1 in the expected count below.
    feed.SendFrames({"2330.TW\t48\t1", "second frame"});
    // One feed's messages arrive in order: once this value is seen, all were handled.
    feed.Send("2330.TW\t48\t777");
    ASSERT_TRUE(inbox.WaitFor([](const Quote& q) { return q.number == 777; }));
    // The bad numeric frames carry the value 1 so that one passed on by mistake can be recognised
    // here.
    for (const Quote& quote : inbox.All()) EXPECT_NE(quote.number, 1) << quote.value;
    const ServerCounters counters = server.Server().Counters();
    // The 11 strings of the list and the two-frame message make 12; the 777 is the single accepted
    // one.
    EXPECT_EQ(counters.malformed, bad.size() + 1);
    EXPECT_EQ(counters.accepted, 1u);
}

TEST_F(QuoteServerTest, FeedValuesSwitchTheSimulationOff) {
    ServerThread server(m_endpoint, SampleDataFolder());
    QuoteClient client(ClientOptions{m_endpoint});
    Inbox inbox;
    client.Subscribe("2317.TW", kPrice, inbox.Callback());
    // Seeing a simulated quote first proves the simulation was running before the feed's value
    // arrives.
    ASSERT_TRUE(inbox.WaitFor([](const Quote& q) { return q.simulated; }));
    Feed feed(m_endpoint);
    feed.Send("2317.TW\t48\t123.5\t1766000000000000");
    const auto quote = inbox.WaitFor([](const Quote& q) { return q.number == 123.5; });
    ASSERT_TRUE(quote);
    EXPECT_FALSE(quote->simulated);
    // The time sent by the feed is passed on unchanged.
    EXPECT_EQ(quote->timeUs, 1766000000000000);
    const auto status = RequestServer(m_endpoint, "status", 2000);
    ASSERT_TRUE(status);
    // The text searched for spans two neighbouring fields of the status, so their order in the
    // answer matters. Together they tell a simulation stopped by a feed from one that was not
    // started.
    EXPECT_NE(status->find("\"simulated\":false,\"simulated_stopped_by_feed\":true"), std::string::npos) << *status;
}

// The refusal must come from Start, with the endpoint named in the error. The last check shows
// that the failed attempt left the first server answering.
TEST_F(QuoteServerTest, SecondServerOnTheEndpointIsRefused) {
    ServerThread first(m_endpoint, SampleDataFolder(), false);
    ServerOptions options;
    options.endpoint = m_endpoint;
    QuoteServer second(options);
    std::string error;
    EXPECT_FALSE(second.Start(error));
    EXPECT_NE(error.find("another quote server is already serving " + m_endpoint), std::string::npos) << error;
    EXPECT_TRUE(RequestServer(m_endpoint, "ping", 2000));
}

TEST_F(QuoteServerTest, StoppedServerLeavesAnEmptyFolderAndTheNextStarts) {
    {
        ServerThread server(m_endpoint, SampleDataFolder(), false);
        ASSERT_TRUE(RequestServer(m_endpoint, "ping", 2000));
    }
    // The inner block has destroyed the server, which must have removed its socket and lock files.
    // Leftovers would show here, and the second start then proves that the endpoint is free again.
    EXPECT_TRUE(std::filesystem::is_empty(m_folder.Path()));
    ServerThread again(m_endpoint, SampleDataFolder(), false);
    EXPECT_TRUE(RequestServer(m_endpoint, "ping", 2000));
}

TEST_F(QuoteServerTest, ClientKeepsStaleValuesAndResubscribesWhenAServerReturns) {
    auto server = std::make_unique<ServerThread>(m_endpoint, SampleDataFolder());
    QuoteClient client(ClientOptions{m_endpoint});
    Inbox inbox;
    client.Subscribe("2330.TW", kPrice, inbox.Callback());
    const auto first = inbox.WaitFor(Any);
    ASSERT_TRUE(first);
    // Destroys the server while the client stays subscribed. The client must then report the last
    // value again, marked stale, and not drop it.
    server.reset();
    const auto stale = inbox.WaitFor([](const Quote& q) { return q.stale; });
    ASSERT_TRUE(stale);
    EXPECT_EQ(stale->value, first->value);
    EXPECT_FALSE(client.Connected());
    EXPECT_TRUE(client.Last("2330.TW", kPrice)->stale);
    // The test does not subscribe a second time: the fresh quote can come only if the client finds
    // the new server on the same endpoint and renews its subscription.
    ServerThread again(m_endpoint, SampleDataFolder());
    const auto fresh = inbox.WaitFor([](const Quote& q) { return !q.stale; });
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->simulated);
    EXPECT_TRUE(client.Connected());
}

TEST_F(QuoteServerTest, StatusListsSubscriptionsAndStopRequestEndsTheServer) {
    ServerThread server(m_endpoint, SampleDataFolder(), false);
    QuoteClient client(ClientOptions{m_endpoint});
    Inbox inbox;
    client.Subscribe("2330.TW", kPrice, inbox.Callback());
    // The answer proves that the subscription has reached the server, so the status requested next
    // must count it.
    ASSERT_TRUE(inbox.WaitFor(Any));
    const auto status = RequestServer(m_endpoint, "status", 2000);
    ASSERT_TRUE(status);
    EXPECT_NE(status->find("\"subscribed_pairs\":1"), std::string::npos) << *status;
    // The field number is written as a JSON string, "48", not as a number.
    EXPECT_NE(status->find("{\"symbol\":\"2330.TW\",\"field\":\"48\"}"), std::string::npos) << *status;
    EXPECT_EQ(RequestServer(m_endpoint, "stop", 2000), "stopping");
    server.Stop();  // returns once Run has ended by the request
}

TEST_F(QuoteServerTest, BadEndpointsAreRefused) {
    // In turn: an unknown scheme, an empty path, no port, and port 0. The last path, 5 + 120 = 125
    // characters, is longer than the 108 bytes Linux allows for a Unix socket address.
    const std::vector<std::string> endpoints = {"http://x", "ipc://", "tcp://host", "tcp://host:0",
                                                "ipc:///tmp/" + std::string(120, 'x')};
    for (const std::string& endpoint : endpoints) {
        // Uses QuoteServer directly, without a thread, because Start must fail before there is
        // anything to run.
        QuoteServer server(ServerOptions{endpoint});
        std::string error;
        EXPECT_FALSE(server.Start(error)) << endpoint;
        EXPECT_NE(error.find("endpoint"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace quotes::testing
