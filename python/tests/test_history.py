"""sheetport.history over the build's sample bars and over bars that
'sheetport data import-bars' wrote into a data folder of the test's own."""

from __future__ import annotations

import datetime
import os
import pathlib
import shutil
import sqlite3

import pytest

from sheetport import history
from sheetport.history import Bars, HistoryError, HistorySource
from quote_server_support import DATA, run

OPEN, HIGH, LOW, CLOSE, ADJ_CLOSE, VOLUME, OI = 6501, 6502, 6503, 6504, 6508, 6509, 6510
DAY, WEEK, MONTH, QUARTER, HALF_YEAR, YEAR = 8, 9, 10, 14, 15, 16
MIN1, MIN5, MIN60 = 2, 3, 7
ADJ_DAY = 11
D = datetime.date


@pytest.fixture(scope="module")
def sample():
    with HistorySource(DATA) as source:
        yield source


@pytest.fixture
def folder(tmp_path):
    """A data folder with the sample symbol database and no bars."""
    shutil.copy(DATA / "symbols.db", tmp_path / "symbols.db")
    return tmp_path


def write_csv(folder: pathlib.Path, name: str, text: str) -> pathlib.Path:
    path = folder / name
    path.write_text(text, encoding="utf-8")
    return path


def import_bars(folder, *files, options=()):
    return run("data", "import-bars", *options, str(folder), *map(str, files))


# -- the sample bars ---------------------------------------------------------

def test_sample_bars_are_marked_and_complete(sample):
    bars = sample.bars("2330.TW", [OPEN, HIGH, LOW, CLOSE, VOLUME], DAY)
    assert bars.sample is True
    assert len(bars.times) == 500 and bars.times[-1] == D(2026, 12, 24)
    assert all(t.weekday() < 5 for t in bars.times)
    for o, h, l, c, v in zip(*bars.columns):
        assert l <= min(o, c) and h >= max(o, c) and v > 0


def test_count_gives_the_last_bars_and_range_the_dates_inside(sample):
    everything = sample.bars("2330.TW", [CLOSE], DAY)
    last5 = sample.bars("2330.TW", [CLOSE], DAY, count=5)
    assert last5.times == everything.times[-5:] and last5.columns[0] == everything.columns[0][-5:]
    ranged = sample.bars("2330.TW", [CLOSE], DAY, start=D(2026, 12, 1), end=D(2026, 12, 10))
    assert ranged.times[0] == D(2026, 12, 1) and ranged.times[-1] == D(2026, 12, 10) and len(ranged.times) == 8
    both = sample.bars("2330.TW", [CLOSE], DAY, count=3, start=D(2026, 12, 1), end=D(2026, 12, 10))
    assert both.times == ranged.times[-3:]
    assert sample.bars("2330.TW", [CLOSE], DAY, count=0) == Bars((), ((),), True)


@pytest.mark.parametrize("frequency, key", [
    (WEEK, lambda d: d.isocalendar()[:2]),
    (MONTH, lambda d: (d.year, d.month)),
    (QUARTER, lambda d: (d.year, (d.month - 1) // 3)),
    (HALF_YEAR, lambda d: (d.year, (d.month - 1) // 6)),
    (YEAR, lambda d: d.year),
])
def test_longer_bars_are_made_from_the_daily_ones(sample, frequency, key):
    fields = [OPEN, HIGH, LOW, CLOSE, VOLUME]
    daily = sample.bars("2330.TW", fields, DAY)
    groups = {}
    for i, day in enumerate(daily.times):
        groups.setdefault(key(day), []).append(i)
    expected_times = tuple(daily.times[g[-1]] for g in groups.values())
    made = sample.bars("2330.TW", fields, frequency)
    assert made.times == expected_times
    for n, g in enumerate(groups.values()):
        o, h, l, c, v = (column[n] for column in made.columns)
        assert o == daily.columns[0][g[0]] and c == daily.columns[3][g[-1]]
        assert h == max(daily.columns[1][i] for i in g) and l == min(daily.columns[2][i] for i in g)
        assert v == pytest.approx(sum(daily.columns[4][i] for i in g))
    # A count of made bars is the same as the tail of all of them.
    tail = sample.bars("2330.TW", fields, frequency, count=3)
    assert tail.times == made.times[-3:] and all(t == m[-3:] for t, m in zip(tail.columns, made.columns))


def test_minute_bars_are_grouped_by_their_end_time(sample):
    minutes = sample.bars("2330.TW", [OPEN, CLOSE, VOLUME], MIN1, start=D(2026, 12, 24), end=D(2026, 12, 24))
    assert minutes.times[0] == datetime.datetime(2026, 12, 24, 9, 1)
    five = sample.bars("2330.TW", [OPEN, CLOSE, VOLUME], MIN5, start=D(2026, 12, 24), end=D(2026, 12, 24))
    assert five.times[:2] == (datetime.datetime(2026, 12, 24, 9, 5), datetime.datetime(2026, 12, 24, 9, 10))
    assert len(five.times) == 54
    assert five.columns[0][0] == minutes.columns[0][0] and five.columns[1][0] == minutes.columns[1][4]
    assert five.columns[2][0] == pytest.approx(sum(minutes.columns[2][:5]))
    hourly = sample.bars("2330.TW", [CLOSE], MIN60, count=5)
    assert hourly.times[-1] == datetime.datetime(2026, 12, 24, 13, 30)


@pytest.mark.parametrize("symbol, fields, frequency, message", [
    ("NOSUCH.TW", [CLOSE], DAY, "unknown symbol NOSUCH.TW"),
    ("2330.TW", [6500], DAY, "unknown history field 6500"),
    ("2330.TW", [6574], DAY, "unknown history field 6574"),
    ("2330.TW", [6515], DAY, "history field 6515 is not carried by bars"),
    ("2330.TW", [CLOSE], 0, "unknown frequency 0"),
    ("2330.TW", [CLOSE], 23, "unknown frequency 23"),
    ("2330.TW", [CLOSE], 1, "no tick bars for 2330.TW"),
])
def test_unknown_requests_are_refused_with_their_reason(sample, symbol, fields, frequency, message):
    with pytest.raises(HistoryError, match=message):
        sample.bars(symbol, fields, frequency)


def test_a_folder_without_bars_says_so(folder):
    with pytest.raises(HistoryError, match="has no bars yet"):
        HistorySource(folder).bars("2330.TW", [CLOSE], DAY)


def test_a_database_damaged_past_its_first_page_fails_the_read_with_its_path(folder):
    import_bars(folder, write_csv(folder, "2330.TW.csv", SPELLINGS[0][1]))
    path = folder / "bars.db"
    data = bytearray(path.read_bytes())
    page_size = int.from_bytes(data[16:18], "big")
    data[page_size:] = b"\xa5" * (len(data) - page_size)  # header and schema stay whole
    path.write_bytes(bytes(data))
    with pytest.raises(HistoryError, match=str(path)):
        HistorySource(folder).bars("2330.TW", [CLOSE], DAY)


# -- import-bars -------------------------------------------------------------

SPELLINGS = [
    ("yahoo.csv", "Date,Open,High,Low,Close,Adj Close,Volume\n"
                  "2024-01-02,100,110,95,105,52.5,1000\n2024-01-03,105,108,101,107,53.5,1200\n"),
    ("chinese.csv", "日期,開盤價,最高價,最低價,收盤價,成交股數\n"
                    "2024/01/02,100,110,95,105,1000\n2024/01/03,105,108,101,107,1200\n"),
    ("metastock.txt", "<TICKER>,<PER>,<DATE>,<TIME>,<OPEN>,<HIGH>,<LOW>,<CLOSE>,<VOL>\n"
                      "2330.TW,D,20240103,000000,105,108,101,107,1200\n2330.TW,D,20240102,000000,100,110,95,105,1000\n"),
    ("semicolons.csv", "\ufeffdate;open;high;low;close;vol\n"
                       "20240102;100;110;95;105;\"1,000\"\n20240103;105;108;101;107;\"1,200\"\n"),
]


@pytest.mark.parametrize("name, text", SPELLINGS, ids=[s[0] for s in SPELLINGS])
def test_the_usual_csv_spellings_import(folder, name, text):
    path = write_csv(folder, name, text)
    done = import_bars(folder, path, options=("--symbol", "2330.TW"))
    assert done.returncode == 0, done.stderr
    assert "imported 2 bars of 1 series" in done.stdout
    bars = HistorySource(folder).bars("2330.TW", [OPEN, HIGH, LOW, CLOSE, VOLUME], DAY)
    assert bars.sample is False
    assert bars.times == (D(2024, 1, 2), D(2024, 1, 3))
    assert bars.columns == ((100, 105), (110, 108), (95, 101), (105, 107), (1000, 1200))


def test_adjusted_close_gives_the_adjusted_prices(folder):
    import_bars(folder, write_csv(folder, "2330.TW.csv", SPELLINGS[0][1]))
    source = HistorySource(folder)
    assert source.bars("2330.TW", [ADJ_CLOSE, 6505], DAY).columns == ((52.5, 53.5), (50, 52.5))
    assert source.bars("2330.TW", [CLOSE], ADJ_DAY).columns == ((52.5, 53.5),)


def test_intraday_rows_import_as_minute_bars(folder):
    text = "Date,Time,Open,High,Low,Close,Volume,OI\n" + "".join(
        "2024-01-02,09:%02d,%d,%d,%d,%d,10,%d\n" % (m, 100 + m, 102 + m, 99 + m, 101 + m, 5000 + m) for m in range(1, 11))
    done = import_bars(folder, write_csv(folder, "2330.TW.csv", text))
    assert done.returncode == 0, done.stderr
    assert "2330.TW 1min: 10 bars" in done.stdout
    five = HistorySource(folder).bars("2330.TW", [OPEN, CLOSE, VOLUME, OI], MIN5)
    assert five.times == (datetime.datetime(2024, 1, 2, 9, 5), datetime.datetime(2024, 1, 2, 9, 10))
    assert five.columns == ((101, 106), (106, 111), (50, 50), (5005, 5010))


BAD_ROWS = (
    "Date,Open,High,Low,Close,Volume\n"
    "2024-01-02,100,110,95,105,1000\n"
    "2024-13-01,100,110,95,105,1000\n"      # 3: no such month
    "2024-01-04,abc,110,95,105,1000\n"      # 4: open not a number
    "2024-01-05,100,90,95,105,1000\n"       # 5: high below the others
    "2024-01-08,100,110,95,105,-1\n"        # 6: negative volume
    "2024-01-09,100,110,95,,1000\n"         # 7: no close
    "2024-01-02,100,110,95,105,1000\n"      # 8: a second bar at line 2's time
    "2024-01-10,0,110,95,105,1000\n"        # 9: zero price
)


def test_bad_rows_are_refused_with_file_and_line_and_the_old_bars_kept(folder):
    good = write_csv(folder, "2330.TW.csv", SPELLINGS[0][1])
    assert import_bars(folder, good).returncode == 0
    before = (folder / "bars.db").read_bytes()
    bad = write_csv(folder, "bad.csv", BAD_ROWS)
    done = import_bars(folder, bad, good, options=("--symbol", "2317.TW"))
    assert done.returncode == 1
    lines = [line.split(": ")[0] for line in done.stderr.splitlines() if line.startswith(str(bad))]
    assert lines == ["%s:%d" % (bad, n) for n in (3, 4, 5, 6, 7, 9, 8)]
    assert "7 errors; nothing was imported" in done.stderr
    assert (folder / "bars.db").read_bytes() == before


@pytest.mark.parametrize("text, options, reason", [
    ("", (), "the file is empty"),
    ("Date,Open,High,Close\n2024-01-02,1,2,1\n", (), "the header names no low column"),
    ("Date,Open,High,Low,Close\n2024-01-02 09:30,1,2,1,1\n", ("--frequency", "day"), "a time of day in day bars"),
    (SPELLINGS[0][1], ("--symbol", "NOSUCH.TW"), "unknown symbol NOSUCH.TW"),
])
def test_whole_file_faults_are_refused(folder, text, options, reason):
    done = import_bars(folder, write_csv(folder, "f.csv", text), options=options)
    assert done.returncode == 1 and reason in done.stderr
    assert not (folder / "bars.db").exists()


def test_new_bars_join_the_stored_ones_and_replace_sample_bars(folder):
    shutil.copy(DATA / "bars.db", folder / "bars.db")
    assert HistorySource(folder).bars("2330.TW", [CLOSE], DAY).sample
    import_bars(folder, write_csv(folder, "2330.TW.csv", SPELLINGS[0][1]))
    later = "Date,Open,High,Low,Close\n2024-01-03,1,1,1,1\n2024-01-04,2,2,2,2\n"
    assert import_bars(folder, write_csv(folder, "later.csv", later), options=("--symbol", "2330.TW")).returncode == 0
    bars = HistorySource(folder).bars("2330.TW", [CLOSE], DAY)
    assert bars.sample is False
    assert bars.times == (D(2024, 1, 2), D(2024, 1, 3), D(2024, 1, 4)) and bars.columns == ((105, 1, 2),)
    assert HistorySource(folder).bars("2317.TW", [CLOSE], DAY).sample  # other series keep their sample bars


def test_a_symbol_bundle_import_keeps_the_bars(folder):
    import_bars(folder, write_csv(folder, "2330.TW.csv", SPELLINGS[0][1]))
    source_root = pathlib.Path(os.environ.get("SHEETPORT_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))
    done = run("data", "import", str(source_root / "data" / "sample"), str(folder))
    assert done.returncode == 0, done.stderr
    assert HistorySource(folder).bars("2330.TW", [CLOSE], DAY).columns == ((105, 107),)


def test_the_bar_database_is_opened_read_only(folder):
    import_bars(folder, write_csv(folder, "2330.TW.csv", SPELLINGS[0][1]))
    source = HistorySource(folder)
    source.bars("2330.TW", [CLOSE], DAY)
    with pytest.raises(sqlite3.OperationalError, match="readonly"):
        source._open().execute("DELETE FROM bars")
