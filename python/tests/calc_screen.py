"""A private X display for real-window runs of Calc: Xvfb with the openbox
window manager, xdotool input, screenshots through GDK, and the layout
reports of SheetPort's own windows (where their controls stand)."""

from __future__ import annotations

import os
import pathlib
import re
import shutil
import subprocess
import tempfile
import time


class Screen:
    def __init__(self, width: int = 1280, height: int = 900):
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", f"{width}x{height}x24",
                                      "-nolisten", "tcp"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        line = self.xvfb.stdout.readline().decode().strip()
        if not line:
            raise RuntimeError("Xvfb did not start")
        self.display = f":{line}"
        self.env = dict(os.environ, DISPLAY=self.display)
        self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # SheetPort's windows write what they show here when a process
        # started with SHEETPORT_GTK_LAYOUT set to it shows them.
        self.layout = pathlib.Path(tempfile.mkdtemp(prefix="sheetport-layout-"))

    def xdotool(self, *args: str, check: bool = True) -> str:
        done = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=20)
        if check and done.returncode != 0:
            raise RuntimeError(f"xdotool {' '.join(args)}: {done.stderr.strip()}")
        return done.stdout.strip()

    def windows(self, name: str) -> list[str]:
        return self.xdotool("search", "--onlyvisible", "--name", name, check=False).split()

    def wait_window(self, name: str, timeout: float = 30.0) -> str:
        deadline = time.monotonic() + timeout
        while True:
            found = self.windows(name)
            if found:
                return found[-1]
            if time.monotonic() > deadline:
                raise AssertionError(f"no window named {name!r} within {timeout} s")
            time.sleep(0.1)

    def control(self, title: str, control_id: int) -> tuple[int, int, int, int] | None:
        """The screen rectangle (x, y, width, height) of a shown and enabled
        control of the SheetPort window whose title matches, from its layout
        report (platform/gtk/LayoutReport.h); None while there is none."""
        for report in self.layout.glob("*.txt"):
            try:
                lines = report.read_text(encoding="utf-8").splitlines()
            except OSError:  # the window closed meanwhile
                continue
            if not lines or not re.search(title, lines[0].removeprefix("title ")):
                continue
            for line in lines[1:]:
                words = line.split(" ")
                if words[0] == str(control_id) and "visible=1" in words and "enabled=1" in words:
                    x, y, width, height = (int(w) for w in words[2:6])
                    return x, y, width, height
        return None

    def click_control(self, title: str, control_id: int, timeout: float = 20.0) -> None:
        """Clicks the middle of a SheetPort window's control once it shows enabled."""
        deadline = time.monotonic() + timeout
        while (place := self.control(title, control_id)) is None:
            if time.monotonic() > deadline:
                raise AssertionError(f"control {control_id} of a window {title!r} did not show within {timeout} s")
            time.sleep(0.05)
        x, y, width, height = place
        x, y = x + width // 2, y + height // 2
        # xdotool's wait for the pointer stalls when the pointer stands there already.
        if self.xdotool("getmouselocation").split()[:2] != [f"x:{x}", f"y:{y}"]:
            self.xdotool("mousemove", "--sync", str(x), str(y))
        self.xdotool("click", "1")

    def active_window_name(self) -> str:
        return self.xdotool("getactivewindow", "getwindowname", check=False)

    def screenshot(self, path) -> None:
        """The whole screen as a PNG, through GDK in a child process."""
        code = ("import gi,sys; gi.require_version('Gdk','3.0'); from gi.repository import Gdk;"
                "w=Gdk.get_default_root_window(); p=Gdk.pixbuf_get_from_window(w,0,0,w.get_width(),w.get_height());"
                "p.savev(sys.argv[1],'png',[],[])")
        subprocess.run(["/usr/bin/python3", "-c", code, str(path)], env=self.env, check=True, timeout=30)

    def close(self) -> None:
        shutil.rmtree(self.layout, ignore_errors=True)
        for process in (self.wm, self.xvfb):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
