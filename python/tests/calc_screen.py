"""A private X display for real-window runs of Calc: Xvfb with the openbox
window manager, xdotool input, and screenshots through GDK."""

from __future__ import annotations

import os
import subprocess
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

    def active_window_name(self) -> str:
        return self.xdotool("getactivewindow", "getwindowname", check=False)

    def screenshot(self, path) -> None:
        """The whole screen as a PNG, through GDK in a child process."""
        code = ("import gi,sys; gi.require_version('Gdk','3.0'); from gi.repository import Gdk;"
                "w=Gdk.get_default_root_window(); p=Gdk.pixbuf_get_from_window(w,0,0,w.get_width(),w.get_height());"
                "p.savev(sys.argv[1],'png',[],[])")
        subprocess.run(["/usr/bin/python3", "-c", code, str(path)], env=self.env, check=True, timeout=30)

    def close(self) -> None:
        for process in (self.wm, self.xvfb):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
