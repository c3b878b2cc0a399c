#!/usr/bin/env python3
"""Speed of SheetPort in LibreOffice Calc (headless soffice, the built
SheetPort.oxt in a temporary profile):

  write    writing a 1,000-symbol x 10-field quote selection (both layouts)
  open     a saved sheet of 10,000 live cells, reopened in a fresh soffice:
           seconds until every cell shows the values published since
  feed     10,000 live cells while 5,000 updates/s are published: how long
           an update takes to reach its cell (median, 90th percentile), and
           how long a request waits for Calc's main thread (what a keystroke
           waits), median and 90th percentile

Run: SHEETPORT_BUILD_DIR=build /usr/bin/python3 bench/calc/calc_bench.py [write open feed]"""

import argparse
import json
import os
import pathlib
import sqlite3
import statistics
import sys
import threading
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "python" / "tests"))
os.environ.setdefault("SHEETPORT_BUILD_DIR", str(pathlib.Path(__file__).resolve().parents[2] / "build"))

import zmq  # noqa: E402

from calc_office import Office, build_dir, wait_for  # noqa: E402

SYMBOLS, FIELDS = 1000, 10
SCREEN_ROWS = 40  # the rows a Calc window shows at once
NUMERIC_FIELDS = [47, 48, 49, 50, 51, 52, 54, 55, 56, 57]  # trade price and its neighbours: numbers


def codes(count):
    db = sqlite3.connect(build_dir() / "lib" / "USER" / "Data" / "symbols.db")
    found = [row[0] for row in db.execute("SELECT code FROM symbols ORDER BY market_set DESC, position")]
    return (found * (count // len(found) + 1))[:count] if found else []


def unique_codes(count):
    found = codes(count)
    return [c if found.index(c) == i else f"{c}{i}" for i, c in enumerate(found)]


def feed_codes(count):
    """Symbols only the benchmark's feed publishes (no simulated values)."""
    return [f"BENCH{i:04d}.TW" for i in range(count)]


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(len(ordered) * share))]


class Feed:
    """A feed publishing to the office's quote server, which it starts and
    keeps running through a client of its own."""

    def __init__(self, endpoint, data):
        sys.path.insert(0, str(build_dir() / "python"))
        from sheetport.quotes import QuoteClient, server_status
        self.client = QuoteClient(endpoint=endpoint, start_server=True, data=str(data))
        self.client.wait_connected(20)
        self.server_status = lambda: server_status(endpoint)
        self.socket = zmq.Context.instance().socket(zmq.PUSH)
        self.socket.setsockopt(zmq.LINGER, 0)
        self.socket.setsockopt(zmq.SNDHWM, 1_000_000)
        self.socket.connect(endpoint + ".feed")
        self.lock = threading.Lock()

    def send(self, symbol, field, value):
        with self.lock:
            self.socket.send_string(f"{symbol}\t{field}\t{value}")

    def wait_accepted(self, count, timeout=60):
        wait_for(lambda: self.server_status().get("feed_accepted", 0) >= count, timeout, f"{count} feed messages")


def board(office, document, symbols, fields, layout=1):
    answer = json.loads(office.automation.writeQuoteTable(
        document, json.dumps({"symbols": symbols, "fields": fields, "layout": layout})))
    if answer.get("result") != "finished":
        raise RuntimeError(answer)
    return answer


def bench_write(office):
    symbols = unique_codes(SYMBOLS)
    office.automation.start()
    out = {}
    warm = office.new_sheet()
    board(office, warm, symbols[:5], NUMERIC_FIELDS)
    warm.close(True)
    for layout, name in ((1, "one field per cell"), (0, "all fields in each cell")):
        document = office.new_sheet()
        started = time.perf_counter()
        answer = board(office, document, symbols, NUMERIC_FIELDS, layout)
        out[name] = {"write_s": round(answer["seconds"]["write"], 3),
                     "call_s": round(time.perf_counter() - started, 3)}
        document.close(True)
    return out


def all_equal(sheet, value, rows=SYMBOLS):
    block = sheet.getCellRangeByPosition(2, 1, 1 + FIELDS, rows).getDataArray()
    return all(v not in ("", None) and float(v) == value for row in block for v in row)  # time fields are text


def bench_open(office, feed, folder):
    symbols = feed_codes(SYMBOLS)
    for s in symbols:
        for f in NUMERIC_FIELDS:
            feed.send(s, f, 0.5)
    feed.wait_accepted(SYMBOLS * FIELDS)
    document = office.new_sheet()
    board(office, document, symbols, NUMERIC_FIELDS)
    sheet = document.Sheets.getByIndex(0)
    for s in symbols:
        for f in NUMERIC_FIELDS:
            feed.send(s, f, 1.5)
    wait_for(lambda: all_equal(sheet, 1.5), 60, "the first values")
    accepted = feed.server_status()["feed_accepted"]
    path = folder / "board.ods"
    office.save(document, path, "calc8")
    document.close(True)
    for s in symbols:
        for f in NUMERIC_FIELDS:
            feed.send(s, f, 2.5)
    feed.wait_accepted(accepted + SYMBOLS * FIELDS)
    with Office() as fresh:
        fresh.set_options(endpoint=office.endpoint)
        fresh.automation.start()
        started = time.perf_counter()
        reopened = fresh.open(path)
        loaded = time.perf_counter() - started
        again = reopened.Sheets.getByIndex(0)
        wait_for(lambda: all_equal(again, 2.5, SCREEN_ROWS), 60, "the first screen's values")
        first_screen = time.perf_counter() - started
        # reading 10,000 cells holds Calc up itself: look now and then
        wait_for(lambda: all_equal(again, 2.5), 60, "the values published while the sheet was closed", poll=0.25)
        shown = time.perf_counter() - started
        counts = (fresh.status().get("live") or {}).get("counts")
        reopened.close(True)
    return {"cells": SYMBOLS * FIELDS, "load_s": round(loaded, 3),
            "first_screen_values_s": round(first_screen, 3), "all_values_s": round(shown, 3),
            "all_values_after_load_s": round(shown - loaded, 3),
            "calls": counts}


def bench_feed(office, feed, seconds=8.0, rate=5000):
    symbols = feed_codes(SYMBOLS)
    accepted = feed.server_status()["feed_accepted"]
    for s in symbols:
        for f in NUMERIC_FIELDS:
            feed.send(s, f, 0.5)
    feed.wait_accepted(accepted + SYMBOLS * FIELDS)
    document = office.new_sheet()
    board(office, document, symbols, NUMERIC_FIELDS)
    sheet = document.Sheets.getByIndex(0)
    wait_for(lambda: all_equal(sheet, 0.5), 60, "every cell live")  # reading them makes Calc compute them all
    probe_symbol, probe_field = symbols[0], NUMERIC_FIELDS[1]
    probe = sheet.getCellByPosition(3, 1)
    stop = threading.Event()
    sent = [0]

    def publish():
        batch = rate // 100
        number = 0
        next_tick = time.perf_counter()
        while not stop.is_set():
            for _ in range(batch):
                number += 1
                index = number % (SYMBOLS * FIELDS)
                symbol, field = symbols[index // FIELDS], NUMERIC_FIELDS[index % FIELDS]
                if (symbol, field) != (probe_symbol, probe_field):
                    feed.send(symbol, field, number)
            sent[0] += batch
            next_tick += 0.01
            pause = next_tick - time.perf_counter()
            if pause > 0:
                time.sleep(pause)

    publisher = threading.Thread(target=publish, daemon=True)
    publisher.start()
    update_ms, main_ms = [], []
    started = time.perf_counter()
    marker = 0.25
    while time.perf_counter() - started < seconds:
        marker += 1
        published = time.perf_counter()
        feed.send(probe_symbol, probe_field, marker)
        wait_for(lambda: probe.getValue() == marker, 10, "the probe value", poll=0.001)
        update_ms.append((time.perf_counter() - published) * 1000)
        main_ms.append(office.automation.mainThreadLatency() * 1000)
        time.sleep(0.05)
    elapsed = time.perf_counter() - started
    stop.set()
    publisher.join()
    status = office.status()["live"]
    document.close(True)
    return {"cells": SYMBOLS * FIELDS, "published_per_s": round(sent[0] / elapsed),
            "update_ms_median": round(statistics.median(update_ms), 1),
            "update_ms_p90": round(percentile(update_ms, 0.9), 1),
            "main_thread_wait_ms_median": round(statistics.median(main_ms), 2),
            "main_thread_wait_ms_p90": round(percentile(main_ms, 0.9), 2),
            "probes": len(update_ms), "updates_sent_to_calc": status["updates_sent"]}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("which", nargs="*", help="write, open, feed (default: all)")
    args = parser.parse_args()
    args.which = args.which or ["write", "open", "feed"]
    unknown = set(args.which) - {"write", "open", "feed"}
    if unknown:
        parser.error(f"unknown benchmark: {', '.join(sorted(unknown))}")
    results = {}
    with Office() as office:
        office.set_options()
        feed = Feed(office.endpoint, office.data)
        office.automation.start()
        for name in args.which:
            if name == "write":
                results[name] = bench_write(office)
            elif name == "open":
                results[name] = bench_open(office, feed, office.root)
            else:
                results[name] = bench_feed(office, feed)
            print(json.dumps({name: results[name]}, ensure_ascii=False), flush=True)
    print(json.dumps(results, indent=2, ensure_ascii=False))


if __name__ == "__main__":
    main()
