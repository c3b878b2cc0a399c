"""History bars as table rows: a Calc date number, then one value per field."""

import threading

from . import runtime
from .arguments import calc_date_number

_sources = {}
_lock = threading.Lock()


def source(data_folder):
    """The history source of a data folder, opened once."""
    with _lock:
        found = _sources.get(data_folder)
        if found is None:
            runtime.prepare()
            from sheetport.history import HistorySource
            found = _sources[data_folder] = HistorySource(data=data_folder)
        return found


def history_table(data_folder, symbol, field_ids, frequency, count=None, start=None, end=None):
    """The rows of the bars, and whether they are generated sample bars."""
    bars = source(data_folder).bars(symbol, list(field_ids), int(frequency), count=count, start=start, end=end)
    rows = []
    for index, moment in enumerate(bars.times):
        rows.append([calc_date_number(moment)] + [column[index] for column in bars.columns])
    return rows, bars.sample


def history_rows(data_folder, symbol, field_ids, frequency, count=None, start=None, end=None):
    return history_table(data_folder, symbol, field_ids, frequency, count=count, start=start, end=end)[0]

