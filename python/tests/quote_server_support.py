"""Helpers of the quote and history tests: the build's program and data, servers
on private endpoints that are always stopped, and waits on conditions."""

from __future__ import annotations

import contextlib
import os
import pathlib
import queue
import select
import shutil
import signal
import subprocess
import tempfile
import time
from typing import Callable, Iterator, List, Optional

from sheetport import quotes

BUILD = pathlib.Path(os.environ.get("SHEETPORT_BUILD_DIR", pathlib.Path(__file__).resolve().parents[2] / "build"))
PROGRAM = str(BUILD / "bin" / "sheetport")
DATA = BUILD / "lib" / "USER" / "Data"
WAIT = 10.0  # seconds any single condition may take before a test fails

PRICE, BID, ASK, TOTAL_VOLUME, NAME = 48, 49, 50, 52, 2


def run(*arguments: str, check: bool = False) -> subprocess.CompletedProcess:
    return subprocess.run([PROGRAM, *arguments], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                          check=check, timeout=60)


def wait_for_exit(pid: int, timeout: float = WAIT) -> bool:
    """Waits until the process is gone (it need not be our child)."""
    try:
        fd = os.pidfd_open(pid)
    except ProcessLookupError:
        return True
    try:
        readable, _, _ = select.select([fd], [], [], timeout)
        return bool(readable)
    finally:
        os.close(fd)


def wait_until(condition: Callable[[], bool], timeout: float = WAIT, step: float = 0.02) -> bool:
    """For conditions nothing signals (a server's counters): asks again until true."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            return False
        select.select([], [], [], step)
    return True


@contextlib.contextmanager
def private_endpoint() -> Iterator[str]:
    """ipc://DIR/q in a fresh short folder; whatever serves it is stopped after."""
    folder = tempfile.mkdtemp(prefix="spq", dir="/tmp")
    endpoint = "ipc://%s/q" % folder
    try:
        yield endpoint
    finally:
        pid = quotes.ping(endpoint, 0.3)
        if pid is not None:
            quotes.stop_server(endpoint)
            if not wait_for_exit(pid, 5):
                os.kill(pid, signal.SIGKILL)
        shutil.rmtree(folder, ignore_errors=True)


class Server:
    """A detached 'sheetport serve' on an endpoint, stopped on exit."""

    def __init__(self, endpoint: str, *options: str, data: pathlib.Path = DATA):
        self.endpoint = endpoint
        done = run("serve", "--detach", "--endpoint", endpoint, "--data", str(data), "--heartbeat", "50", *options)
        if done.returncode != 0:
            raise RuntimeError("the server did not start: " + done.stderr)
        self.pid = int(done.stdout.strip())

    def kill(self) -> None:
        os.kill(self.pid, signal.SIGKILL)
        assert wait_for_exit(self.pid)

    def stop(self) -> None:
        if quotes.stop_server(self.endpoint, 2.0):
            assert wait_for_exit(self.pid)

    def __enter__(self) -> "Server":
        return self

    def __exit__(self, *exc) -> None:
        try:
            os.kill(self.pid, 0)
        except ProcessLookupError:
            return
        self.stop()


class Inbox:
    """Collects the quotes a callback receives; get() waits for the next that matches."""

    def __init__(self):
        self._queue: "queue.Queue[quotes.Quote]" = queue.Queue()
        self.seen: List[quotes.Quote] = []

    def __call__(self, quote: quotes.Quote) -> None:
        self._queue.put(quote)

    def pending(self) -> int:
        return self._queue.qsize()

    def get(self, condition: Callable[[quotes.Quote], bool] = lambda q: True,
            timeout: float = WAIT) -> Optional[quotes.Quote]:
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            try:
                quote = self._queue.get(timeout=left)
            except queue.Empty:
                return None
            self.seen.append(quote)
            if condition(quote):
                return quote


def feed_socket(endpoint: str):
    import zmq
    push = zmq.Context.instance().socket(zmq.PUSH)
    push.setsockopt(zmq.LINGER, 1000)
    push.connect(quotes.resolve_endpoint(endpoint).feed)
    return push
