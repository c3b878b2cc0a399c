"""The SheetPort dialogs played inside headless Calc: what each writes into
the sheet (captions, symbols, formulas, values), a cancel that writes
nothing, both interface languages, and a dialog asked for from a UNO
bridge's thread, which is refused while soffice lives on."""

import json

import pytest

import calc_scripts as scripts
from calc_office import office, sheet_doc, skip_unless_extension_built, wait_for  # noqa: F401 (fixtures)

pytestmark = skip_unless_extension_built()

QUOTE_FUNCTION = "ORG.SHEETPORT.CALC.FUNCTIONS.SPQUOTE"



def cells(sheet, col, row, width, height, what="getString"):
    return [[getattr(sheet.getCellByPosition(c, r), what)() for c in range(col, col + width)]
            for r in range(row, row + height)]


def select(document, col, row):
    sheet = document.Sheets.getByIndex(0)
    document.getCurrentController().select(sheet.getCellByPosition(col, row))
    return sheet


@pytest.mark.parametrize("lang, typed, codes, captions, header", [
    ("tw", ("2330 台積電", "2317 鴻海"), ("2330.TW", "2317.TW"), ["台積電(2330)", "鴻海(2317)"],
     ["商品代碼", "商品名稱", "商品代碼", "商品名稱", "中文簡稱"]),
    ("cn", ("600519 贵州茅台", "000001 平安银行"), ("600519.SH", "000001.SZ"), ["贵州茅台(600519)", "平安银行(000001.SZ)"],
     ["商品代码", "商品名称", "商品代码", "商品名称", "中文简称"]),
])
def test_quote_wizard_one_field_per_cell_in_both_languages(office, sheet_doc, lang, typed, codes, captions, header):
    office.set_options(language=lang)
    try:
        sheet = select(sheet_doc, 1, 2)
        answer = office.play(sheet_doc, "quote", scripts.quote_wizard(scripts.ONE_FIELD_PER_CELL_RADIO, typed))
    finally:
        office.set_options(language="")
    assert answer["result"] == "finished"
    assert answer["range"] == {"col": 1, "row": 2, "width": 5, "height": 3}
    assert cells(sheet, 1, 2, 5, 1) == [header]
    assert cells(sheet, 1, 3, 2, 2) == [[codes[0], captions[0]], [codes[1], captions[1]]]
    formulas = cells(sheet, 3, 3, 3, 2, "getFormula")
    assert formulas == [[f'={QUOTE_FUNCTION}("{code}";{field})' for field in (1, 2, 164)] for code in codes]
    # live values from the quote server: the code field shows the symbol itself
    wait_for(lambda: sheet.getCellByPosition(3, 3).getString() == codes[0], 10, f"the live code of {codes[0]}")
    assert sheet.getCellByPosition(1, 1).getString() == ""  # nothing above the header


def test_quote_wizard_all_fields_in_cell_writes_one_array_formula_per_symbol(office, sheet_doc):
    sheet = select(sheet_doc, 0, 0)
    answer = office.play(sheet_doc, "quote", scripts.quote_wizard(scripts.ALL_FIELDS_IN_CELL_RADIO))
    assert answer["result"] == "finished"
    for row, code in ((1, "2330.TW"), (2, "2317.TW")):
        block = sheet.getCellRangeByPosition(2, row, 4, row)
        assert block.getArrayFormula() == f'{{=SHEETPORT.QUOTES("{code}","1;2;164")}}'
        wait_for(lambda: sheet.getCellByPosition(2, row).getString() == code, 10, f"the live row of {code}")
    assert sheet.getCellByPosition(2, 3).getFormula() == ""


def test_cancel_writes_nothing(office, sheet_doc):
    sheet = select(sheet_doc, 0, 0)
    answer = office.play(sheet_doc, "quote", scripts.CANCEL_QUOTE)
    assert answer["result"] == "cancelled"
    assert sheet.getCellRangeByName("A1:J10").queryContentCells(1 | 2 | 4 | 16).getCount() == 0


def test_history_wizard_writes_a_table_per_symbol(office, sheet_doc):
    sheet = select(sheet_doc, 0, 0)
    answer = office.play(sheet_doc, "history", scripts.history_wizard())
    assert answer["result"] == "finished"
    assert answer["range"]["height"] == 22  # title, header, 20 bars
    # two tables of a date and three fields, one empty column between them
    assert cells(sheet, 0, 0, 9, 2) == [
        ["台積電(2330) 日線（樣本資料）", "", "", "", "", "鴻海(2317) 日線（樣本資料）", "", "", ""],
        ["交易日期", "開盤", "收盤", "成交量", "", "交易日期", "開盤", "收盤", "成交量"]]
    dates = [sheet.getCellByPosition(0, r).getValue() for r in range(2, 22)]
    assert dates == sorted(dates) and len(set(dates)) == 20
    assert sheet.getCellByPosition(0, 2).getString().count("/") == 2  # shown as a date
    assert all(sheet.getCellByPosition(c, r).getValue() > 0 for c in (1, 2, 3, 6, 7, 8) for r in range(2, 22))


def test_hist_helper_writes_one_table(office, sheet_doc):
    sheet = select(sheet_doc, 2, 1)
    answer = office.play(sheet_doc, "histhelper", scripts.HIST_HELPER)
    assert answer["result"] == "finished", answer
    assert answer["range"] == {"col": 2, "row": 1, "width": 3, "height": 32}
    assert cells(sheet, 2, 2, 3, 1) == [["交易日期", "開盤", "收盤"]]
    assert sheet.getCellByPosition(2, 31).getValue() > sheet.getCellByPosition(2, 3).getValue()


def test_k_helper_writes_bars_and_a_candlestick_chart(office, sheet_doc):
    sheet = select(sheet_doc, 0, 0)
    answer = office.play(sheet_doc, "khelper", scripts.K_HELPER)
    assert answer["result"] == "finished", answer
    assert cells(sheet, 0, 1, 6, 1) == [["交易日期", "開盤", "最高", "最低", "收盤", "成交量"]]
    assert answer["range"]["height"] == 42
    charts = sheet.getCharts()
    assert charts.getCount() == 1
    chart = charts.getByIndex(0).getEmbeddedObject()
    assert chart.getDiagram().getDiagramType() == "com.sun.star.chart.StockDiagram"
    assert chart.getDiagram().UpDown
    roles = {}
    for system in chart.getFirstDiagram().getCoordinateSystems():
        for chart_type in system.getChartTypes():
            for series in chart_type.getDataSeries():
                for labeled in series.getDataSequences():
                    values = labeled.getValues()
                    roles[values.getPropertyValue("Role")] = values.getSourceRangeRepresentation().split(".")[-1]
    assert roles == {"values-first": "$B$3:$B$42", "values-max": "$C$3:$C$42",
                     "values-min": "$D$3:$D$42", "values-last": "$E$3:$E$42"}
    for r in range(2, 42):  # low <= open, close <= high on every bar
        o, h, l, c = (sheet.getCellByPosition(col, r).getValue() for col in range(1, 5))
        assert l <= min(o, c) <= max(o, c) <= h


def test_a_dialog_from_the_bridge_thread_is_refused_and_soffice_lives_on(office, sheet_doc):
    answer = json.loads(office.automation.runDialogHere(sheet_doc, "quote", json.dumps(scripts.CANCEL_QUOTE)))
    assert answer["result"] == "refused"
    assert "main thread" in answer["error"]
    assert office.process.poll() is None
    assert office.play(sheet_doc, "quote", scripts.CANCEL_QUOTE)["result"] == "cancelled"


@pytest.mark.parametrize("dialog, script, reason", [
    ("chart", [], "unknown dialog"),
    ("quote", [["wave", 1]], "unknown verb"),
    ("quote", "not json", "not JSON"),
])
def test_bad_requests_are_answered_with_their_reason(office, sheet_doc, dialog, script, reason):
    text = script if isinstance(script, str) else json.dumps(script)
    answer = json.loads(office.automation.playDialog(sheet_doc, dialog, text))
    assert answer["result"] == "error" and reason in answer["error"]
