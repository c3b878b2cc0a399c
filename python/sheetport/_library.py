"""Loading libsheetport.so and declaring its functions for ctypes.

The library is looked for, in order: the path in ``$SHEETPORT_C_LIBRARY``; the
path the build or installation wrote into ``_location.py``; the dynamic
loader's search for ``libsheetport.so.0``."""

from __future__ import annotations

import ctypes
import os
import threading
from typing import Any, Callable, List, Optional

from .errors import ArgumentError, error_for

OK = 0
CANCELLED = 1
ERROR_HANDLER = -6
INIT_DISPLAY = 1
MOD_CTRL = 1
MOD_SHIFT = 2
MAX_TEXT = 65536


class Strings(ctypes.Structure):
    _fields_ = [
        ("count", ctypes.c_size_t),
        ("items", ctypes.POINTER(ctypes.c_char_p)),
        ("text", ctypes.c_void_p),
        ("text_size", ctypes.c_size_t),
    ]

    def to_list(self) -> List[str]:
        """The texts, decoded in one go from the block that holds them."""
        if not self.count:
            return []
        block = ctypes.string_at(self.text, self.text_size - 1)
        return block.decode("utf-8").split("\0")


class Ints(ctypes.Structure):
    _fields_ = [("count", ctypes.c_size_t), ("items", ctypes.POINTER(ctypes.c_int))]

    def to_list(self) -> List[int]:
        return self.items[: self.count] if self.count else []


class QuoteSelection(ctypes.Structure):
    _fields_ = [("symbols", Strings), ("fields", Ints), ("formula_layout", ctypes.c_int), ("server_type", ctypes.c_int)]


class QuoteDetails(ctypes.Structure):
    _fields_ = [("selection", QuoteSelection), ("captions", Strings), ("field_names", Strings)]


class HistorySelection(ctypes.Structure):
    _fields_ = [
        ("symbols", Strings),
        ("fields", Ints),
        ("frequency", ctypes.c_int),
        ("length", ctypes.c_int),
        ("start", ctypes.c_long),
        ("end", ctypes.c_long),
    ]


class HistHelperSelection(ctypes.Structure):
    _fields_ = [("symbol", ctypes.c_void_p), ("frequency", ctypes.c_int), ("length", ctypes.c_int), ("fields", Ints)]


class KSelection(ctypes.Structure):
    _fields_ = [("symbol", ctypes.c_void_p), ("frequency", ctypes.c_int), ("length", ctypes.c_int)]


DialogPointer = ctypes.c_void_p
HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, DialogPointer, ctypes.c_void_p)

_S = ctypes.POINTER(Strings)
_I = ctypes.POINTER(Ints)
_P = ctypes.c_char_p
_D = DialogPointer
_int = ctypes.c_int

# name: (result type, argument types)
_PROTOTYPES = {
    "sheetport_last_error": (ctypes.c_char_p, []),
    "sheetport_result_name": (ctypes.c_char_p, [_int]),
    "sheetport_version": (ctypes.c_char_p, []),
    "sheetport_has_feature": (_int, [_P]),
    "sheetport_free_strings": (None, [_S]),
    "sheetport_free_ints": (None, [_I]),
    "sheetport_free_string": (None, [ctypes.c_void_p]),
    "sheetport_init": (_int, [_P, _P, ctypes.c_uint]),
    "sheetport_fini": (_int, []),
    "sheetport_update": (_int, []),
    "sheetport_is_started": (_int, []),
    "sheetport_lang": (ctypes.c_char_p, []),
    "sheetport_set_parent_window": (_int, [ctypes.c_ulong]),
    "sheetport_quote_wizard": (_int, [HANDLER, ctypes.c_void_p]),
    "sheetport_history_wizard": (_int, [HANDLER, ctypes.c_void_p]),
    "sheetport_hist_helper": (_int, [HANDLER, ctypes.c_void_p]),
    "sheetport_k_helper": (_int, [HANDLER, ctypes.c_void_p]),
    "sheetport_get_quote_selection": (_int, [ctypes.POINTER(QuoteSelection)]),
    "sheetport_get_history_selection": (_int, [ctypes.POINTER(HistorySelection)]),
    "sheetport_get_hist_helper_selection": (_int, [ctypes.POINTER(HistHelperSelection)]),
    "sheetport_get_k_selection": (_int, [ctypes.POINTER(KSelection)]),
    "sheetport_free_quote_selection": (None, [ctypes.POINTER(QuoteSelection)]),
    "sheetport_get_quote_details": (_int, [ctypes.POINTER(QuoteDetails)]),
    "sheetport_free_quote_details": (None, [ctypes.POINTER(QuoteDetails)]),
    "sheetport_free_history_selection": (None, [ctypes.POINTER(HistorySelection)]),
    "sheetport_free_hist_helper_selection": (None, [ctypes.POINTER(HistHelperSelection)]),
    "sheetport_free_k_selection": (None, [ctypes.POINTER(KSelection)]),
    "sheetport_symbol_captions": (_int, [ctypes.POINTER(ctypes.c_char_p), ctypes.c_size_t, _S]),
    "sheetport_symbol_names": (_int, [ctypes.POINTER(ctypes.c_char_p), ctypes.c_size_t, _S]),
    "sheetport_symbol_display_codes": (_int, [ctypes.POINTER(ctypes.c_char_p), ctypes.c_size_t, _S]),
    "sheetport_field_names": (_int, [ctypes.POINTER(ctypes.c_int), ctypes.c_size_t, _S]),
    "sheetport_hist_field_names": (_int, [ctypes.POINTER(ctypes.c_int), ctypes.c_size_t, _S, _S]),
    "sheetport_frequency_labels": (_int, [ctypes.POINTER(ctypes.c_int), ctypes.c_size_t, _P, _S]),
    "sheetport_dialog_id": (_int, [_D]),
    "sheetport_dialog_kind": (_int, [_D]),
    "sheetport_dialog_caption": (_int, [_D, ctypes.POINTER(ctypes.c_void_p)]),
    "sheetport_dialog_message": (_int, [_D, ctypes.POINTER(ctypes.c_void_p)]),
    "sheetport_dialog_click": (_int, [_D, _P]),
    "sheetport_dialog_type": (_int, [_D, _P, _P]),
    "sheetport_dialog_key": (_int, [_D, _P, _int, _P]),
    "sheetport_dialog_focus": (_int, [_D, _P]),
    "sheetport_dialog_select": (_int, [_D, _P, _int, _int]),
    "sheetport_dialog_dblclick": (_int, [_D, _P, _int]),
    "sheetport_dialog_choose": (_int, [_D, _P, _int]),
    "sheetport_dialog_choose_text": (_int, [_D, _P, _P]),
    "sheetport_dialog_scroll": (_int, [_D, _P]),
    "sheetport_dialog_next": (_int, [_D]),
    "sheetport_dialog_back": (_int, [_D]),
    "sheetport_dialog_finish": (_int, [_D]),
    "sheetport_dialog_cancel": (_int, [_D]),
    "sheetport_dialog_answer": (_int, [_D, _P]),
    "sheetport_dialog_pick": (_int, [_D, _int]),
    "sheetport_dialog_pick_date": (_int, [_D, _int, _int, _int]),
    "sheetport_dialog_expect": (_int, [_D, HANDLER, ctypes.c_void_p]),
    "sheetport_dialog_fail": (_int, [_D, _P]),
    "sheetport_dialog_text": (_int, [_D, _P, ctypes.POINTER(ctypes.c_void_p)]),
    "sheetport_dialog_items": (_int, [_D, _P, _S]),
    "sheetport_dialog_selection": (_int, [_D, _P, _I]),
    "sheetport_dialog_enabled": (_int, [_D, _P]),
    "sheetport_dialog_visible": (_int, [_D, _P]),
    "sheetport_dialog_checked": (_int, [_D, _P]),
}


def library_path() -> str:
    """Where libsheetport.so is loaded from (see the module's docstring)."""
    explicit = os.environ.get("SHEETPORT_C_LIBRARY")
    if explicit:
        return explicit
    try:
        from ._location import LIBRARY  # written by the build and by the installation
    except ImportError:
        LIBRARY = ""
    if LIBRARY and os.path.exists(LIBRARY):
        return LIBRARY
    return "libsheetport.so.0"


_lock = threading.Lock()
_lib: Optional[ctypes.CDLL] = None


def lib() -> ctypes.CDLL:
    """The loaded library, with every function's prototype declared."""
    global _lib
    with _lock:
        if _lib is None:
            path = library_path()
            try:
                loaded = ctypes.CDLL(path)
            except OSError as e:
                raise ImportError(
                    f"sheetport: cannot load the C library {path!r} ({e}); "
                    "set SHEETPORT_C_LIBRARY to the path of libsheetport.so"
                ) from e
            for name, (restype, argtypes) in _PROTOTYPES.items():
                function = getattr(loaded, name)
                function.restype = restype
                function.argtypes = argtypes
            _lib = loaded
        return _lib


def last_error() -> str:
    return (lib().sheetport_last_error() or b"").decode("utf-8", "replace")


def check(result: int) -> int:
    """Raises the library's reason for a failing result; returns the result otherwise."""
    if result < 0:
        raise error_for(result, last_error())
    return result


def text_argument(value: Any, what: str, optional: bool = False) -> Optional[bytes]:
    """A str for the library as UTF-8 bytes. Strings that cannot be UTF-8 (lone
    surrogates, as os.fsdecode makes of undecodable bytes) go through as the
    bytes they stand for, and the library refuses them with its reason."""
    if value is None and optional:
        return None
    if isinstance(value, bytes):
        data = value
    elif isinstance(value, str):
        data = value.encode("utf-8", "surrogateescape")
    else:
        raise TypeError(f"{what} must be a str, not {type(value).__name__}")
    if b"\0" in data:
        raise ArgumentError(f"{what} contains a NUL character", -1)
    return data


def path_argument(value: Any, what: str) -> Optional[bytes]:
    """A str or os.PathLike (or None) for the library."""
    if value is None:
        return None
    if isinstance(value, (str, bytes)) or hasattr(value, "__fspath__"):
        return text_argument(os.fspath(value), what)
    raise TypeError(f"{what} must be a str, os.PathLike or None, not {type(value).__name__}")


def int_argument(value: Any, what: str) -> int:
    if isinstance(value, bool) or not isinstance(value, int):
        raise TypeError(f"{what} must be an int, not {type(value).__name__}")
    if not -(2**31) <= value < 2**31:
        raise ArgumentError(f"{what} is out of range ({value})", -1)
    return value


def text_array(values: Any, what: str) -> "ctypes.Array[ctypes.c_char_p]":
    if isinstance(values, (str, bytes)):
        raise TypeError(f"{what} must be a sequence of str, not a single {type(values).__name__}")
    items = [text_argument(v, f"{what}[{i}]") for i, v in enumerate(values)]
    return (ctypes.c_char_p * len(items))(*items)


def int_array(values: Any, what: str) -> "ctypes.Array[ctypes.c_int]":
    if isinstance(values, (str, bytes)):
        raise TypeError(f"{what} must be a sequence of int, not {type(values).__name__}")
    items = [int_argument(v, f"{what}[{i}]") for i, v in enumerate(values)]
    return (ctypes.c_int * len(items))(*items)


def take_strings(fill: Callable[[Any], int]) -> List[str]:
    """Calls fill with a Strings to fill, and returns its texts (freed after)."""
    out = Strings()
    check(fill(ctypes.byref(out)))
    try:
        return out.to_list()
    finally:
        lib().sheetport_free_strings(ctypes.byref(out))


def take_text(fill: Callable[[Any], int]) -> str:
    """Calls fill with a char** to fill, and returns the text (freed after)."""
    out = ctypes.c_void_p()
    check(fill(ctypes.byref(out)))
    try:
        return ctypes.string_at(out.value).decode("utf-8") if out.value else ""
    finally:
        lib().sheetport_free_string(out)


def c_text(pointer: Optional[int]) -> str:
    return ctypes.string_at(pointer).decode("utf-8") if pointer else ""
