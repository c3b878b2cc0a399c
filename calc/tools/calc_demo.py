#!/usr/bin/env python3
"""The main job in LibreOffice Calc, headless: installs the built
SheetPort.oxt into a temporary profile, plays the quote wizard and the
history wizard into a new sheet, waits for the live quotes, saves the sheet
as .ods and .xlsx into <build>/calc/ and prints its cells."""

import argparse
import os
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "python" / "tests"))
os.environ.setdefault("SHEETPORT_BUILD_DIR", str(ROOT / "build"))

import calc_scripts as scripts  # noqa: E402
from calc_office import Office, build_dir, wait_for  # noqa: E402

QUOTE = [["type", 741, "2330 台積電"], ["click", 806], ["type", 741, "2317 鴻海"], ["click", 806],
         ["type", 741, "2454 聯發科"], ["click", 806], ["next"],
         ["select", 781, 0], ["select", 781, 1, {"shift": True}], ["click", 806],   # 商品代碼, 商品名稱
         ["choose", 761, 1], ["select", 781, 0], ["select", 781, 5, {"shift": True}], ["click", 806],
         ["click", scripts.ONE_FIELD_PER_CELL_RADIO], ["finish"]]


def show(sheet, col, row, width, height):
    for r in range(row, row + height):
        texts = [sheet.getCellByPosition(c, r).getString() for c in range(col, col + width)]
        print("  " + " | ".join(t for t in texts))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.parse_args()
    with Office() as office:
        office.set_options()
        document = office.new_sheet()
        sheet = document.Sheets.getByIndex(0)
        quote = office.play(document, "quote", QUOTE)
        area = quote["range"]
        print(f"== quote wizard: {quote['result']}, {area['height'] - 1} symbols x {area['width'] - 2} fields "
              f"written in {quote['seconds']['write'] * 1000:.0f} ms")
        rows = range(1, area["height"])
        wait_for(lambda: all(sheet.getCellByPosition(2, r).getString() == sheet.getCellByPosition(0, r).getString()
                             and sheet.getCellByPosition(5, r).getValue() > 0 for r in rows), 15, "the live quotes")
        try:
            wait_for(lambda: all(sheet.getCellByPosition(c, r).getString() for c in range(2, area["width"])
                                 for r in rows), 5, "every field")
        except AssertionError:
            pass  # a field the feed has not published yet stays empty
        for r in range(1, area["height"]):
            print(f"  row {r + 1}: {sheet.getCellByPosition(2, r).getFormula()}")
        show(sheet, 0, 0, area["width"], area["height"])
        document.getCurrentController().select(sheet.getCellByPosition(0, area["height"] + 2))
        history = office.play(document, "history", scripts.history_wizard())
        hist = history["range"]
        print(f"== history wizard: {history['result']}, tables at row {hist['row'] + 1}, {hist['width']} columns")
        show(sheet, hist["col"], hist["row"], hist["width"], min(hist["height"], 8))
        print("  ...")
        out = build_dir() / "calc"
        office.save(document, out / "demo.ods", "calc8")
        office.save(document, out / "demo.xlsx", "Calc Office Open XML")
        print(f"== saved {out / 'demo.ods'} and {out / 'demo.xlsx'}")
        document.close(True)


if __name__ == "__main__":
    main()
