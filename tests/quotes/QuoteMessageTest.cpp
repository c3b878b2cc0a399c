// The wire format's messages and the endpoints derived from a base.
#include <gtest/gtest.h>

#include "quotes/Endpoint.h"
#include "quotes/QuoteFields.h"
#include "quotes/QuoteMessage.h"
#include "quotes/SimulatedFeed.h"

namespace quotes {
namespace {

TEST(QuoteMessageTest, FeedMessagesAreCheckedPartByPart) {
    // A frame is symbol, field, value and an optional time. A trailing tab with nothing after it
    // counts as no time, so "-1.5e2" followed by a tab is good, while an empty value of a number
    // field is refused.
    const struct {
        std::string frame;
        bool good;
        const char* reason;  // a part of the reason when refused
    } cases[] = {
        {"2330.TW\t48\t612.5", true, ""},
        {"2330.TW\t48\t612.5\t1766000000000000", true, ""},
        {"2330.TW\t48\t-1.5e2\t", true, ""},
        {"2330.TW\t2\t台積電", true, ""},
        {"2330.TW\t47\t09:00:01", true, ""},
        {"2330.TW\t48", false, "found 2"},
        {"2330.TW\t48\t1\t2\t3", false, "found more"},
        {"\t48\t1", false, "symbol"},
        {std::string(40, 'A') + "\t48\t1", false, "symbol"},
        {"2330.TW\t0\t1", false, "field"},
        {"2330.TW\t4x\t1", false, "field"},
        {"2330.TW\t48\t1\t12:00", false, "time"},
        {"2330.TW\t48\tabc", false, "not a finite number"},
        {"2330.TW\t48\tnan", false, "not a finite number"},
        {"2330.TW\t48\t", false, "not a finite number"},
        {"2330.TW\t2\tbad\x01text", false, "clean UTF-8"},
        {"2330.TW\t2\t\xe5\x8f", false, "clean UTF-8"},
        {"23\xff.TW\t48\t1", false, "symbol"},
    };
    for (const auto& c : cases) {
        FeedUpdate update;
        std::string reason;
        bool good = SplitFeedMessage(c.frame, update, reason);
        if (good) {
            // The type from the table decides how the value is judged: 48 is a number and refuses
            // "nan", while 2 is text and refuses control characters and a cut-off UTF-8 sequence.
            const QuoteField* field = FindQuoteField(update.field);
            ASSERT_NE(field, nullptr) << c.frame;
            good = CheckFeedValue(update, field->isText, reason);
        }
        EXPECT_EQ(good, c.good) << c.frame << ": " << reason;
        if (!c.good) {
            EXPECT_NE(reason.find(c.reason), std::string::npos) << c.frame << ": " << reason;
        }
    }
}

TEST(QuoteMessageTest, QuoteMessagesRoundTrip) {
    const std::string topic = QuoteTopic("2330.TW", 48);
    // The closing tab belongs to the topic: as a prefix it matches field 48 but not a field such
    // as 480.
    EXPECT_EQ(topic, "2330.TW\t48\t");
    const std::string frame = FormatQuoteMessage(topic, QuoteKind::Number, "612.5", 1766000000000001, 7, true);
    EXPECT_EQ(frame, "2330.TW\t48\tnum\t612.5\t1766000000000001\t7\tsim");
    QuoteMessage message;
    ASSERT_TRUE(ParseQuoteMessage(frame, message));
    EXPECT_EQ(message.symbol, "2330.TW");
    EXPECT_EQ(message.field, 48);
    EXPECT_EQ(message.kind, QuoteKind::Number);
    EXPECT_EQ(message.number, 612.5);
    EXPECT_EQ(message.timeUs, 1766000000000001);
    EXPECT_EQ(message.seq, 7u);
    EXPECT_TRUE(message.simulated);
    // An answer of kind Unknown carries its reason in the place of the value, so that text must
    // not be parsed as a number.
    ASSERT_TRUE(ParseQuoteMessage(FormatQuoteMessage(topic, QuoteKind::Unknown, "unknown symbol", 0, 0, false), message));
    EXPECT_EQ(message.kind, QuoteKind::Unknown);
    EXPECT_EQ(message.value, "unknown symbol");
    EXPECT_FALSE(message.simulated);
    // A number message whose value is no number is refused, and so is one that ends after its
    // kind.
    EXPECT_FALSE(ParseQuoteMessage("2330.TW\t48\tnum\tx\t0\t0\tsim", message));
    EXPECT_FALSE(ParseQuoteMessage("2330.TW\t48\tnum", message));
}

TEST(QuoteMessageTest, HeartbeatsRoundTripAndAreNoQuotes) {
    const std::string frame = FormatHeartbeat(Heartbeat{4242, 1766000000000000, 250, true});
    EXPECT_TRUE(frame.starts_with(kHeartbeatTopic));
    Heartbeat beat;
    ASSERT_TRUE(ParseHeartbeat(frame, beat));
    EXPECT_EQ(beat.pid, 4242);
    EXPECT_EQ(beat.intervalMs, 250);
    EXPECT_TRUE(beat.simulating);
    QuoteMessage message;
    // Quote and heartbeat parsers must keep apart, so that a heartbeat is not delivered as a
    // quote.
    EXPECT_FALSE(ParseQuoteMessage(frame, message));
}

TEST(QuoteMessageTest, TheFieldTableGivesIdsAndTypes) {
    EXPECT_GT(QuoteFields().size(), 300u);
    ASSERT_NE(FindQuoteField(48), nullptr);
    EXPECT_EQ(FindQuoteField(48)->name, "Price");
    EXPECT_FALSE(FindQuoteField(48)->isText);
    EXPECT_TRUE(FindQuoteField(2)->isText);
    EXPECT_EQ(FindQuoteField(4), nullptr);
    // 6504 is an id of a history field, which the quote table does not hold. Lookups of absent ids
    // give a null pointer, so a caller has to test the result.
    EXPECT_EQ(FindQuoteField(6504), nullptr);
}

TEST(QuoteMessageTest, TheStandInFeedSendsOnlyTableFieldsOfTheirType) {
    SimulatedFeed feed(
        {{"2330.TW", "台積電"}, {"1101.TW", "台泥"}}, [](const std::string&) { return 612.0; }, 7);
    int sent = 0;
    const auto check = [&](const std::string& symbol, int id, const std::string& value, std::int64_t timeUs) {
        ++sent;
        const QuoteField* field = FindQuoteField(id);
        ASSERT_NE(field, nullptr) << "field " << id << " is not in the field table";
        FeedUpdate update{symbol, id, value, 0, timeUs};
        std::string reason;
        EXPECT_TRUE(CheckFeedValue(update, field->isText, reason)) << id << " " << value << ": " << reason;
    };
    feed.EmitAll(check, 1766000000000000);
    feed.Step(50, check, 1766000001000000);
    // Without this the test would also pass if the feed had emitted nothing.
    EXPECT_GT(sent, 0);
}

// An ipc base gets a suffix for each socket and a lock file beside them, whose path drops the
// scheme. A tcp base uses three ports in a row, 7000, 7001 and 7002, and has no lock path.
TEST(EndpointTest, SocketsAreDerivedFromTheBase) {
    std::string error;
    const auto ipc = ResolveEndpoint("ipc:///tmp/x/q", error);
    ASSERT_TRUE(ipc);
    EXPECT_EQ(ipc->feed, "ipc:///tmp/x/q.feed");
    EXPECT_EQ(ipc->quotes, "ipc:///tmp/x/q.pub");
    EXPECT_EQ(ipc->control, "ipc:///tmp/x/q.ctl");
    EXPECT_EQ(ipc->lockPath, "/tmp/x/q.lock");
    const auto tcp = ResolveEndpoint("tcp://127.0.0.1:7000", error);
    ASSERT_TRUE(tcp);
    EXPECT_EQ(tcp->feed, "tcp://127.0.0.1:7000");
    EXPECT_EQ(tcp->quotes, "tcp://127.0.0.1:7001");
    EXPECT_EQ(tcp->control, "tcp://127.0.0.1:7002");
    EXPECT_TRUE(tcp->lockPath.empty());
    // Port 65534 is refused although it is valid itself: the control socket would need 65534 + 2 =
    // 65536, past the highest port 65535.
    for (const char* bad : {"udp://x", "ipc://", "ipc:///tmp/", "tcp://:5", "tcp://h:65534", "tcp://h:x"})
        EXPECT_FALSE(ResolveEndpoint(bad, error)) << bad;
}

TEST(EndpointTest, DefaultFollowsTheEnvironment) {
    ::setenv("SHEETPORT_QUOTES", "ipc:///tmp/mine", 1);
    // SHEETPORT_QUOTES comes first and is taken as it stands. It has to be unset before the second
    // check, which expects the base under XDG_RUNTIME_DIR.
    EXPECT_EQ(DefaultEndpointBase(), "ipc:///tmp/mine");
    ::unsetenv("SHEETPORT_QUOTES");
    ::setenv("XDG_RUNTIME_DIR", "/run/user/77", 1);
    EXPECT_EQ(DefaultEndpointBase(), "ipc:///run/user/77/sheetport/quotes");
}

}  // namespace
}  // namespace quotes
