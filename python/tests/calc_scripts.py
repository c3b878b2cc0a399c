"""Play scripts of the SheetPort dialogs inside Calc (see the extension's
play module), shared by the Calc tests, the demo and the benchmarks."""

TW, CN = "tw", "cn"
SYMBOLS = {TW: ("2330 台積電", "2317 鴻海"), CN: ("2330 台積電", "2317 鴻海")}
ALL_FIELDS_IN_CELL_RADIO, ONE_FIELD_PER_CELL_RADIO = 601, 602


def quote_wizard(layout_radio=ONE_FIELD_PER_CELL_RADIO, symbols=("2330 台積電", "2317 鴻海"), fields=3):
    steps = []
    for text in symbols:
        steps += [["type", 741, text], ["click", 806]]
    steps += [["next"], ["select", 781, 0]]
    if fields > 1:
        steps += [["select", 781, fields - 1, {"shift": True}]]
    steps += [["click", 806], ["click", layout_radio], ["finish"]]
    return steps


def history_wizard(symbols=("2330 台積電", "2317 鴻海")):
    steps = []
    for text in symbols:
        steps += [["type", 741, text], ["click", 806]]
    # 開盤, 收盤 and 成交量; 20 daily bars (the page's defaults)
    steps += [["next"], ["select", 781, 8], ["select", 781, 3, {"ctrl": True}], ["select", 781, 0, {"ctrl": True}],
              ["click", 806], ["finish"]]
    return steps


HIST_HELPER = [["type", 741, "2330 台積電"], ["key", "Tab"], ["select", 781, 0], ["click", 804],
               ["select", 781, 2], ["click", 804], ["type", 743, "30"], ["click", "OK"]]

K_HELPER = [["type", 741, "2330 台積電"], ["key", "Tab"], ["type", 743, "40"], ["click", "OK"]]

CANCEL_QUOTE = [["type", 741, "2330 台積電"], ["click", 806], ["cancel"]]
