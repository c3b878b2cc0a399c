"""The exceptions of the sheetport package, one per result code of the C library."""

from __future__ import annotations

from typing import Dict, Type


class Error(Exception):
    """A call into the library failed; ``str(error)`` is the library's reason.

    ``code`` is the C result code (a negative ``SHEETPORT_ERROR_*`` value)."""

    def __init__(self, reason: str, code: int = -8) -> None:
        super().__init__(reason)
        self.reason = reason
        self.code = code


class ArgumentError(Error, ValueError):
    """A value the library refused: bad UTF-8, too long, out of range."""


class StateError(Error):
    """A call in the wrong order: not started, started twice, a dialog already open."""


class WrongThreadError(Error):
    """A dialog call (or shut-down) from a thread that does not own the windows."""


class NotFoundError(Error, LookupError):
    """A lookup met an unknown symbol code, field id or frequency."""


class ActionError(Error):
    """An action or read on an open dialog could not be done (no such control, ...)."""


class HandlerError(Error):
    """A dialog handler failed; the dialog was cancelled."""


class DisplayError(Error):
    """Real windows were asked for and cannot be shown."""


_BY_CODE: Dict[int, Type[Error]] = {
    -1: ArgumentError,
    -2: StateError,
    -3: WrongThreadError,
    -4: NotFoundError,
    -5: ActionError,
    -6: HandlerError,
    -7: DisplayError,
}


def error_for(code: int, reason: str) -> Error:
    """The exception for a failing result code."""
    if code == -9:
        return Error(reason or "out of memory", code)
    return _BY_CODE.get(code, Error)(reason, code)
