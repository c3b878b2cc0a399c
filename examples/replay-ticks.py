#!/usr/bin/env python3
"""Publishes the ticks of a CSV file to the quote server, as a real feed would.

    python3 examples/replay-ticks.py examples/ticks.csv [--endpoint E] [--speed 10] [--loop]

The CSV has a header line and either the columns time,symbol,field,value (one
quote field value a row) or time,symbol,price[,volume] (a trade a row: the
price goes out as field 48 and the volume as field 51, with the total volume
as field 52). Times are "yyyy-mm-dd hh:mm:ss[.ffffff]" (local time) and set
the pace: --speed 10 replays ten times as fast, --speed 0 as fast as
possible. Each value is sent with the replay's own clock as its time. The
wire format is in docs/quote-server.md; this script needs only python3-zmq.
"""

import argparse
import csv
import datetime
import os
import sys
import time

import zmq

PRICE, VOLUME, TOTAL_VOLUME = 48, 51, 52


def default_endpoint():
    given = os.environ.get("SHEETPORT_QUOTES")
    if given:
        return given
    runtime = os.environ.get("XDG_RUNTIME_DIR")
    if runtime:
        return "ipc://" + runtime + "/sheetport/quotes"
    return "ipc:///tmp/sheetport-%d/quotes" % os.getuid()


def feed_address(base):
    if base.startswith("tcp://"):
        host, _, port = base.rpartition(":")
        return host + ":" + port  # the feed socket is the base port itself
    return base + ".feed"


def read_values(path):
    """(line, time, symbol, field, value) of every row; exits on a bad row."""
    with open(path, newline="", encoding="utf-8-sig") as f:
        rows = csv.DictReader(f)
        columns = set(rows.fieldnames or ())
        trades = "price" in columns
        if not ({"time", "symbol", "price"} <= columns or {"time", "symbol", "field", "value"} <= columns):
            sys.exit("%s:1: the header needs time,symbol,field,value or time,symbol,price[,volume]" % path)
        totals = {}
        for number, row in enumerate(rows, start=2):
            try:
                when = datetime.datetime.fromisoformat(row["time"].strip())
                symbol = row["symbol"].strip()
                if trades:
                    price = float(row["price"])
                    values = [(PRICE, repr(price))]
                    if row.get("volume"):
                        volume = float(row["volume"])
                        totals[symbol] = totals.get(symbol, 0) + volume
                        values += [(VOLUME, repr(volume)), (TOTAL_VOLUME, repr(totals[symbol]))]
                else:
                    values = [(int(row["field"]), row["value"].strip())]
            except (ValueError, TypeError, AttributeError) as e:
                sys.exit("%s:%d: %s" % (path, number, e))
            if not symbol:
                sys.exit("%s:%d: the symbol is empty" % (path, number))
            for field, value in values:
                yield number, when, symbol, field, value


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("csv", help="the CSV file of ticks")
    parser.add_argument("--endpoint", default=default_endpoint(), help="the quote server's base endpoint")
    parser.add_argument("--speed", type=float, default=1.0, help="replay speed (0: as fast as possible)")
    parser.add_argument("--loop", action="store_true", help="start again at the end")
    args = parser.parse_args()

    push = zmq.Context.instance().socket(zmq.PUSH)
    push.connect(feed_address(args.endpoint))
    sent = 0
    while True:
        first = None
        started = time.monotonic()
        for _line, when, symbol, field, value in read_values(args.csv):
            first = first or when
            if args.speed > 0:
                due = started + (when - first).total_seconds() / args.speed
                delay = due - time.monotonic()
                if delay > 0:
                    time.sleep(delay)
            push.send_string("%s\t%d\t%s\t%d" % (symbol, field, value, int(time.time() * 1e6)))
            sent += 1
        if not args.loop:
            break
    push.close(linger=2000)  # let the last values go out
    print("sent %d values to %s" % (sent, feed_address(args.endpoint)))


if __name__ == "__main__":
    main()
