"""The session: start-up on a data folder, the dialogs, their results and the lookups."""

from __future__ import annotations

import ctypes
import os
from typing import Any, Callable, Iterable, List, Optional, Tuple, TypeVar, Union

from . import _library as L
from .dialog import Handler, Play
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
    date_of,
    frequency_of,
)

T = TypeVar("T")
PathType = Union[str, "os.PathLike[str]", None]


def frequency_labels(frequencies: Iterable[int], lang: Optional[str] = None) -> List[str]:
    """The product's labels of frequency values, in "tw" or "cn" (None: the
    running session's language, else the process's). Needs no session."""
    values = L.int_array(list(frequencies), "frequencies")
    lang_bytes = L.text_argument(lang, "lang", optional=True)
    return L.take_strings(lambda out: L.lib().sheetport_frequency_labels(values, len(values), lang_bytes, out))


def _check_window_id(xid: Optional[int]) -> None:
    if xid is not None and (isinstance(xid, bool) or not isinstance(xid, int)):
        raise TypeError(f"an X11 window id (parent) is an int or None, not {type(xid).__name__}")
    if xid is not None and not 0 <= xid < 2**32:
        raise L.ArgumentError(f"no X11 window id: {xid}", -1)


class Session:
    """The library started on a data folder; one at a time per process.

    ``data``: the data folder (None: the library's own USER/Data).
    ``lang``: "tw" (Traditional Chinese) or "cn" (Simplified); it becomes the
    process's interface language while the session runs. None keeps the
    process's choice (SHEETPORT_LANG, else the locale).
    ``display``: open real windows (needs an X display) instead of playing the
    dialogs headless only. ``parent``: an X11 window id the dialogs stay above
    and are modal over.

    The thread that makes the Session owns the windows: the dialog calls and
    close() must come from it. Lookups and the result getters may come from
    any thread."""

    def __init__(
        self,
        data: PathType = None,
        lang: Optional[str] = "tw",
        display: bool = False,
        parent: Optional[int] = None,
    ) -> None:
        self._open = False
        self._next_handler: Optional[Handler] = None
        data_bytes = L.path_argument(data, "data")
        if lang is not None and not isinstance(lang, str):
            raise TypeError(f"lang must be a str or None, not {type(lang).__name__}")
        if not isinstance(display, bool):
            raise TypeError(f"display must be a bool, not {type(display).__name__}")
        _check_window_id(parent)
        lang_bytes = L.text_argument(lang, "lang", optional=True)
        L.check(L.lib().sheetport_init(data_bytes, lang_bytes, L.INIT_DISPLAY if display else 0))
        self._open = True
        if parent:
            try:
                self.set_parent(parent)
            except BaseException:
                self.close()
                raise

    # Life cycle.
    def close(self) -> None:
        """Shuts the library down; a second call does nothing."""
        if self._open:
            L.check(L.lib().sheetport_fini())
            self._open = False

    def __enter__(self) -> "Session":
        return self

    def __exit__(self, *exc: Any) -> None:
        self.close()

    @property
    def closed(self) -> bool:
        return not self._open

    @property
    def lang(self) -> str:
        """The session's interface language, "tw" or "cn"."""
        return (L.lib().sheetport_lang() or b"tw").decode()

    def update(self) -> None:
        """Makes the symbol library re-read its database."""
        L.check(L.lib().sheetport_update())

    def set_parent(self, xid: Optional[int]) -> None:
        """The X11 window the next dialogs stay above (None: none)."""
        _check_window_id(xid)
        L.check(L.lib().sheetport_set_parent_window(xid or 0))

    # Dialogs.
    def play(self, handler: Handler) -> None:
        """Plays the next dialog call headless with handler, which receives the
        open sheetport.Dialog and acts on it. Whatever is still open when it
        returns is cancelled; an exception it raises cancels the dialog and is
        raised again by the dialog call."""
        if not callable(handler):
            raise TypeError(f"a handler must be callable, not {type(handler).__name__}")
        self._next_handler = handler

    def _run(self, function: str, result: Callable[[], T]) -> Optional[T]:
        handler, self._next_handler = self._next_handler, None
        play = Play()
        try:
            callback = play.callback(handler) if handler else ctypes.cast(None, L.HANDLER)
            code = getattr(L.lib(), function)(callback, None)
        finally:
            play.close()
        if play.exception is not None:
            raise play.exception
        if L.check(code) == L.CANCELLED:
            return None
        return result()

    def quote_wizard(self) -> Optional[QuoteSelection]:
        """The quote wizard; its result, or None when cancelled."""
        return self._run("sheetport_quote_wizard", self.quote_selection)

    def history_wizard(self) -> Optional[HistorySelection]:
        """The history wizard; its result, or None when cancelled."""
        return self._run("sheetport_history_wizard", self.history_selection)

    def hist_helper(self) -> Optional[HistHelperSelection]:
        """The history data helper; its result, or None when cancelled."""
        return self._run("sheetport_hist_helper", self.hist_helper_selection)

    def k_helper(self) -> Optional[KSelection]:
        """The K-line data helper; its result, or None when cancelled."""
        return self._run("sheetport_k_helper", self.k_selection)

    # Results of the last finished dialogs.
    def quote_selection(self) -> QuoteSelection:
        """What the last finished quote wizard chose."""
        out = L.QuoteDetails()
        L.check(L.lib().sheetport_get_quote_details(ctypes.byref(out)))
        try:
            chosen = out.selection
            symbols = tuple(map(Symbol, chosen.symbols.to_list(), out.captions.to_list()))
            fields = tuple(map(Field, chosen.fields.to_list(), out.field_names.to_list()))
            layout, server = chosen.formula_layout, chosen.server_type
        finally:
            L.lib().sheetport_free_quote_details(ctypes.byref(out))
        return QuoteSelection(symbols=symbols, fields=fields, layout=FormulaLayout(layout), server=ServerType(server))

    def history_selection(self) -> HistorySelection:
        """What the last finished history wizard chose."""
        out = L.HistorySelection()
        L.check(L.lib().sheetport_get_history_selection(ctypes.byref(out)))
        try:
            symbols = self._symbols(out.symbols)
            ids = out.fields.to_list()
            frequency, length, start, end = out.frequency, out.length, out.start, out.end
        finally:
            L.lib().sheetport_free_history_selection(ctypes.byref(out))
        ranged = start >= 0
        return HistorySelection(
            symbols=symbols,
            fields=self._hist_fields(ids),
            frequency=frequency_of(frequency),
            length=None if ranged else length,
            start=date_of(start) if ranged else None,
            end=date_of(end) if ranged else None,
        )

    def hist_helper_selection(self) -> HistHelperSelection:
        """What the last finished history data helper chose."""
        out = L.HistHelperSelection()
        L.check(L.lib().sheetport_get_hist_helper_selection(ctypes.byref(out)))
        try:
            code = L.c_text(out.symbol)
            frequency, length, ids = out.frequency, out.length, out.fields.to_list()
        finally:
            L.lib().sheetport_free_hist_helper_selection(ctypes.byref(out))
        return HistHelperSelection(self._symbol(code), frequency_of(frequency), length, self._hist_fields(ids))

    def k_selection(self) -> KSelection:
        """What the last finished K-line data helper chose."""
        out = L.KSelection()
        L.check(L.lib().sheetport_get_k_selection(ctypes.byref(out)))
        try:
            code = L.c_text(out.symbol)
            frequency, length = out.frequency, out.length
        finally:
            L.lib().sheetport_free_k_selection(ctypes.byref(out))
        return KSelection(self._symbol(code), frequency_of(frequency), length)

    def _symbols(self, codes: L.Strings) -> Tuple[Symbol, ...]:
        """Symbols of codes the library gave: their captions are looked up
        with the library's own array, which needs no checking or copying."""
        captions = L.take_strings(lambda out: L.lib().sheetport_symbol_captions(codes.items, codes.count, out))
        return tuple(map(Symbol, codes.to_list(), captions))

    def _symbol(self, code: str) -> Symbol:
        return Symbol(code, self.symbol_captions([code])[0] if code else "")

    def _hist_fields(self, ids: List[int]) -> Tuple[HistField, ...]:
        names = self.hist_field_names(ids)
        return tuple(HistField(i, code, name) for i, (code, name) in zip(ids, names))

    # Lookups.
    def symbol_captions(self, codes: Iterable[str]) -> List[str]:
        """"name(code)" captions of symbol codes (NotFoundError names an unknown code)."""
        array = L.text_array(list(codes) if not isinstance(codes, (str, bytes)) else codes, "codes")
        return L.take_strings(lambda out: L.lib().sheetport_symbol_captions(array, len(array), out))

    def symbol_names(self, codes: Iterable[str]) -> List[str]:
        """The names of symbol codes."""
        array = L.text_array(list(codes) if not isinstance(codes, (str, bytes)) else codes, "codes")
        return L.take_strings(lambda out: L.lib().sheetport_symbol_names(array, len(array), out))

    def symbol_display_codes(self, codes: Iterable[str]) -> List[str]:
        """The codes as captions show them ("2330" for "2330.TW")."""
        array = L.text_array(list(codes) if not isinstance(codes, (str, bytes)) else codes, "codes")
        return L.take_strings(lambda out: L.lib().sheetport_symbol_display_codes(array, len(array), out))

    def field_names(self, ids: Iterable[int]) -> List[str]:
        """The names of quote field ids."""
        array = L.int_array(list(ids) if not isinstance(ids, (str, bytes)) else ids, "ids")
        return L.take_strings(lambda out: L.lib().sheetport_field_names(array, len(array), out))

    def hist_field_names(self, ids: Iterable[int]) -> List[Tuple[str, str]]:
        """(code, name) of history field ids (6501...)."""
        array = L.int_array(list(ids) if not isinstance(ids, (str, bytes)) else ids, "ids")
        codes, names = L.Strings(), L.Strings()
        L.check(L.lib().sheetport_hist_field_names(array, len(array), ctypes.byref(codes), ctypes.byref(names)))
        try:
            return list(zip(codes.to_list(), names.to_list()))
        finally:
            L.lib().sheetport_free_strings(ctypes.byref(codes))
            L.lib().sheetport_free_strings(ctypes.byref(names))

    def frequency_label(self, frequency: int, lang: Optional[str] = None) -> str:
        """The product's label of a frequency value (lang None: the session's)."""
        return frequency_labels([frequency], lang)[0]

    def __repr__(self) -> str:
        return f"<sheetport.Session {'closed' if self.closed else self.lang}>"
