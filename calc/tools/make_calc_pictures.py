#!/usr/bin/env python3
"""Remakes the pictures of docs/calc.md: Calc in real windows under Xvfb
with openbox, the SheetPort menu, the wizard over Calc for both window
plugins, a quote table, the history tables and the K-line chart."""

import os
import pathlib
import sys
import threading
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "python" / "tests"))
os.environ.setdefault("SHEETPORT_BUILD_DIR", str(ROOT / "build"))

import calc_scripts as scripts  # noqa: E402
from calc_office import Office, wait_for  # noqa: E402
from calc_screen import Screen  # noqa: E402

IMAGES = ROOT / "docs" / "images"
WIZARD_TITLE = "^(Simple|報價精靈|报价精灵)"  # the sheet's caption, or the showing page's
MENU = {"gen": (398, 28), "gtk3": (487, 31)}
BOARD = [["type", 741, "2330 台積電"], ["click", 806], ["type", 741, "2317 鴻海"], ["click", 806],
         ["type", 741, "2454 聯發科"], ["click", 806], ["type", 741, "2412 中華電"], ["click", 806], ["next"],
         ["select", 781, 0], ["select", 781, 1, {"shift": True}], ["click", 806],
         ["choose", 761, 1], ["select", 781, 0], ["select", 781, 5, {"shift": True}], ["click", 806],
         ["click", scripts.ONE_FIELD_PER_CELL_RADIO], ["finish"]]


def settle():
    time.sleep(1.5)  # painting has no event to wait on; pictures only


def open_sheet(screen, office):
    document = office.new_sheet()
    window = screen.wait_window("LibreOffice Calc")
    screen.xdotool("windowsize", window, "1200", "850", check=False)
    settle()
    return document, window


def options_picture(screen, office, document):
    """Tools > Options > SheetPort > Data and language."""
    frame = document.getCurrentController().getFrame()
    helper = office.smgr.createInstanceWithContext("com.sun.star.frame.DispatchHelper", office.ctx)
    opening = threading.Thread(target=lambda: helper.executeDispatch(frame, ".uno:OptionsTreeDialog", "", 0, ()),
                               daemon=True)
    opening.start()
    dialog = screen.wait_window("Options")
    settle()
    screen.xdotool("mousemove", "240", "559", "click", "1")   # the SheetPort node
    settle()
    screen.xdotool("mousemove", "320", "575", "click", "1")   # its page
    settle()
    screen.screenshot(IMAGES / "calc-options.png")
    screen.xdotool("windowactivate", dialog, check=False)
    screen.xdotool("key", "Escape")
    wait_for(lambda: not screen.windows("Options"), 20, "the options dialog to close")
    opening.join(20)


def pictures_for(plugin):
    screen = Screen()
    try:
        with Office(headless=False, env={"DISPLAY": screen.display, "SAL_USE_VCLPLUGIN": plugin}) as office:
            office.set_options()
            document, calc = open_sheet(screen, office)
            x, y = MENU[plugin]
            screen.xdotool("mousemove", str(x), str(y), "click", "1")
            settle()
            screen.screenshot(IMAGES / f"calc-menu-{plugin}.png")
            screen.xdotool("key", "Down", "Return")
            wizard = screen.wait_window(WIZARD_TITLE)
            settle()
            screen.screenshot(IMAGES / f"calc-wizard-over-calc-{plugin}.png")
            screen.xdotool("mousemove", "--window", wizard, "575", "352", "click", "1")
            wait_for(lambda: not screen.windows(WIZARD_TITLE), 20, "the wizard to close")
            if plugin == "gen":
                options_picture(screen, office, document)
            if plugin == "gtk3":
                office.play(document, "quote", BOARD)
                sheet = document.Sheets.getByIndex(0)
                wait_for(lambda: all(sheet.getCellByPosition(5, r).getValue() > 0 for r in range(1, 5)), 20, "prices")
                settle()
                screen.screenshot(IMAGES / "calc-quote-result-gtk3.png")
                document.close(True)
                document, calc = open_sheet(screen, office)
                office.play(document, "history", scripts.history_wizard())
                settle()
                screen.screenshot(IMAGES / "calc-history-tables.png")
                document.close(True)
                document, calc = open_sheet(screen, office)
                office.play(document, "khelper", scripts.K_HELPER)
                settle()
                screen.screenshot(IMAGES / "calc-kline.png")
            document.close(True)
    finally:
        screen.close()


def main():
    IMAGES.mkdir(parents=True, exist_ok=True)
    for plugin in ("gen", "gtk3"):
        pictures_for(plugin)
    print(f"pictures in {IMAGES}")


if __name__ == "__main__":
    main()
