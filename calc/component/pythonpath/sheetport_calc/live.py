"""Live quote results: cell values that update without recalculation.

A quote formula returns a LiveResult (com.sun.star.sheet.XVolatileResult);
Calc adds one listener per result and shows whatever the result last sent.
The same formula text returns the same result object, so a thousand cells
quoting one field share one subscription.

Quotes arrive on the quote client's thread. They are only recorded there;
the dirty results are sent to Calc in batches on Calc's main thread, each
batch bounded in time so that typing in Calc stays quick under a fast feed."""

import threading
import time

import uno
import unohelper
from com.sun.star.sheet import XVolatileResult

from . import arguments, runtime

BATCH_SECONDS = 0.02  # the longest a batch of updates holds Calc's main thread
QUIET_SECONDS = 0.05  # a pause in new subscriptions that ends a burst


def cell_value(quote):
    """What a cell shows for a quote (None: nothing yet)."""
    if quote is None:
        return ""
    if quote.error:
        return f"#N/A: {quote.error}"
    value = quote.value
    if value is None:
        return ""
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        return float(value)
    return str(value)


TIME_FIELD = 47  # the trade time, sent by the server as "HH:MM:SS" text


def field_value(quote):
    """What a cell shows for a quote: cell_value, the time field as a
    number that a time format shows as a time."""
    value = cell_value(quote)
    if quote is not None and quote.field_id == TIME_FIELD and isinstance(value, str):
        number = arguments.time_of_day(value)
        if number is not None:
            return number
    return value


def status_text(quote):
    if quote is None:
        return "waiting"
    if quote.error:
        return f"#N/A: {quote.error}"
    if quote.stale:
        return "stale"
    return "simulated" if quote.simulated else "live"


class LiveResult(unohelper.Base, XVolatileResult):
    """A live value for the cells of one formula."""

    def __init__(self, hub, keys):
        self._hub = hub
        self.keys = keys  # the (symbol, field id) pairs this result shows
        self._listeners = []
        self._lock = threading.Lock()
        self._event = None

    def value(self):
        raise NotImplementedError

    def event(self):
        # Making the struct and setting its Source costs about 20 µs; one
        # per result is kept, so that a change only sets the value. Listeners
        # are only called on Calc's main thread or under its lock, one at a
        # time, and get the struct by value.
        if self._event is None:
            self._event = uno.createUnoStruct("com.sun.star.sheet.ResultEvent")
            self._event.Source = self
        self._event.Value = self.value()
        return self._event

    def addResultListener(self, listener):
        # Calc shows what a new listener is sent at once (nothing, else).
        with self._lock:
            first = not self._listeners
            self._listeners.append(listener)
        if first:
            self._hub.subscribe(self)
        event = self.event()
        self._hub.counted("listeners_added", "first_values" if event.Value not in ("", None) else None)
        listener.modified(event)

    def removeResultListener(self, listener):
        with self._lock:
            self._listeners = [l for l in self._listeners if l != listener]
            last = not self._listeners
        if last:
            self._hub.unsubscribe(self)

    def notify(self):
        with self._lock:
            listeners = list(self._listeners)
        if listeners:
            self._hub.counted("change_notices")
            event = self.event()
            for listener in listeners:
                listener.modified(event)


class QuoteValue(LiveResult):
    def value(self):
        return field_value(self._hub.quote(self.keys[0]))


class QuoteStatus(LiveResult):
    def value(self):
        return status_text(self._hub.quote(self.keys[0]))


class QuoteRow(LiveResult):
    """Several fields of one symbol as a one-row array."""

    def value(self):
        row = tuple(field_value(self._hub.quote(key)) for key in self.keys)
        return uno.Any("[][]any", (row,))


class FixedResult(LiveResult):
    """A result that never changes: the reason a formula cannot be quoted."""

    def __init__(self, hub, text):
        super().__init__(hub, ())
        self._text = text

    def value(self):
        return self._text


class Hub:
    """The quote client, the live results and the batches sent to Calc."""

    def __init__(self, main, options_of, documents_keys=None):
        self._main = main                # MainThread: where batches are sent
        self._options_of = options_of     # the options in effect, read when the client starts
        self._documents_keys = documents_keys  # documents_keys(seen): pairs quoted by open sheets
        self._documents_seen = set()
        self._scan_posted = False
        self._client = None
        self._client_error = None
        self._lock = threading.RLock()
        self._results = {}               # (kind, keys) -> LiveResult
        self._quotes = {}                # (symbol, field) -> last Quote
        self._watchers = {}              # (symbol, field) -> set of LiveResult
        self._subscribed = set()         # pairs asked of the quote client
        self._dirty = set()              # results with news for Calc
        self._flush_posted = False
        self._changes = []               # (subscribe|unsubscribe, key) for the worker
        self._wake = threading.Event()
        self._worker = None
        self.updates_sent = 0
        self.counts = {"results_asked": 0, "results_made": 0, "listeners_added": 0,
                       "first_values": 0, "change_notices": 0, "prefetched": 0}

    # Results.
    def result(self, kind, symbol, fields):
        keys = tuple((symbol, field) for field in fields)
        with self._lock:
            self.counts["results_asked"] += 1
            found = self._results.get((kind, keys))
            if found is None:
                found = {"quote": QuoteValue, "status": QuoteStatus, "row": QuoteRow}[kind](self, keys)
                self._results[(kind, keys)] = found
                self.counts["results_made"] += 1
                self._post_scan()
            return found

    # Prefetch: a new result is the sign that Calc computes quote cells,
    # maybe of a sheet just opened; the quotes of every open sheet's formulas
    # are subscribed at once, so that the cells Calc computes next find their
    # values already there instead of being sent a change each.
    def _post_scan(self):
        if self._documents_keys is None or self._scan_posted:
            return
        self._scan_posted = True
        self._main.post(self._scan)

    def _scan(self):
        try:
            keys = self._documents_keys(self._documents_seen)
        except Exception:  # a document closing meanwhile: its cells subscribe themselves
            keys = ()
        with self._lock:
            self._scan_posted = False
            for key in keys:
                if key not in self._subscribed:
                    self._subscribed.add(key)
                    self._changes.append(("subscribe", key))
                    self.counts["prefetched"] += 1
            if keys:
                self._wake_worker()

    def failure(self, reason):
        text = f"#N/A: {reason}"
        with self._lock:
            found = self._results.get(("failure", text))
            if found is None:
                found = self._results[("failure", text)] = FixedResult(self, text)
            return found

    def quote(self, key):
        with self._lock:
            found = self._quotes.get(key)
            if found is None and self._client_error:
                return _Failed(key, self._client_error)
            return found

    # Subscriptions. Calc adds listeners while it interprets formulas, on its
    # main thread; the quote client is started and told on a thread of our
    # own, so that neither a server start nor ten thousand subscriptions hold
    # Calc up.
    def subscribe(self, result):
        if not result.keys:
            return
        with self._lock:
            news = False
            for key in result.keys:
                self._watchers.setdefault(key, set()).add(result)
                if key not in self._subscribed:
                    self._subscribed.add(key)
                    self._changes.append(("subscribe", key))
                    news = True
            # Waking the worker for nothing would make it contend with
            # Calc's main thread for the interpreter lock at every cell.
            if news:
                self._wake_worker()

    def unsubscribe(self, result):
        with self._lock:
            for key in result.keys:
                watchers = self._watchers.get(key)
                if watchers is not None:
                    watchers.discard(result)
                    if not watchers:
                        del self._watchers[key]
                        self._subscribed.discard(key)
                        self._changes.append(("unsubscribe", key))
            self._wake_worker()

    def _wake_worker(self):
        if self._worker is None:
            self._worker = threading.Thread(target=self._work, name="sheetport-subscriptions", daemon=True)
            self._worker.start()
        self._wake.set()

    def _work(self):
        while True:
            self._wake.wait()
            # A sheet being opened or written asks for thousands of quotes in
            # a burst on Calc's main thread; subscribing meanwhile would make
            # that thread wait for Python's interpreter lock at every cell,
            # so the burst is let finish first.
            while True:
                self._wake.clear()
                if not self._wake.wait(QUIET_SECONDS):
                    break
            client = self._get_client()
            with self._lock:
                changes, self._changes = self._changes, []
            if client is None:
                self._mark_all_dirty()
                continue
            for change, (symbol, field) in changes:
                try:
                    if change == "subscribe":
                        client.subscribe(symbol, field, self._on_quote)
                    else:
                        client.unsubscribe(symbol, field)
                except Exception as error:  # the client's own reason
                    with self._lock:
                        self._quotes[(symbol, field)] = _Failed((symbol, field), str(error))
                        self._dirty.update(self._watchers.get((symbol, field), ()))
                    self._post_flush()

    def _mark_all_dirty(self):
        with self._lock:
            for watchers in self._watchers.values():
                self._dirty.update(watchers)
        self._post_flush()

    def _get_client(self):
        with self._lock:
            if self._client is not None or self._client_error is not None:
                return self._client
            try:
                runtime.prepare()
                from sheetport.quotes import QuoteClient
                opts = self._options_of()
                self._client = QuoteClient(endpoint=opts.quote_endpoint or None, start_server=True,
                                           data=opts.data_folder)
            except Exception as error:
                self._client_error = f"quote server: {error}"
            return self._client

    # Quotes in, batches out.
    def _on_quote(self, quote):
        key = (quote.symbol, quote.field_id)
        with self._lock:
            self._quotes[key] = quote
            self._dirty.update(self._watchers.get(key, ()))
        self._post_flush()

    def _post_flush(self):
        with self._lock:
            if self._flush_posted or not self._dirty:
                return
            self._flush_posted = True
        self._main.post(self._flush)

    def _flush(self):
        deadline = time.monotonic() + BATCH_SECONDS
        while True:
            with self._lock:
                if not self._dirty:
                    self._flush_posted = False
                    return
                result = self._dirty.pop()
            result.notify()
            self.updates_sent += 1
            if time.monotonic() > deadline:
                break
        self._main.post(self._flush)  # the rest after Calc has had its turn

    def counted(self, *names):
        # Figures for the status, counted without a lock: a lost count costs
        # nothing, a lock at every cell costs time.
        for name in names:
            if name is not None:
                self.counts[name] += 1

    def status(self):
        with self._lock:
            return {"results": len(self._results), "subscriptions": len(self._subscribed),
                    "counts": dict(self.counts),
                    "pending": len(self._dirty), "updates_sent": self.updates_sent,
                    "client_error": self._client_error,
                    "server": self._client.status() if self._client is not None else None}

    def close(self):
        with self._lock:
            client, self._client = self._client, None
        if client is not None:
            client.close()


class _Failed:
    """Stands in for a Quote when there is only a reason."""

    def __init__(self, key, reason):
        self.symbol, self.field_id = key
        self.value = None
        self.error = reason
        self.stale = False
        self.simulated = False
