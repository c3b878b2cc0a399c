"""History bars of a data folder, in the terminal's history service's place.

Bars live in the data folder's bar database, DATA/bars.db, written by
``sheetport data import-bars`` (CSV files) and ``sheetport data
sample-bars`` (generated sample bars, marked ``sample``).  Fields are the
history field ids of the field table (6501 open ... 6510 open interest, as
the history wizard and helper return them); frequencies are the values of
``sheetport.Frequency`` (8 day, 9 week, 10 month, 14 quarter, 15 half
year, 16 year, 2 one minute, ...).  Weekly and longer bars are made from
daily bars, N-minute bars from 1-minute bars.  See docs/history-source.md.
This module needs only Python's sqlite3, not the C library.

    from sheetport.history import HistorySource
    with HistorySource() as source:
        bars = source.bars("2330.TW", [6504, 6509], 8, count=20)
"""

from __future__ import annotations

import dataclasses
import datetime
import itertools
import os
import pathlib
import sqlite3
from typing import Callable, Dict, List, Optional, Sequence, Tuple, Union

__all__ = ["Bars", "HistoryError", "HistorySource", "default_data_folder", "FIELD_COLUMNS"]

APPLICATION_ID = 0x53504252  # "SPBR"
SCHEMA_VERSION = 1

FIRST_HISTORY_FIELD = 6501
LAST_HISTORY_FIELD = 6573

# History field id -> bar column (the adjusted frequencies use the adjusted
# prices for 6501..6504 too).
FIELD_COLUMNS: Dict[int, str] = {
    6501: "open", 6502: "high", 6503: "low", 6504: "close",
    6505: "adj_open", 6506: "adj_high", 6507: "adj_low", 6508: "adj_close",
    6509: "volume", 6510: "open_interest",
}
_ADJUSTED = {6501: "adj_open", 6502: "adj_high", 6503: "adj_low", 6504: "adj_close"}

# Frequency values (FrequencyType).
TICK, MIN1, MIN5, MIN10, MIN15, MIN30, MIN60, DAY, WEEK, MONTH = 1, 2, 3, 4, 5, 6, 7, 8, 9, 10
ADJ_DAY, ADJ_WEEK, ADJ_MONTH, QUARTER, HALF_YEAR, YEAR = 11, 12, 13, 14, 15, 16
MIN20, MIN3, MIN45, MIN90, MIN120, MIN180 = 17, 18, 19, 20, 21, 22

_MINUTES = {MIN3: 3, MIN5: 5, MIN10: 10, MIN15: 15, MIN20: 20, MIN30: 30, MIN45: 45, MIN60: 60,
            MIN90: 90, MIN120: 120, MIN180: 180}
_DAY_BASED = {DAY, WEEK, MONTH, ADJ_DAY, ADJ_WEEK, ADJ_MONTH, QUARTER, HALF_YEAR, YEAR}
_NAMES = {TICK: "tick", MIN1: "1min", DAY: "day", WEEK: "week", MONTH: "month", QUARTER: "quarter",
          HALF_YEAR: "halfyear", YEAR: "year", ADJ_DAY: "adjday", ADJ_WEEK: "adjweek", ADJ_MONTH: "adjmonth"}
_NAMES.update({freq: "%dmin" % minutes for freq, minutes in _MINUTES.items()})
# The most base bars one bar can hold (one per calendar day or minute).
_BASE_PER_BAR = {WEEK: 7, ADJ_WEEK: 7, MONTH: 31, ADJ_MONTH: 31, QUARTER: 92, HALF_YEAR: 184, YEAR: 366}
_BASE_PER_BAR.update(_MINUTES)


class HistoryError(Exception):
    """An unknown symbol, field or frequency, no bars, or an unreadable database."""


@dataclasses.dataclass(frozen=True)
class Bars:
    """Bars oldest first: ``times`` are dates for daily and longer bars and
    datetimes (exchange-local, naive) for intraday bars; ``columns`` holds one
    tuple of floats per requested field id, in the order asked; ``sample`` is
    True for generated sample bars, which are no market data."""

    times: Tuple[Union[datetime.date, datetime.datetime], ...]
    columns: Tuple[Tuple[float, ...], ...]
    sample: bool


def default_data_folder() -> pathlib.Path:
    """$SHEETPORT_DATA, else the build's default data folder (lib/USER/Data
    beside this package, or under $SHEETPORT_BUILD_DIR)."""
    given = os.environ.get("SHEETPORT_DATA")
    if given:
        return pathlib.Path(given)
    build = os.environ.get("SHEETPORT_BUILD_DIR")
    candidates = [pathlib.Path(build) / "lib" / "USER" / "Data"] if build else []
    candidates.append(pathlib.Path(__file__).resolve().parent.parent.parent / "lib" / "USER" / "Data")
    for candidate in candidates:
        if (candidate / "bars.db").exists() or (candidate / "symbols.db").exists():
            return candidate
    return candidates[0]


def frequency_name(frequency: int) -> str:
    return _NAMES.get(frequency, str(frequency))


def _base_frequency(frequency: int) -> int:
    if frequency in _DAY_BASED:
        return DAY
    if frequency in _MINUTES:
        return MIN1
    return frequency


def _days_from_civil(y: int, m: int, d: int) -> int:
    return datetime.date(y, m, d).toordinal() - datetime.date(1970, 1, 1).toordinal()


_buckets: Dict[Tuple[int, int], int] = {}  # (daily time, frequency) -> bucket, for the next read


def _bucket(time_value: int, frequency: int) -> int:
    if time_value < 100000000:
        key = (time_value, frequency)
        bucket = _buckets.get(key)
        if bucket is None:
            bucket = _buckets[key] = _compute_bucket(time_value, frequency)
        return bucket
    return _compute_bucket(time_value, frequency)


def _compute_bucket(time_value: int, frequency: int) -> int:
    date = time_value // 1000000 if time_value >= 100000000 else time_value
    y, m, d = date // 10000, date // 100 % 100, date % 100
    if frequency in (WEEK, ADJ_WEEK):
        return (_days_from_civil(y, m, d) + 3) // 7  # weeks run Monday to Sunday
    if frequency in (MONTH, ADJ_MONTH):
        return y * 100 + m
    if frequency == QUARTER:
        return y * 10 + (m - 1) // 3
    if frequency == HALF_YEAR:
        return y * 10 + (m - 1) // 6
    if frequency == YEAR:
        return y
    clock = time_value % 1000000
    # Intraday bars carry their end time: 09:01..09:05 make the 5-minute bar of 09:05.
    minute = clock // 10000 * 60 + clock // 100 % 100 + (1 if clock % 100 else 0)
    return date * 10000 + (minute - 1) // _MINUTES[frequency]


# A bar row: time, open, high, low, close, adj_open, adj_high, adj_low, adj_close, volume, open_interest
_ROW_INDEX = {"open": 1, "high": 2, "low": 3, "close": 4, "adj_open": 5, "adj_high": 6, "adj_low": 7,
              "adj_close": 8, "volume": 9, "open_interest": 10}


def _aggregate(rows: List[tuple], frequency: int) -> List[tuple]:
    """Open of the first, highest high, lowest low, close and open interest
    of the last, summed volume; each bar has the time of its last base bar."""
    bars: List[tuple] = []
    for _key, group in itertools.groupby(rows, key=lambda row: _bucket(row[0], frequency)):
        group = list(group)
        if len(group) == 1:
            bars.append(group[0])
            continue
        first, last = group[0], group[-1]
        columns = list(zip(*group))
        bars.append((last[0], first[1], max(columns[2]), min(columns[3]), last[4], first[5], max(columns[6]),
                     min(columns[7]), last[8], sum(columns[9]), last[10]))
    return bars


# The column expressions of a bar row after its time, in _ROW_INDEX order.
_COLUMN_SQL = ("open", "high", "low", "close", "open * adj_factor", "high * adj_factor", "low * adj_factor",
               "close * adj_factor", "volume", "coalesce(open_interest, 0.0)")

_dates: Dict[int, datetime.date] = {}  # yyyymmdd -> date, for the next read of the same days


def _time_value(value: int, daily: bool) -> Union[datetime.date, datetime.datetime]:
    if daily:
        date = _dates.get(value)
        if date is None:
            date = _dates[value] = datetime.date(value // 10000, value // 100 % 100, value % 100)
        return date
    date, clock = divmod(value, 1000000)
    return datetime.datetime(date // 10000, date // 100 % 100, date % 100,
                             clock // 10000, clock // 100 % 100, clock % 100)


def _date_number(value: Union[datetime.date, int, None]) -> Optional[int]:
    if value is None:
        return None
    if isinstance(value, int):
        return value
    return value.year * 10000 + value.month * 100 + value.day


class HistorySource:
    """Reads bars from DATA/bars.db (read-only). data: the data folder
    (default_data_folder() when None)."""

    def __init__(self, data: Optional[Union[str, os.PathLike]] = None):
        self._folder = pathlib.Path(data) if data is not None else default_data_folder()
        self._db: Optional[sqlite3.Connection] = None
        self._known_symbols: Optional[set] = None

    @property
    def data_folder(self) -> pathlib.Path:
        return self._folder

    def close(self) -> None:
        if self._db is not None:
            self._db.close()
            self._db = None

    def __enter__(self) -> "HistorySource":
        return self

    def __exit__(self, *exc) -> None:
        self.close()

    def _open(self) -> sqlite3.Connection:
        if self._db is None:
            path = self._folder / "bars.db"
            if not path.exists():
                raise HistoryError("the data folder %s has no bars yet (import them with "
                                   "'sheetport data import-bars')" % self._folder)
            try:
                db = sqlite3.connect("file:%s?mode=ro" % path.as_posix(), uri=True, check_same_thread=False)
                application_id = db.execute("PRAGMA application_id").fetchone()[0]
                version = db.execute("PRAGMA user_version").fetchone()[0]
            except sqlite3.Error as e:
                raise HistoryError("%s: %s" % (path, e)) from None
            if application_id != APPLICATION_ID:
                db.close()
                raise HistoryError("%s is not a bar database" % path)
            if version != SCHEMA_VERSION:
                db.close()
                raise HistoryError("%s has schema version %d, this module reads %d" % (path, version, SCHEMA_VERSION))
            self._db = db
        return self._db

    def _is_known_symbol(self, symbol: str) -> bool:
        if self._known_symbols is None:
            self._known_symbols = set()
            path = self._folder / "symbols.db"
            if path.exists():
                try:
                    db = sqlite3.connect("file:%s?mode=ro" % path.as_posix(), uri=True)
                    try:
                        self._known_symbols = {row[0] for row in db.execute("SELECT code FROM symbols")}
                    finally:
                        db.close()
                except sqlite3.Error:
                    pass
        return symbol in self._known_symbols

    def _series(self, symbol: str, frequency: int) -> Optional[Tuple[int, bool]]:
        row = self._open().execute("SELECT id, sample FROM series WHERE symbol = ? AND frequency = ?",
                                   (symbol, frequency)).fetchone()
        return (row[0], bool(row[1])) if row else None

    def bars(self, symbol: str, field_ids: Sequence[int], frequency: int, count: Optional[int] = None,
             start: Optional[datetime.date] = None, end: Optional[datetime.date] = None) -> Bars:
        """The symbol's bars of frequency with one column per field id: the
        last ``count`` bars, or those from ``start`` to ``end`` (inclusive
        dates, either may be open), or the last count bars of that range.
        Raises HistoryError, with the reason, for every request it cannot
        answer (a file that opened may still fail a query: damaged pages)."""
        try:
            return self._bars(symbol, field_ids, frequency, count, start, end)
        except sqlite3.Error as e:
            raise HistoryError("%s: %s" % (self._folder / "bars.db", e)) from None

    def _bars(self, symbol, field_ids, frequency, count, start, end) -> Bars:
        frequency = int(frequency)
        if not (TICK <= frequency <= MIN180):
            raise HistoryError("unknown frequency %d" % frequency)
        adjusted = frequency in (ADJ_DAY, ADJ_WEEK, ADJ_MONTH)
        indexes = []
        for field_id in field_ids:
            field_id = int(field_id)
            if not FIRST_HISTORY_FIELD <= field_id <= LAST_HISTORY_FIELD:
                raise HistoryError("unknown history field %d" % field_id)
            column = (_ADJUSTED.get(field_id) if adjusted else None) or FIELD_COLUMNS.get(field_id)
            if column is None:
                raise HistoryError("history field %d is not carried by bars" % field_id)
            indexes.append(_ROW_INDEX[column])
        if count is not None and count < 0:
            raise HistoryError("the count of bars is negative")

        stored = DAY if frequency == ADJ_DAY else frequency
        series = self._series(symbol, stored)
        if series is None and _base_frequency(frequency) != stored:
            stored = _base_frequency(frequency)
            series = self._series(symbol, stored)
        if series is None:
            # Known: listed by the symbol database, or with bars of some other frequency.
            listed = self._open().execute("SELECT 1 FROM series WHERE symbol = ? LIMIT 1", (symbol,)).fetchone()
            if listed is None and not self._is_known_symbol(symbol):
                raise HistoryError("unknown symbol %s" % symbol)
            raise HistoryError("no %s bars for %s (import them with 'sheetport data import-bars')"
                               % (frequency_name(stored), symbol))
        series_id, sample = series

        daily = stored in _DAY_BASED
        low, high = _date_number(start), _date_number(end)
        low = 0 if low is None else (low if daily else low * 1000000)
        high = 99999999999999 if high is None else (high if daily else high * 1000000 + 235959)
        aggregate = stored != frequency and frequency != ADJ_DAY
        # Made bars need every column; bars as stored only the asked ones.
        wanted = list(_COLUMN_SQL) if aggregate else [_COLUMN_SQL[index - 1] for index in indexes]
        select = "SELECT t, %s FROM bars WHERE series = ? AND t BETWEEN ? AND ? " % ", ".join(wanted)
        db = self._open()
        if count is not None:
            limit = count if stored == frequency else (count + 1) * _BASE_PER_BAR[frequency]
            rows = db.execute(select + "ORDER BY t DESC LIMIT ?", (series_id, low, high, limit)).fetchall()
            rows.reverse()
        else:
            rows = db.execute(select + "ORDER BY t", (series_id, low, high)).fetchall()
        if aggregate:
            rows = _aggregate(rows, frequency)
        if count is not None and len(rows) > count:
            rows = rows[len(rows) - count:]
        if not rows:
            return Bars((), tuple(() for _ in indexes), sample)
        transposed = list(zip(*rows))
        times = tuple(_time_value(value, daily) for value in transposed[0])
        columns = tuple(transposed[index] for index in indexes) if aggregate else tuple(transposed[1:])
        return Bars(times, columns, sample)
