"""The quotes a sheet's formula texts ask for, which the Calc extension
subscribes before Calc computes the cells, and the time field's value as a
time of day. Pure Python: the extension's modules that do not need UNO."""

import pathlib
import sys

import pytest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "calc" / "component" / "pythonpath"))

from sheetport_calc.arguments import time_of_day  # noqa: E402
from sheetport_calc.prefetch import quote_keys  # noqa: E402


@pytest.mark.parametrize("formula, keys", [
    ('=org.sheetport.calc.Functions.spQuote("2330.TW";48)', [("2330.TW", 48)]),
    ('=ORG.SHEETPORT.CALC.FUNCTIONS.SPQUOTE("2330.TW";48)', [("2330.TW", 48)]),
    ('=org.sheetport.calc.Functions.spQuotes("2317.TW";"1;2;48")', [("2317.TW", 1), ("2317.TW", 2), ("2317.TW", 48)]),
    ('=org.sheetport.calc.Functions.spQuoteStatus("2330.TW";47)', [("2330.TW", 47)]),
    ('=org.sheetport.calc.Functions.spQuote("A""B";48)+org.sheetport.calc.Functions.spQuote("C";49)',
     [('A"B', 48), ("C", 49)]),
    ('=org.sheetport.calc.Functions.spQuote(A1;48)', []),          # a cell's symbol: known only when computed
    ('=org.sheetport.calc.Functions.spQuote("2330.TW";B1)', []),
    ('=org.sheetport.calc.Functions.spQuote("";48)', []),
    ('=org.sheetport.calc.Functions.spQuotes("2330.TW";"x")', []),
    ('=org.sheetport.calc.Functions.spCaption("2330.TW")', []),
    ('=SUM(A1:A3)', []),
])
def test_formula_texts_give_the_quotes_they_ask_for(formula, keys):
    assert quote_keys(formula) == keys


@pytest.mark.parametrize("text, number", [
    ("00:00:00", 0.0),
    ("09:30:05", (9 * 3600 + 30 * 60 + 5) / 86400),
    ("23:59:59", 86399 / 86400),
    ("24:00:00", None),
    ("09:60:00", None),
    ("9:30:05", None),
    ("09:30", None),
    ("20241225", None),
    ("", None),
])
def test_the_time_fields_text_becomes_a_time_of_day(text, number):
    assert time_of_day(text) == number
