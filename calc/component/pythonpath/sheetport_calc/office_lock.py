"""Letting other threads into Calc while a dialog's own loop runs.

Calc's main thread holds the office's one global lock (VCL's SolarMutex)
whenever it runs extension code, and every request from another thread or
program (XDesktop.terminate(), a document's close()) waits for that lock.
A SheetPort dialog runs its own GTK loop on the main thread. Under the gtk3
window plugin GTK's loop gives the lock up while it waits for events (the
plugin makes the office lock GDK's lock), so such a request is answered at
once: our terminate listener refuses it while the dialog is open. The gen
plugin runs its own X11 loop outside GLib, so the lock would stay taken
until the dialog ends and the request would be decided only then, after the
dialog had gone. released_while() gives the lock up for the dialog's loop
under gen as GTK does under gtk3; the code run meanwhile on the main thread
must not call into the office. Other plugins are left as they are."""

import contextlib
import ctypes
import os

_OWN_LOOP_PLUGIN = b"libvclplug_genlo.so"
_OFFICE_LIBRARIES = ("libmergedlo.so", "libvcllo.so")


def _loaded_libraries():
    try:
        with open("/proc/self/maps", "rb") as maps:
            return maps.read()
    except OSError:
        return b""


def dialog_loop_keeps_lock():
    """True when the office runs the gen window plugin, whose loop GTK's
    loop does not drive: the dialog's loop would keep the office lock."""
    return _OWN_LOOP_PLUGIN in _loaded_libraries()


def _vcl():
    """VCL's Application::ReleaseSolarMutex and AcquireSolarMutex, or None."""
    for name in _OFFICE_LIBRARIES:
        try:
            library = ctypes.CDLL(name, mode=os.RTLD_NOLOAD | os.RTLD_GLOBAL)
        except OSError:
            continue
        try:
            release = library._ZN11Application17ReleaseSolarMutexEv
            acquire = library._ZN11Application17AcquireSolarMutexEj
        except AttributeError:
            continue
        release.restype = ctypes.c_uint32
        release.argtypes = []
        acquire.restype = None
        acquire.argtypes = [ctypes.c_uint32]
        return release, acquire
    return None


@contextlib.contextmanager
def released_while(needed):
    """Gives the office lock up for the body when needed under gen; takes
    it again, as often as it was held, after."""
    vcl = _vcl() if needed and dialog_loop_keeps_lock() else None
    if vcl is None:
        yield
        return
    release, acquire = vcl
    count = release()
    try:
        yield
    finally:
        acquire(count)
