"""sheetport.quotes against a real 'sheetport serve' on a private endpoint."""

from __future__ import annotations

import os
import signal
import subprocess
import sys
import textwrap

import pytest

from sheetport import quotes
from quote_server_support import (ASK, BID, DATA, NAME, PRICE, TOTAL_VOLUME, Inbox, Server, feed_socket,
                                  private_endpoint, run, wait_for_exit, wait_until)


@pytest.fixture
def endpoint():
    with private_endpoint() as e:
        yield e


@pytest.fixture
def server(endpoint):
    with Server(endpoint) as s:
        yield s


@pytest.fixture
def client(server):
    with quotes.QuoteClient(server.endpoint, start_server=False) as c:
        assert c.wait_connected()
        yield c


def test_module_imports_without_the_c_library():
    code = ("import sheetport.quotes, sheetport.history; "
            "print(any('SheetPortAp' in line or 'sheetport' in line.rsplit('/', 1)[-1] "
            "for line in open('/proc/self/maps')))")
    done = subprocess.run([sys.executable, "-c", code], stdout=subprocess.PIPE, text=True, check=True)
    assert done.stdout.strip() == "False"


def test_endpoints_are_derived_from_the_base():
    assert quotes.resolve_endpoint("ipc:///tmp/x/q") == quotes.Endpoint(
        "ipc:///tmp/x/q", "ipc:///tmp/x/q.feed", "ipc:///tmp/x/q.pub", "ipc:///tmp/x/q.ctl")
    assert quotes.resolve_endpoint("tcp://127.0.0.1:7000").quotes == "tcp://127.0.0.1:7001"
    for bad in ["http://x", "ipc://", "tcp://host:", "tcp://host:65534"]:
        with pytest.raises(quotes.QuoteError):
            quotes.resolve_endpoint(bad)


def test_a_new_subscriber_gets_the_simulated_last_value_at_once(client):
    inboxes = {field: Inbox() for field in (PRICE, BID, ASK, NAME)}
    for field, inbox in inboxes.items():
        client.subscribe("2330.TW", field, inbox)
    values = {field: inbox.get() for field, inbox in inboxes.items()}
    for quote in values.values():
        assert quote is not None and quote.simulated and not quote.stale and quote.error is None
        assert quote.time is not None
    assert values[NAME].value == "台積電"
    assert values[BID].value < values[ASK].value
    assert client.last("2330.TW", PRICE).value == pytest.approx(values[PRICE].value, abs=50)


@pytest.mark.parametrize("symbol, field, reason", [
    ("NOSUCH.TW", PRICE, "unknown symbol"),
    ("2330.TW", 99999, "unknown field"),
    ("2330.TW", 6504, "unknown field"),  # a history field is no quote field
])
def test_unknown_symbols_and_fields_are_answered(client, symbol, field, reason):
    inbox = Inbox()
    client.subscribe(symbol, field, inbox)
    quote = inbox.get()
    assert quote is not None and quote.error == reason and quote.value is None


def test_values_of_a_feed_reach_every_client_and_stop_the_simulation(server, client):
    with quotes.QuoteClient(server.endpoint, start_server=False) as second:
        first_inbox, second_inbox = Inbox(), Inbox()
        client.subscribe("2317.TW", PRICE, first_inbox)
        second.subscribe("2317.TW", PRICE, second_inbox)
        assert first_inbox.get() and second_inbox.get()
        push = feed_socket(server.endpoint)
        push.send_string("2317.TW\t48\t123.45\t1766000000000000")
        for inbox in (first_inbox, second_inbox):
            quote = inbox.get(lambda q: q.value == 123.45)
            assert quote is not None and not quote.simulated
            assert quote.time.timestamp() == 1766000000
        push.close()
    status = client.status()
    assert status["simulated"] is False and status["simulated_stopped_by_feed"] is True


def test_a_feed_may_publish_a_symbol_the_data_folder_lacks(server, client):
    inbox = Inbox()
    client.subscribe("NEW.XX", TOTAL_VOLUME, inbox)
    assert inbox.get().error == "unknown symbol"
    push = feed_socket(server.endpoint)
    push.send_string("NEW.XX\t52\t1000")
    assert inbox.get(lambda q: q.value == 1000.0) is not None
    push.close()


BAD_FEED_MESSAGES = [
    b"garbage",
    b"2330.TW\t48",                       # no value
    b"2330.TW\t48\t1\t2\t3",              # too many parts
    b"\t48\t1",                           # no symbol
    b"2330.TW\tprice\t1",                 # field not a number
    b"2330.TW\t99999\t1",                 # field not in the table
    b"2330.TW\t48\tabc",                  # numeric field, text value
    b"2330.TW\t48\tnan",                  # not finite
    b"2330.TW\t48\t1\tyesterday",         # bad time
    b"2330.TW\t2\t\xff\xfe",              # not UTF-8
]


def test_malformed_feed_messages_are_dropped_and_counted(server, client):
    inbox = Inbox()
    client.subscribe("2330.TW", PRICE, inbox)
    assert inbox.get() is not None
    push = feed_socket(server.endpoint)
    for frame in BAD_FEED_MESSAGES:
        push.send(frame)
    push.send_multipart([b"2330.TW\t48\t1", b"extra frame"])
    # Messages of one feed arrive in order: once this one is seen, all were handled.
    push.send(b"2330.TW\t48\t777")
    assert inbox.get(lambda q: q.value == 777.0) is not None
    assert all(q.value != 1.0 for q in inbox.seen)
    status = client.status()
    assert status["feed_malformed"] == len(BAD_FEED_MESSAGES) + 1
    assert status["feed_accepted"] == 1
    push.close()


def test_a_second_server_on_the_endpoint_is_refused(server):
    done = run("serve", "--endpoint", server.endpoint, "--data", str(DATA))
    assert done.returncode == 1
    assert "another quote server is already serving " + server.endpoint in done.stderr
    assert quotes.ping(server.endpoint) == server.pid


def test_a_killed_server_leaves_nothing_that_stops_the_next(endpoint):
    first = Server(endpoint)
    first.kill()
    with Server(endpoint) as second:
        assert quotes.ping(endpoint) == second.pid


@pytest.mark.parametrize("how", ["request", "SIGTERM", "SIGINT"])
def test_a_stopped_server_removes_its_socket_files(endpoint, how):
    server = Server(endpoint)
    if how == "request":
        assert quotes.stop_server(endpoint)
    else:
        os.kill(server.pid, getattr(signal, how))
    assert wait_for_exit(server.pid)
    folder = endpoint[len("ipc://"):].rsplit("/", 1)[0]
    assert os.listdir(folder) == []


def test_a_client_reconnects_and_resubscribes_after_its_server_died(endpoint):
    server = Server(endpoint)
    with quotes.QuoteClient(endpoint, start_server=False) as client:
        inbox = Inbox()
        client.subscribe("2330.TW", PRICE, inbox)
        first = inbox.get()
        assert first is not None and not first.stale
        server.kill()
        stale = inbox.get(lambda q: q.stale)
        assert stale is not None and stale.value == first.value
        assert client.last("2330.TW", PRICE).stale and not client.connected
        with Server(endpoint) as again:
            fresh = inbox.get(lambda q: not q.stale)
            assert fresh is not None and fresh.simulated
            assert client.wait_connected()
            assert again.pid != server.pid
            assert client.status()["subscribed_pairs"] == 1


def test_the_server_starts_on_demand_and_stops_when_asked(endpoint):
    with quotes.QuoteClient(endpoint, data=str(DATA)) as client:
        assert client.server_pid is not None
        assert quotes.ping(endpoint) == client.server_pid
        inbox = Inbox()
        client.subscribe("2330.TW", PRICE, inbox)
        assert inbox.get() is not None
        with quotes.QuoteClient(endpoint, data=str(DATA)) as second:
            assert second.server_pid is None  # the first one's server answered
        assert client.stop_server()
        assert wait_for_exit(client.server_pid)


def test_an_on_demand_server_stops_when_its_last_client_left(endpoint, tmp_path):
    log = tmp_path / "server.log"
    with quotes.QuoteClient(endpoint, data=str(DATA), idle_exit=1, log=str(log)) as client:
        pid = client.server_pid
        assert client.wait_connected()
    assert wait_for_exit(pid)
    lines = log.read_text(encoding="utf-8").splitlines()
    assert "serving " + endpoint in lines[0] and "simulated feed on" in lines[0]
    assert any("a client connected (1 now)" in line for line in lines)
    assert lines[-2].endswith("no clients for 1 s; stopping") and lines[-1].endswith("stopped")


def test_status_shows_clients_and_subscriptions(server, client):
    client.subscribe("2330.TW", PRICE, Inbox())
    inbox = Inbox()
    client.subscribe("2317.TW", BID, inbox)
    assert inbox.get() is not None  # both subscriptions have reached the server
    status = client.status()
    assert status["pid"] == server.pid and status["clients"] == 1
    assert status["subscribed_pairs"] == 2
    assert {(s["symbol"], s["field"]) for s in status["subscriptions"]} == {("2330.TW", "48"), ("2317.TW", "49")}
    done = run("serve", "status", "--endpoint", server.endpoint)
    assert done.returncode == 0 and '"subscribed_pairs": 2' in done.stdout


def test_the_server_survives_a_client_that_vanishes(server, client):
    vanishing = textwrap.dedent("""
        import os, sys
        from sheetport import quotes
        c = quotes.QuoteClient(sys.argv[1], start_server=False)
        got = []
        c.subscribe("2330.TW", 48, got.append)
        c.wait_connected()
        os._exit(0)
    """)
    subprocess.run([sys.executable, "-c", vanishing, server.endpoint], check=True, timeout=30)
    assert wait_until(lambda: client.status()["clients"] == 1)
    inbox = Inbox()
    client.subscribe("2454.TW", PRICE, inbox)
    assert inbox.get() is not None


def test_unsubscribed_pairs_are_no_longer_delivered(server, client):
    client.subscribe("2330.TW", PRICE, Inbox())
    inbox = Inbox()
    client.subscribe("2330.TW", PRICE, inbox)  # replaces the first callback and gets the value again
    assert inbox.get() is not None
    client.unsubscribe("2330.TW", PRICE)
    assert client.last("2330.TW", PRICE) is None
    marker = Inbox()
    client.subscribe("2317.TW", PRICE, marker)
    push = feed_socket(server.endpoint)
    push.send_string("2330.TW\t48\t555")
    push.send_string("2317.TW\t48\t556")
    assert marker.get(lambda q: q.value == 556.0) is not None
    assert inbox.pending() == 0 and all(q.value != 555.0 for q in inbox.seen)
    assert client.status()["subscribed_pairs"] == 1  # the server forgot the pair
    push.close()


def test_the_example_feed_replays_its_csv_of_ticks(server, client):
    import pathlib
    source = pathlib.Path(os.environ.get("SHEETPORT_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))
    inbox = Inbox()
    client.subscribe("2330.TW", PRICE, inbox)
    totals = Inbox()
    client.subscribe("2330.TW", TOTAL_VOLUME, totals)
    done = subprocess.run([sys.executable, str(source / "examples" / "replay-ticks.py"),
                           str(source / "examples" / "ticks.csv"), "--endpoint", server.endpoint, "--speed", "0"],
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=60)
    assert done.returncode == 0, done.stderr
    assert "sent 30 values" in done.stdout
    # The file's last 2330.TW trade: 1065 with 48 lots traded in all.
    assert inbox.get(lambda q: q.value == 1065.0 and not q.simulated) is not None
    assert totals.get(lambda q: q.value == 48.0) is not None
