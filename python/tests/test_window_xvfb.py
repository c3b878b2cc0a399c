"""Real windows (run under xvfb-run): a dialog played in a GTK window that is
transient for, and centred on, a host's X11 window given as the parent."""

from __future__ import annotations

import ctypes
import os
import subprocess
from typing import Iterator, Tuple

import pytest

import sheetport

pytestmark = pytest.mark.skipif(not os.environ.get("DISPLAY"), reason="needs an X display (xvfb-run)")


class X11:
    """The few Xlib calls the test needs: a host window and what the window
    manager would read of the dialog's."""

    def __init__(self) -> None:
        x = ctypes.CDLL("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XCreateSimpleWindow.restype = ctypes.c_ulong
        x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int] + [
            ctypes.c_uint
        ] * 3 + [ctypes.c_ulong] * 2
        x.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x.XGetTransientForHint.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)]
        self.x = x
        self.display = x.XOpenDisplay(None)
        assert self.display, "cannot open the X display"

    def host_window(self, x: int, y: int, width: int, height: int) -> int:
        window = self.x.XCreateSimpleWindow(self.display, self.x.XDefaultRootWindow(self.display), x, y, width,
                                            height, 0, 0, 0xFFFFFF)
        self.x.XMapWindow(self.display, window)
        self.x.XSync(self.display, 0)
        return window

    def transient_for(self, window: int) -> int:
        parent = ctypes.c_ulong(0)
        self.x.XGetTransientForHint(self.display, window, ctypes.byref(parent))
        return parent.value

    def close(self) -> None:
        self.x.XCloseDisplay(self.display)


@pytest.fixture
def x11() -> Iterator[X11]:
    x = X11()
    yield x
    x.close()


def shown_window(caption: str) -> Tuple[int, int, int, int, int]:
    """The X window showing a caption, and its place: (id, x, y, width, height)."""
    ids = subprocess.run(["xdotool", "search", "--name", caption], capture_output=True, text=True,
                         check=True).stdout.split()
    assert len(ids) == 1, f"windows named {caption!r}: {ids}"
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", ids[0]], capture_output=True, text=True,
                              check=True).stdout
    values = dict(line.split("=", 1) for line in geometry.split())
    return int(ids[0]), int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def test_a_played_dialog_in_a_real_window_over_the_host_window(x11: X11) -> None:
    parent = x11.host_window(100, 80, 800, 600)
    seen = {}

    def play(d: sheetport.Dialog) -> None:
        window, x, y, width, height = shown_window(d.caption)
        seen["transient for"] = x11.transient_for(window)
        seen["centre"] = (x + width // 2, y + height // 2)
        d.type(741, "2330 台積電")
        d.key("Tab")
        d.choose(761, "3分鐘")
        d.click("OK")

    with sheetport.Session(lang="tw", display=True, parent=parent) as s:
        s.play(play)
        result = s.k_helper()
    assert result == sheetport.KSelection(sheetport.Symbol("2330.TW", "台積電(2330)"), sheetport.Frequency.MIN3, 20)
    assert seen["transient for"] == parent
    cx, cy = seen["centre"]
    assert abs(cx - 500) <= 2 and abs(cy - 380) <= 2


def test_real_windows_again_in_the_other_language() -> None:
    for lang, typed, caption in (("cn", "600519 贵州茅台", "贵州茅台(600519)"), ("tw", "2317 鴻海", "鴻海(2317)")):
        seen = {}

        def play(d: sheetport.Dialog) -> None:
            seen["caption"] = d.caption
            d.type(741, typed)
            d.key("Tab")
            d.click("OK")

        with sheetport.Session(lang=lang, display=True) as s:
            s.play(play)
            result = s.k_helper()
        assert result is not None and result.symbol.caption == caption
        assert seen["caption"] == ("K线数据" if lang == "cn" else "K線資料")
