"""Lookups in both interface languages, and their refusals."""

from __future__ import annotations

import pytest

import sheetport
from sheetport import Frequency


def test_lookups_in_traditional_chinese(tw: sheetport.Session) -> None:
    assert tw.lang == "tw"
    assert tw.symbol_captions(["2330.TW", "2317.TW"]) == ["台積電(2330)", "鴻海(2317)"]
    assert tw.symbol_names(["2330.TW"]) == ["台積電"]
    assert tw.symbol_display_codes(["2330.TW", "2317.TW"]) == ["2330", "2317"]
    assert tw.field_names([1, 48]) == ["商品代碼", "成交價"]
    assert tw.hist_field_names([6501, 6504]) == [("F001", "開盤"), ("F004", "收盤")]
    assert tw.frequency_label(Frequency.DAY) == "日線"


def test_lookups_in_simplified_chinese(cn: sheetport.Session) -> None:
    assert cn.lang == "cn"
    assert cn.symbol_captions(["600519.SH", "000001.SZ", "000001.SH"]) == [
        "贵州茅台(600519)",
        "平安银行(000001.SZ)",
        "上证指数(000001)",
    ]
    assert cn.symbol_names(["000001.SZ"]) == ["平安银行"]
    assert cn.symbol_display_codes(["000001.SZ", "000001.SH"]) == ["000001.SZ", "000001"]
    assert cn.hist_field_names([6501, 6504, 6509]) == [("F001", "开盘"), ("F004", "收盘"), ("F009", "成交量")]
    assert cn.frequency_label(Frequency.DAY) == "日线"


def test_frequency_labels_need_no_session_and_take_either_language() -> None:
    assert Frequency.MIN3.label("tw") == "3分鐘"
    assert Frequency.DAY.label("cn") == "日线"
    assert sheetport.frequency_labels([1, 8, 18], "cn") == ["Tick", "日线", "3分钟"]


def test_empty_lookups_give_empty_lists(tw: sheetport.Session) -> None:
    assert tw.symbol_captions([]) == []
    assert tw.field_names([]) == []
    assert tw.hist_field_names([]) == []


@pytest.mark.parametrize(
    "lookup, argument, reason",
    [
        ("symbol_captions", ["2330.TW", "NOPE"], 'unknown symbol code "NOPE"'),
        ("field_names", [1, 99999], "unknown quote field id 99999"),
        ("hist_field_names", [6501, 6600], "unknown history field id 6600"),
        ("frequency_label", 99, "unknown frequency 99"),
    ],
)
def test_unknown_entries_are_named(tw: sheetport.Session, lookup: str, argument: object, reason: str) -> None:
    with pytest.raises(sheetport.NotFoundError, match=reason):
        getattr(tw, lookup)(argument)
