"""The one sheetport library session of the Calc process.

The session is started on Calc's main thread (the thread that starts it owns
the dialogs' windows) with the options in effect, and is started again when
the options change. Headless Calc plays dialogs with the headless backend;
Calc with a display shows real windows, modal over the Calc window."""

import os
import threading

from . import options as options_module
from . import runtime


def calc_is_headless():
    try:
        with open("/proc/self/cmdline", "rb") as f:
            args = f.read().split(b"\0")
    except OSError:
        args = []
    if any(a.lstrip(b"-") == b"headless" for a in args):
        return True
    return not os.environ.get("DISPLAY") or os.environ.get("SAL_USE_VCLPLUGIN") == "svp"


class Library:
    """Holds the session; hands it out for dialogs and for lookups."""

    def __init__(self, ctx):
        self._ctx = ctx
        self._session = None
        self._key = None
        self._lock = threading.Lock()

    def options(self):
        return options_module.read(self._ctx)

    def session(self):
        """The session for the current options, started or restarted here
        (call from the main thread)."""
        opts = self.options()
        display = not calc_is_headless()
        key = (opts.data_folder, opts.language, display)
        with self._lock:
            if self._session is not None and self._key == key:
                return self._session
            runtime.prepare()
            import sheetport
            if self._session is not None:
                self._session.close()
                self._session = None
            options_module.ensure_data_folder(opts.data_folder)
            self._session = sheetport.Session(data=opts.data_folder, lang=opts.language, display=display)
            self._key = key
            return self._session

    def lookup_session(self):
        """The running session, for lookups from any thread; None when no
        session has been started yet."""
        return self._session

    def close(self):
        with self._lock:
            if self._session is not None:
                self._session.close()
                self._session = None
                self._key = None


_instance = None
_instance_lock = threading.Lock()


def library(ctx):
    global _instance
    with _instance_lock:
        if _instance is None:
            _instance = Library(ctx)
        return _instance
