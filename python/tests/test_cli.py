"""python3 -m sheetport: its help, its usage errors, its JSON."""

from __future__ import annotations

import datetime
import json
import os
import subprocess
import sys
from typing import List

import pytest

import sheetport
from sheetport.__main__ import jsonable


def run(args: List[str], **env: str) -> subprocess.CompletedProcess:
    environment = dict(os.environ, **env)
    return subprocess.run([sys.executable, "-m", "sheetport", *args], capture_output=True, text=True,
                          env=environment, timeout=60)


@pytest.mark.parametrize("args", [["--help"], ["quote", "--help"], ["khelper", "-h"]])
def test_help(args: List[str]) -> None:
    done = run(args)
    assert done.returncode == 0
    assert done.stdout.startswith("usage: python3 -m sheetport")
    assert "exit status" in done.stdout


def test_version() -> None:
    done = run(["--version"])
    assert (done.returncode, done.stdout.strip()) == (0, sheetport.version())


@pytest.mark.parametrize("args", [[], ["nosuchdialog"], ["quote", "--lang", "fr"], ["quote", "--parent", "x"]])
def test_usage_errors_exit_2(args: List[str]) -> None:
    assert run(args).returncode == 2


def test_without_a_display_it_says_why() -> None:
    done = run(["khelper"], DISPLAY="", WAYLAND_DISPLAY="")
    assert done.returncode == 1
    assert "no display" in done.stderr


def test_results_as_json() -> None:
    symbol = sheetport.Symbol("2330.TW", "台積電(2330)")
    selection = sheetport.HistorySelection(
        symbols=(symbol,),
        fields=(sheetport.HistField(6501, "F001", "開盤"),),
        frequency=sheetport.Frequency.YEAR,
        length=None,
        start=datetime.date(2020, 6, 30),
        end=datetime.date(2024, 1, 2),
    )
    assert json.loads(json.dumps(jsonable(selection))) == {
        "symbols": [{"code": "2330.TW", "caption": "台積電(2330)"}],
        "fields": [{"id": 6501, "code": "F001", "name": "開盤"}],
        "frequency": 16,
        "length": None,
        "start": "2020-06-30",
        "end": "2024-01-02",
    }
    quote = sheetport.QuoteSelection((symbol,), (sheetport.Field(1, "商品代碼"),), sheetport.FormulaLayout(1),
                                     sheetport.ServerType.RTD)
    assert jsonable(quote)["layout"] == "ONE_FIELD_PER_CELL" and jsonable(quote)["server"] == "RTD"
