"""What the dialogs return: enums and frozen dataclasses."""

from __future__ import annotations

import datetime
import enum
from dataclasses import dataclass
from typing import Optional, Tuple


class FormulaLayout(enum.IntEnum):
    """How the quote wizard lays its formulas out (radio 601 or 602)."""

    ALL_FIELDS_IN_CELL = 0
    ONE_FIELD_PER_CELL = 1


class ServerType(enum.IntEnum):
    """Which quote server the formulas call."""

    DDE = 0
    RTD = 1


class Frequency(enum.IntEnum):
    """The bar period of history and K-line data (the values hosts receive)."""

    TICK = 1
    MIN1 = 2
    MIN5 = 3
    MIN10 = 4
    MIN15 = 5
    MIN30 = 6
    MIN60 = 7
    DAY = 8
    WEEK = 9
    MONTH = 10
    ADJ_DAY = 11
    ADJ_WEEK = 12
    ADJ_MONTH = 13
    QUARTER = 14
    HALF_YEAR = 15
    YEAR = 16
    MIN20 = 17
    MIN3 = 18
    MIN45 = 19
    MIN90 = 20
    MIN120 = 21
    MIN180 = 22

    def label(self, lang: Optional[str] = None) -> str:
        """The product's own label of this frequency, in "tw" or "cn" (None:
        the running session's language, else the process's)."""
        from .session import frequency_labels

        return frequency_labels([int(self)], lang)[0]


@dataclass(frozen=True)
class Symbol:
    """A chosen symbol: its code ("2330.TW") and caption ("台積電(2330)")."""

    code: str
    caption: str


@dataclass(frozen=True)
class Field:
    """A quote field: its id and name."""

    id: int
    name: str


@dataclass(frozen=True)
class HistField:
    """A history field: its id (6501...), code (F001...) and name."""

    id: int
    code: str
    name: str


@dataclass(frozen=True)
class QuoteSelection:
    """The quote wizard's result."""

    symbols: Tuple[Symbol, ...]
    fields: Tuple[Field, ...]
    layout: FormulaLayout
    server: ServerType


@dataclass(frozen=True)
class HistorySelection:
    """The history wizard's result: a count of bars (``length``; ``start`` and
    ``end`` None) or a date range (``start`` and ``end``; ``length`` None)."""

    symbols: Tuple[Symbol, ...]
    fields: Tuple[HistField, ...]
    frequency: Frequency
    length: Optional[int]
    start: Optional[datetime.date]
    end: Optional[datetime.date]


@dataclass(frozen=True)
class HistHelperSelection:
    """The history data helper's result."""

    symbol: Symbol
    frequency: Frequency
    length: int
    fields: Tuple[HistField, ...]


@dataclass(frozen=True)
class KSelection:
    """The K-line data helper's result."""

    symbol: Symbol
    frequency: Frequency
    length: int


def frequency_of(value: int) -> "Frequency | int":
    """The Frequency of a value the library gave (the int itself when unknown)."""
    try:
        return Frequency(value)
    except ValueError:
        return value


def date_of(yyyymmdd: int) -> Optional[datetime.date]:
    """A yyyymmdd number as a date; None for -1 (no date)."""
    if yyyymmdd < 0:
        return None
    return datetime.date(yyyymmdd // 10000, yyyymmdd // 100 % 100, yyyymmdd % 100)
