"""Live quotes and history in Calc cells: a published value reaches its cell
without recalculation, unknown symbols and fields say so, a gone server
leaves the last value marked stale, history arrays; and a sheet saved as
.ods and .xlsx reopens with its formulas and values, with or without the
extension."""

import json
import time

import pytest
import zmq

import calc_scripts as scripts
from calc_office import Office, office, sheet_doc, skip_unless_extension_built, wait_for  # noqa: F401 (fixtures)

pytestmark = skip_unless_extension_built()

TRADE = 48  # 成交價, the last trade price
TIME = 47   # the trade time, text on the wire



@pytest.fixture(scope="module")
def feed(office):
    context = zmq.Context.instance()
    socket = context.socket(zmq.PUSH)
    socket.setsockopt(zmq.LINGER, 0)
    socket.connect(office.endpoint + ".feed")
    yield lambda symbol, field, value: socket.send_string(f"{symbol}\t{field}\t{value}")
    socket.close()


def value_of(cell):
    return cell.getValue() if cell.getType().value == "VALUE" else cell.getString()


def test_a_published_quote_reaches_its_cell_within_a_second(office, sheet_doc, feed):
    sheet = sheet_doc.Sheets.getByIndex(0)
    cell = sheet.getCellByPosition(0, 0)
    cell.setFormula(f'=SHEETPORT.QUOTE("2330.TW";{TRADE})')
    wait_for(lambda: cell.getValue() > 0, 10, "a first 2330.TW trade price")
    for price in (1111.25, 1112.5, 1113.75):
        published = time.monotonic()
        feed("2330.TW", TRADE, price)
        wait_for(lambda: cell.getValue() == price, 5, f"{price} in A1")
        assert time.monotonic() - published < 1.0
    assert cell.getFormula() == f'=ORG.SHEETPORT.CALC.FUNCTIONS.SPQUOTE("2330.TW";{TRADE})'


def test_the_time_field_shows_as_a_time_the_user_can_format(office, sheet_doc, feed):
    # The symbol comes from a cell: such formulas are not known before Calc
    # computes them and subscribe on their own.
    answer = json.loads(office.automation.writeQuoteTable(
        sheet_doc, json.dumps({"symbols": ["TIMETEST.TW"], "fields": [TIME, TRADE], "layout": 1})))
    assert answer["result"] == "finished", answer
    sheet = sheet_doc.Sheets.getByIndex(0)
    sheet.getCellByPosition(0, 5).setString("TIMETEST.TW")
    by_reference = sheet.getCellByPosition(2, 5)
    by_reference.setFormula(f"=SHEETPORT.QUOTE(A6;{TIME})")
    written = sheet.getCellByPosition(2, 1)
    feed("TIMETEST.TW", TIME, "09:30:05")
    moment = (9 * 3600 + 30 * 60 + 5) / 86400
    wait_for(lambda: written.getValue() == moment and by_reference.getValue() == moment, 10, "the time as a number")
    assert written.getString() == "09:30:05"  # the table's time column has a time format


@pytest.mark.parametrize("formula, shown", [
    ('=SHEETPORT.QUOTE("NOPE.XX";48)', "#N/A: unknown symbol"),
    ('=SHEETPORT.QUOTE("2330.TW";99999)', "#N/A: unknown field"),
    ('=SHEETPORT.QUOTE("";48)', "#N/A: no symbol"),
    ('=SHEETPORT.QUOTESTATUS("NOPE.XX";48)', "#N/A: unknown symbol"),
    ('=SHEETPORT.CAPTION("NOPE.XX")', "#N/A: "),
    ('=SHEETPORT.CAPTION("2330.TW")', "台積電(2330)"),
    ('=SHEETPORT.FIELDNAME(48)', "成交價"),
    ('=SHEETPORT.HISTFIELDNAME(6504)', "收盤"),
    ('=SHEETPORT.HISTORY("NOPE.XX";6504;8;5)', "#N/A: "),
])
def test_function_answers(office, sheet_doc, formula, shown):
    office.automation.start()
    cell = sheet_doc.Sheets.getByIndex(0).getCellByPosition(1, 1)
    cell.setFormula(formula)
    wait_for(lambda: cell.getString().startswith(shown), 10, f"{formula} to show {shown!r} (shows {cell.getString()!r})")


def test_history_array_has_a_date_column_and_a_column_per_field(office, sheet_doc):
    sheet = sheet_doc.Sheets.getByIndex(0)
    block = sheet.getCellRangeByName("A1:C5")
    block.setArrayFormula('SHEETPORT.HISTORY("2330.TW";"6501;6504";8;5)')
    rows = block.getDataArray()
    assert [len(r) for r in rows] == [3] * 5
    assert all(isinstance(v, float) and v > 0 for row in rows for v in row)
    assert [r[0] for r in rows] == sorted(r[0] for r in rows)


def test_quote_wizard_sheet_round_trips_through_ods_and_xlsx(office, tmp_path):
    document = office.new_sheet()
    sheet = document.Sheets.getByIndex(0)
    assert office.play(document, "quote", scripts.quote_wizard())["result"] == "finished"
    live = {(2, 1): "2330.TW", (3, 1): "台積電", (2, 2): "2317.TW", (3, 2): "鴻海"}
    wait_for(lambda: all(sheet.getCellByPosition(c, r).getString() == v for (c, r), v in live.items()), 10,
             "live values")
    expected_text = [[sheet.getCellByPosition(c, r).getString() for c in range(5)] for r in range(3)]
    formula = sheet.getCellByPosition(2, 1).getFormula()
    saved = {"ods": tmp_path / "quotes.ods", "xlsx": tmp_path / "quotes.xlsx"}
    office.save(document, saved["ods"], "calc8")
    office.save(document, saved["xlsx"], "Calc Office Open XML")
    document.close(True)
    for path in saved.values():
        reopened = office.open(path)
        try:
            again = reopened.Sheets.getByIndex(0)
            assert again.getCellByPosition(2, 1).getFormula() == formula, path.suffix
            wait_for(lambda: [[again.getCellByPosition(c, r).getString() for c in range(5)] for r in range(3)]
                     == expected_text, 10, f"the values of {path.name}: {[[again.getCellByPosition(c, r).getString() for c in range(5)] for r in range(3)]} not {expected_text}")
        finally:
            reopened.close(True)
    test_quote_wizard_sheet_round_trips_through_ods_and_xlsx.saved = saved
    test_quote_wizard_sheet_round_trips_through_ods_and_xlsx.expected = expected_text


def test_a_server_that_goes_leaves_the_last_value_marked_stale(office, sheet_doc, feed):
    from sheetport.quotes import stop_server
    sheet = sheet_doc.Sheets.getByIndex(0)
    value, status = sheet.getCellByPosition(0, 0), sheet.getCellByPosition(1, 0)
    value.setFormula(f'=SHEETPORT.QUOTE("2317.TW";{TRADE})')
    status.setFormula(f'=SHEETPORT.QUOTESTATUS("2317.TW";{TRADE})')
    feed("2317.TW", TRADE, 222.5)
    wait_for(lambda: value.getValue() == 222.5, 10, "222.5 from the feed")
    assert status.getString() in ("live", "simulated")
    assert stop_server(office.endpoint)
    wait_for(lambda: status.getString() == "stale", 15, "the status to turn stale")
    assert value.getValue() == 222.5


def test_without_the_extension_the_saved_sheets_keep_their_values(tmp_path):
    saved = getattr(test_quote_wizard_sheet_round_trips_through_ods_and_xlsx, "saved", None)
    if saved is None:
        pytest.skip("needs the round-trip test's files")
    expected = test_quote_wizard_sheet_round_trips_through_ods_and_xlsx.expected
    with Office(install=False) as bare:
        for path in saved.values():
            document = bare.open(path)
            try:
                sheet = document.Sheets.getByIndex(0)
                shown = [[sheet.getCellByPosition(c, r).getString() for c in range(5)] for r in range(3)]
                # a formula whose cached value is empty is recalculated on load (#NAME? here)
                assert [[text if want else "" for text, want in zip(row, wanted)]
                        for row, wanted in zip(shown, expected)] == expected, path.suffix
            finally:
                document.close(True)


def test_the_function_wizard_lists_the_functions_with_help_and_arguments(office):
    descriptions = office.smgr.createInstanceWithContext("com.sun.star.sheet.FunctionDescriptions", office.ctx)
    found = {}
    for index in range(descriptions.getCount()):
        entry = {p.Name: p.Value for p in descriptions.getByIndex(index)}
        if str(entry.get("Name", "")).startswith("SHEETPORT."):
            found[entry["Name"]] = entry
    assert set(found) == {"SHEETPORT.CAPTION", "SHEETPORT.FIELDNAME", "SHEETPORT.HISTFIELDNAME", "SHEETPORT.QUOTE",
                          "SHEETPORT.QUOTES", "SHEETPORT.QUOTESTATUS", "SHEETPORT.HISTORY"}
    quote = found["SHEETPORT.QUOTE"]
    assert "without recalculation" in quote["Description"]
    assert [(a.Name, a.Description) for a in quote["Arguments"]] == [
        ("Symbol", "The symbol's code, e.g. 2330.TW"), ("Field", "The quote field's id")]
    history = found["SHEETPORT.HISTORY"]
    assert [a.Name for a in history["Arguments"]] == ["Symbol", "Fields", "Frequency", "Count", "Start", "End"]
    assert [a.IsOptional for a in history["Arguments"]][-3:] == [True, True, True]
