"""The extension's process-wide objects, made on first use."""

import threading

from .library import library
from .mainthread import main_thread

_hub = None
_lock = threading.Lock()


def hub(ctx):
    """The live quote hub."""
    global _hub
    with _lock:
        if _hub is None:
            from .live import Hub
            from .prefetch import open_documents_keys
            lib = library(ctx)
            _hub = Hub(main_thread(ctx), lib.options, lambda seen: open_documents_keys(ctx, seen))
        return _hub


def hub_if_started():
    return _hub
