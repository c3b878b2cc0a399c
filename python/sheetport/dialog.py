"""The open dialog a headless handler acts on."""

from __future__ import annotations

import ctypes
import datetime
import enum
from typing import Any, Callable, List, Optional, Union

from . import _library as L
from .errors import StateError

Control = Union[int, str]
"""A control as scripts name it: its id (1001), a path ("781/745") or a button word ("Next")."""

Handler = Callable[["Dialog"], None]


class DialogKind(enum.IntEnum):
    """What kind of window a Dialog is."""

    DIALOG = 1
    WIZARD = 2
    MESSAGE_BOX = 3
    SEARCH = 4
    DATE_PICKER = 5


def _control(ctl: Any) -> bytes:
    if isinstance(ctl, bool) or not isinstance(ctl, (int, str)):
        raise TypeError(f"a control is an int id or a str name, not {type(ctl).__name__}")
    data = L.text_argument(str(ctl), "control")
    assert data is not None
    return data


class Play:
    """One dialog call's handlers: keeps every callback alive until the call
    returns, remembers the first exception a handler raised, and closes the
    Dialog objects it made so that none is used after its window."""

    def __init__(self) -> None:
        self.callbacks: List[Any] = []
        self.dialogs: List[Dialog] = []
        self.exception: Optional[BaseException] = None

    def callback(self, handler: Handler) -> Any:
        if not callable(handler):
            raise TypeError(f"a handler must be callable, not {type(handler).__name__}")

        def run(pointer: int, _user: Any) -> int:
            dialog = Dialog(pointer, self)
            self.dialogs.append(dialog)
            try:
                handler(dialog)
                return L.OK
            except BaseException as e:  # noqa: B902 - re-raised by the dialog call
                if self.exception is None:
                    self.exception = e
                reason = f"{type(e).__name__}: {e}".encode("utf-8", "replace")[: L.MAX_TEXT]
                L.lib().sheetport_dialog_fail(pointer, reason)
                return L.ERROR_HANDLER
            finally:
                dialog._pointer = None

        function = L.HANDLER(run)
        self.callbacks.append(function)
        return function

    def close(self) -> None:
        for dialog in self.dialogs:
            dialog._pointer = None
        self.callbacks.clear()


class Dialog:
    """An open modal window (a wizard, a dialog, a message box, the search
    dialog or the date picker), valid while its handler runs. Every action
    acts as a person would, through the same automation scripts use
    (docs/scripts.md); actions on a disabled control do nothing. Failures
    raise sheetport.ActionError with the library's reason."""

    def __init__(self, pointer: int, play: Play) -> None:
        self._pointer: Optional[int] = pointer
        self._play = play

    def _p(self) -> int:
        if self._pointer is None:
            raise StateError("the dialog is closed (a Dialog is valid only while its handler runs)", -2)
        return self._pointer

    def _call(self, name: str, *args: Any) -> int:
        return L.check(getattr(L.lib(), name)(self._p(), *args))

    # What is open.
    @property
    def id(self) -> int:
        """The template id of the dialog or of the wizard's showing page; a
        message box's string id (0 for a composed text)."""
        return self._call("sheetport_dialog_id")

    @property
    def kind(self) -> DialogKind:
        return DialogKind(self._call("sheetport_dialog_kind"))

    @property
    def caption(self) -> str:
        return L.take_text(lambda out: L.lib().sheetport_dialog_caption(self._p(), out))

    @property
    def message(self) -> str:
        """A message box's text."""
        return L.take_text(lambda out: L.lib().sheetport_dialog_message(self._p(), out))

    # Actions.
    def click(self, ctl: Control) -> None:
        self._call("sheetport_dialog_click", _control(ctl))

    def type(self, ctl: Control, text: str) -> None:
        """Focuses an edit and replaces its whole text by typing text."""
        self._call("sheetport_dialog_type", _control(ctl), L.text_argument(text, "text"))

    def key(self, name: str, ctrl: bool = False, shift: bool = False, on: Optional[Control] = None) -> None:
        """Presses a key (Return Tab Escape Up Down Left Right Home End Space
        Delete Backspace PageUp PageDown F4), on control ``on`` or where the focus is."""
        mods = (L.MOD_CTRL if ctrl else 0) | (L.MOD_SHIFT if shift else 0)
        self._call("sheetport_dialog_key", L.text_argument(name, "key"), mods, None if on is None else _control(on))

    def focus(self, ctl: Control) -> None:
        self._call("sheetport_dialog_focus", _control(ctl))

    def select(self, ctl: Control, row: int, ctrl: bool = False, shift: bool = False) -> None:
        """Clicks row of a list box or list view, with Ctrl or Shift held."""
        mods = (L.MOD_CTRL if ctrl else 0) | (L.MOD_SHIFT if shift else 0)
        self._call("sheetport_dialog_select", _control(ctl), L.int_argument(row, "row"), mods)

    def dblclick(self, ctl: Control, row: int) -> None:
        self._call("sheetport_dialog_dblclick", _control(ctl), L.int_argument(row, "row"))

    def choose(self, ctl: Control, item: Union[int, str]) -> None:
        """Picks an item of a drop-down list by index or by its exact text."""
        if isinstance(item, str):
            self._call("sheetport_dialog_choose_text", _control(ctl), L.text_argument(item, "item"))
        else:
            self._call("sheetport_dialog_choose", _control(ctl), L.int_argument(item, "item"))

    def scroll(self, ctl: Control) -> None:
        """Scrolls a list one row down with its scroll bar."""
        self._call("sheetport_dialog_scroll", _control(ctl))

    def next(self) -> None:
        self._call("sheetport_dialog_next")

    def back(self) -> None:
        self._call("sheetport_dialog_back")

    def finish(self) -> None:
        self._call("sheetport_dialog_finish")

    def cancel(self) -> None:
        """Cancels the window (its Cancel button; the search dialog and date picker too)."""
        self._call("sheetport_dialog_cancel")

    def answer(self, button: str) -> None:
        """Presses "OK", "Yes", "No" or "Cancel" of the open message box."""
        self._call("sheetport_dialog_answer", L.text_argument(button, "button"))

    def pick(self, row: Optional[int]) -> None:
        """The symbol search dialog: confirms result row (None cancels it)."""
        self._call("sheetport_dialog_pick", -1 if row is None else L.int_argument(row, "row"))

    def pick_date(self, date: Optional[datetime.date]) -> None:
        """The date picker: picks a date (None cancels it)."""
        if date is None:
            self._call("sheetport_dialog_pick_date", 0, 0, 0)
        elif isinstance(date, datetime.date):
            self._call("sheetport_dialog_pick_date", date.year, date.month, date.day)
        else:
            raise TypeError(f"a date must be a datetime.date or None, not {type(date).__name__}")

    def expect_dialog(self, handler: Handler) -> None:
        """Gives the handler of the next window opened from this one (a message
        box, the search dialog, the date picker); call it before the action
        that opens that window. A handler given so and not used fails the dialog call."""
        self._call("sheetport_dialog_expect", self._play.callback(handler), None)

    # Reads (hidden controls too).
    def text(self, ctl: Control) -> str:
        name = _control(ctl)
        return L.take_text(lambda out: L.lib().sheetport_dialog_text(self._p(), name, out))

    def items(self, ctl: Control) -> List[str]:
        """Item texts of a list box or combo box; list view rows with their columns joined by a tab."""
        name = _control(ctl)
        return L.take_strings(lambda out: L.lib().sheetport_dialog_items(self._p(), name, out))

    def selection(self, ctl: Control) -> List[int]:
        """Selected item or row indexes, ascending."""
        out = L.Ints()
        L.check(L.lib().sheetport_dialog_selection(self._p(), _control(ctl), ctypes.byref(out)))
        try:
            return out.to_list()
        finally:
            L.lib().sheetport_free_ints(ctypes.byref(out))

    def enabled(self, ctl: Control) -> bool:
        return bool(self._call("sheetport_dialog_enabled", _control(ctl)))

    def visible(self, ctl: Control) -> bool:
        return bool(self._call("sheetport_dialog_visible", _control(ctl)))

    def checked(self, ctl: Control) -> int:
        """0, 1, or 2 for an indeterminate check box."""
        return self._call("sheetport_dialog_checked", _control(ctl))

    def __repr__(self) -> str:
        if self._pointer is None:
            return "<sheetport.Dialog (closed)>"
        return f"<sheetport.Dialog {self.kind.name} {self.id} {self.caption!r}>"
