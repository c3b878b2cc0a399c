"""Real-time quotes from the local quote server (``sheetport serve``).

The server stands in for the terminal's real-time server: feeds publish
values, a client subscribes to (symbol, field id) pairs and is called back on
every change, the last value at once.  The wire format and the default
endpoint are described in docs/quote-server.md; this module needs only
pyzmq (Debian's python3-zmq), not the C library.

    from sheetport.quotes import QuoteClient
    with QuoteClient() as client:
        client.subscribe("2330.TW", 48, print)   # 48: the price field
"""

from __future__ import annotations

import dataclasses
import datetime
import json
import os
import pathlib
import shutil
import subprocess
import threading
import time
from typing import Callable, Dict, Optional, Tuple, Union

import zmq

__all__ = [
    "Quote", "QuoteClient", "QuoteError", "default_endpoint", "resolve_endpoint",
    "ping", "server_status", "stop_server", "find_program",
]

HEARTBEAT_TOPIC = b"\thb"
# Heartbeats a client may miss before it calls the server gone.
MISSED_HEARTBEATS = 4


class QuoteError(Exception):
    """A bad endpoint, a server that did not start or did not answer."""


@dataclasses.dataclass(frozen=True)
class Quote:
    """One value of a (symbol, field) pair as the client last received it.

    ``value`` is a float for numeric fields, a str for the text fields (code,
    name, date, time), None when the server has no value yet or answered
    unknown (then ``error`` says "unknown symbol" or "unknown field").
    ``time`` is the value's time (UTC), None without a value. ``simulated``
    marks values of the stand-in feed; ``stale`` is True while the server is
    gone (the last value is kept until a server answers again).
    """

    symbol: str
    field_id: int
    value: Union[float, str, None]
    time: Optional[datetime.datetime]
    simulated: bool
    stale: bool
    error: Optional[str]


@dataclasses.dataclass(frozen=True)
class Endpoint:
    base: str
    feed: str
    quotes: str
    control: str


def default_endpoint() -> str:
    """$SHEETPORT_QUOTES, else ipc://$XDG_RUNTIME_DIR/sheetport/quotes,
    else ipc:///tmp/sheetport-UID/quotes (as the server computes it)."""
    given = os.environ.get("SHEETPORT_QUOTES")
    if given:
        return given
    runtime = os.environ.get("XDG_RUNTIME_DIR")
    if runtime:
        return "ipc://" + runtime + "/sheetport/quotes"
    return "ipc:///tmp/sheetport-%d/quotes" % os.getuid()


def resolve_endpoint(base: Optional[str] = None) -> Endpoint:
    """The server's three sockets for a base endpoint (see docs/quote-server.md)."""
    base = base or default_endpoint()
    if base.startswith("ipc://") and len(base) > len("ipc://") and not base.endswith("/"):
        return Endpoint(base, base + ".feed", base + ".pub", base + ".ctl")
    if base.startswith("tcp://"):
        host, _, port_text = base[len("tcp://"):].rpartition(":")
        if host and port_text.isdigit() and 0 < int(port_text) <= 65533:
            port = int(port_text)
            prefix = "tcp://%s:" % host
            return Endpoint(base, prefix + str(port), prefix + str(port + 1), prefix + str(port + 2))
    raise QuoteError("the endpoint %s is neither ipc://PATH nor tcp://HOST:PORT" % base)


def _request(endpoint: Optional[str], request: str, timeout: float) -> Optional[str]:
    sockets = resolve_endpoint(endpoint)
    if sockets.control.startswith("ipc://") and not os.path.exists(sockets.control[len("ipc://"):]):
        return None  # no socket file: no server, without waiting for one
    context = zmq.Context.instance()
    socket = context.socket(zmq.REQ)
    try:
        socket.setsockopt(zmq.LINGER, 0)
        socket.connect(sockets.control)
        socket.send_string(request)
        if not socket.poll(int(timeout * 1000)):
            return None
        return socket.recv_string()
    finally:
        socket.close(0)


def ping(endpoint: Optional[str] = None, timeout: float = 0.5) -> Optional[int]:
    """The pid of the server answering on endpoint, or None."""
    reply = _request(endpoint, "ping", timeout)
    if reply is None or not reply.startswith("pong\t"):
        return None
    return int(reply.split("\t")[1])


def server_status(endpoint: Optional[str] = None, timeout: float = 2.0) -> dict:
    """The server's status: clients, subscriptions, feed counters, ..."""
    reply = _request(endpoint, "status", timeout)
    if reply is None:
        raise QuoteError("no quote server answers on %s" % (endpoint or default_endpoint()))
    return json.loads(reply)


def stop_server(endpoint: Optional[str] = None, timeout: float = 2.0) -> bool:
    """Asks the server to stop; False when none answered."""
    return _request(endpoint, "stop", timeout) is not None


def find_program() -> str:
    """The sheetport program that serves quotes: $SHEETPORT_PROGRAM, the
    build's bin/sheetport beside this package, or sheetport on the PATH."""
    candidates = [os.environ.get("SHEETPORT_PROGRAM")]
    build = os.environ.get("SHEETPORT_BUILD_DIR")
    if build:
        candidates.append(os.path.join(build, "bin", "sheetport"))
    candidates.append(str(pathlib.Path(__file__).resolve().parent.parent.parent / "bin" / "sheetport"))
    candidates.append(shutil.which("sheetport"))
    for candidate in candidates:
        if candidate and os.access(candidate, os.X_OK) and os.path.isfile(candidate):
            return candidate
    raise QuoteError("the sheetport program was not found (set SHEETPORT_PROGRAM)")


def _topic(symbol: str, field_id: int) -> bytes:
    return ("%s\t%d\t" % (symbol, field_id)).encode("utf-8")


def _parse(frame: bytes) -> Optional[Tuple[str, int, str, str, int, bool]]:
    parts = frame.decode("utf-8", "replace").split("\t")
    if len(parts) != 7:
        return None
    symbol, field, kind, value, time_us, _seq, origin = parts
    try:
        return symbol, int(field), kind, value, int(time_us), origin == "sim"
    except ValueError:
        return None


class _Pair:
    __slots__ = ("callback", "last", "last_frame", "subscriptions")

    def __init__(self, callback):
        self.callback = callback
        self.subscriptions = 0  # sent to the socket, which counts them: as many unsubscriptions undo them
        self.last: Optional[Quote] = None
        self.last_frame: Optional[bytes] = None


class QuoteClient:
    """A connection to the quote server with a thread of its own.

    endpoint: the server's base endpoint (default_endpoint() when None).
    start_server: start ``sheetport serve`` (detached, stopping itself after
    ``idle_exit`` seconds without clients) when no server answers.
    data: the data folder a started server reads its symbols from.
    log: a file a started server writes its log lines to.
    """

    def __init__(self, endpoint: Optional[str] = None, start_server: bool = True, data: Optional[str] = None,
                 program: Optional[str] = None, idle_exit: int = 30, log: Optional[str] = None):
        self._endpoint = resolve_endpoint(endpoint)
        self.server_pid: Optional[int] = None  # the server this client started, if any
        if start_server and ping(self._endpoint.base, 0.3) is None:
            self.server_pid = self._start_server(data, program, idle_exit, log)
        self._lock = threading.Lock()  # guards _pairs and _connected
        self._pairs: Dict[bytes, _Pair] = {}
        self._connected = False
        self._connected_event = threading.Event()
        self._context = zmq.Context()
        self._commands = self._context.socket(zmq.PAIR)
        self._commands_lock = threading.Lock()
        address = "inproc://quote-client-%d" % id(self)
        self._commands.bind(address)
        worker_side = self._context.socket(zmq.PAIR)
        worker_side.connect(address)
        self._closed = False
        self._thread = threading.Thread(target=self._run, args=(worker_side,), name="sheetport-quotes", daemon=True)
        self._thread.start()

    # -- the public face ------------------------------------------------

    @property
    def endpoint(self) -> str:
        return self._endpoint.base

    @property
    def connected(self) -> bool:
        """True while heartbeats of a server arrive."""
        return self._connected

    def wait_connected(self, timeout: float = 5.0) -> bool:
        """Waits until a server's heartbeat arrived; False after timeout."""
        return self._connected_event.wait(timeout)

    def subscribe(self, symbol: str, field_id: int, callback: Callable[[Quote], None]) -> None:
        """callback(quote) on every change of the pair, from the client's
        thread; the server sends the last value (or an unknown answer) at once.
        A second subscription of a pair replaces its callback."""
        topic = _topic(symbol, int(field_id))
        with self._lock:
            pair = self._pairs.get(topic)
            if pair is None:
                pair = self._pairs[topic] = _Pair(callback)
            else:
                pair.callback = callback
                pair.last_frame = None  # the server's answer is delivered again
            pair.subscriptions += 1
        self._send(b"s" + topic)

    def unsubscribe(self, symbol: str, field_id: int) -> None:
        topic = _topic(symbol, int(field_id))
        with self._lock:
            pair = self._pairs.pop(topic, None)
            if pair is None:
                return
        for _ in range(pair.subscriptions):
            self._send(b"u" + topic)

    def last(self, symbol: str, field_id: int) -> Optional[Quote]:
        """The pair's last value (stale while the server is gone), or None."""
        with self._lock:
            pair = self._pairs.get(_topic(symbol, int(field_id)))
            return pair.last if pair else None

    def status(self, timeout: float = 2.0) -> dict:
        """The server's status dict (clients, subscriptions, feed counters)."""
        return server_status(self._endpoint.base, timeout)

    def stop_server(self, timeout: float = 2.0) -> bool:
        """Asks the server to stop (any client may); False when none answered."""
        return stop_server(self._endpoint.base, timeout)

    def close(self) -> None:
        if self._closed:
            return
        self._closed = True
        self._send(b"q")
        self._thread.join()
        self._commands.close(0)
        self._context.term()

    def __enter__(self) -> "QuoteClient":
        return self

    def __exit__(self, *exc) -> None:
        self.close()

    # -- the client's thread --------------------------------------------

    def _send(self, command: bytes) -> None:
        with self._commands_lock:
            if not self._commands.closed:
                self._commands.send(command)

    def _start_server(self, data, program, idle_exit, log) -> Optional[int]:
        arguments = [program or find_program(), "serve", "--detach", "--endpoint", self._endpoint.base,
                     "--idle-exit", str(int(idle_exit))]
        if data is not None:
            arguments += ["--data", str(data)]
        if log is not None:
            arguments += ["--log", str(log)]
        done = subprocess.run(arguments, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if done.returncode == 0:
            return int(done.stdout.strip())
        # Another client may have started one at the same moment.
        if ping(self._endpoint.base, 1.0) is not None:
            return None
        raise QuoteError("the quote server did not start: " + (done.stderr.strip() or "exit %d" % done.returncode))

    def _run(self, commands) -> None:
        quotes = self._context.socket(zmq.SUB)
        quotes.setsockopt(zmq.LINGER, 0)
        quotes.setsockopt(zmq.RCVHWM, 1000000)
        # Subscriptions travel as messages too: a sheet subscribing thousands
        # of pairs at once must not find them dropped at the queue's limit.
        quotes.setsockopt(zmq.SNDHWM, 0)
        quotes.setsockopt(zmq.RECONNECT_IVL, 100)
        quotes.setsockopt(zmq.RECONNECT_IVL_MAX, 500)
        quotes.setsockopt(zmq.SUBSCRIBE, HEARTBEAT_TOPIC)
        quotes.connect(self._endpoint.quotes)
        poller = zmq.Poller()
        poller.register(quotes, zmq.POLLIN)
        poller.register(commands, zmq.POLLIN)
        last_beat = time.monotonic()
        stale_after = 0.25 * MISSED_HEARTBEATS
        try:
            while True:
                ready = dict(poller.poll(50))
                if commands in ready:
                    while True:
                        try:
                            command = commands.recv(zmq.NOBLOCK)
                        except zmq.Again:
                            break
                        if command == b"q":
                            return
                        option = zmq.SUBSCRIBE if command[:1] == b"s" else zmq.UNSUBSCRIBE
                        quotes.setsockopt(option, command[1:])
                if quotes in ready:
                    for _ in range(10000):
                        try:
                            frame = quotes.recv(zmq.NOBLOCK)
                        except zmq.Again:
                            break
                        # Any message shows the server alive; heartbeats also give its interval.
                        last_beat = time.monotonic()
                        if not self._connected:
                            self._connected = True
                            self._connected_event.set()
                        if frame.startswith(HEARTBEAT_TOPIC):
                            parts = frame.split(b"\t")
                            if len(parts) == 6 and parts[4].isdigit():
                                stale_after = max(10, int(parts[4])) / 1000.0 * MISSED_HEARTBEATS
                        else:
                            self._on_quote(frame)
                if self._connected and time.monotonic() - last_beat > stale_after:
                    self._connected = False
                    self._connected_event.clear()
                    self._mark_stale()
        finally:
            quotes.close(0)
            commands.close(0)

    def _on_quote(self, frame: bytes) -> None:
        parsed = _parse(frame)
        if parsed is None:
            return
        symbol, field_id, kind, value_text, time_us, simulated = parsed
        topic = _topic(symbol, field_id)
        with self._lock:
            pair = self._pairs.get(topic)
            if pair is None:
                return
            fresh = pair.last is not None and not pair.last.stale
            if frame == pair.last_frame and fresh:
                return  # the snapshot a later subscriber of this pair asked for
            if kind == "none" and pair.last is not None and pair.last.error is None:
                return  # a new server without a value: keep the old one (stale) until one comes
            pair.last_frame = frame
            value: Union[float, str, None] = None
            error = None
            if kind == "num":
                value = float(value_text)
            elif kind == "text":
                value = value_text
            elif kind == "unknown":
                error = value_text
            when = (datetime.datetime.fromtimestamp(time_us / 1e6, tz=datetime.timezone.utc)
                    if kind in ("num", "text") else None)
            quote = Quote(symbol, field_id, value, when, simulated, False, error)
            pair.last = quote
            callback = pair.callback
        self._call(callback, quote)

    def _mark_stale(self) -> None:
        calls = []
        with self._lock:
            for pair in self._pairs.values():
                if pair.last is None or pair.last.stale or pair.last.error is not None:
                    continue
                pair.last = dataclasses.replace(pair.last, stale=True)
                calls.append((pair.callback, pair.last))
        for callback, quote in calls:
            self._call(callback, quote)

    @staticmethod
    def _call(callback, quote: Quote) -> None:
        try:
            callback(quote)
        except Exception:  # a failing callback must not end the client's thread
            import traceback
            traceback.print_exc()
