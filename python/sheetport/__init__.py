"""SheetPortAp from Python: the symbol, quote and history dialogs and their results.

    import sheetport
    with sheetport.Session(lang="tw") as s:
        s.play(lambda d: ...)          # headless: act on the next dialog
        selection = s.quote_wizard()   # a QuoteSelection, or None when cancelled

See docs/python.md."""

from .dialog import Control, Dialog, DialogKind, Handler
from .errors import (
    ActionError,
    ArgumentError,
    DisplayError,
    Error,
    HandlerError,
    NotFoundError,
    StateError,
    WrongThreadError,
)
from .results import (
    Field,
    FormulaLayout,
    Frequency,
    HistField,
    HistHelperSelection,
    HistorySelection,
    KSelection,
    QuoteSelection,
    ServerType,
    Symbol,
)
from .session import Session, frequency_labels


def version() -> str:
    """The C library's version, "major.minor.patch"."""
    from . import _library

    return _library.lib().sheetport_version().decode()


def has_feature(name: str) -> bool:
    """Whether the C library has a feature ("headless", "display", "parent-window", "threads", ...)."""
    from . import _library

    return bool(_library.lib().sheetport_has_feature(_library.text_argument(name, "name")))


__all__ = [
    "ActionError",
    "ArgumentError",
    "Control",
    "Dialog",
    "DialogKind",
    "DisplayError",
    "Error",
    "Field",
    "FormulaLayout",
    "Frequency",
    "Handler",
    "HandlerError",
    "HistField",
    "HistHelperSelection",
    "HistorySelection",
    "KSelection",
    "NotFoundError",
    "QuoteSelection",
    "ServerType",
    "Session",
    "StateError",
    "Symbol",
    "WrongThreadError",
    "frequency_labels",
    "has_feature",
    "version",
]
