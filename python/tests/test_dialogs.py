"""Each dialog played headless through Session.play, as examples/ plays them
with scripts: results, refusals answered in message boxes, cancel paths."""

from __future__ import annotations

import datetime

import sheetport
from sheetport import FormulaLayout, Frequency, ServerType, Symbol


def test_quote_wizard_symbols_fields_layout_and_server(tw: sheetport.Session) -> None:
    seen = {}

    def play(d: sheetport.Dialog) -> None:
        assert (d.kind, d.id) == (sheetport.DialogKind.WIZARD, 1001)
        d.type(741, "2330 台積電")
        d.click(806)
        d.type(741, "2317 鴻海")
        d.click(806)
        d.next()
        assert d.id == 601
        assert d.text(12325) == "完成(&K)"
        assert not d.visible(12324)
        # Finish without a field is refused with a message box.
        d.expect_dialog(lambda box: (seen.setdefault("refusal", box.id), box.answer("OK")))
        d.finish()
        d.select(781, 0)
        d.select(781, 2, shift=True)
        d.click(806)
        assert len(d.items(782)) == 4
        d.click(602)
        assert d.enabled(604)
        d.click(604)
        d.finish()

    tw.play(play)
    result = tw.quote_wizard()
    assert seen["refusal"] == 48043
    assert result is not None
    assert result.symbols == (Symbol("2330.TW", "台積電(2330)"), Symbol("2317.TW", "鴻海(2317)"))
    assert [f.id for f in result.fields] == [1, 2, 164]
    assert result.fields[0].name == "商品代碼"
    assert result.layout is FormulaLayout.ONE_FIELD_PER_CELL
    assert result.server is ServerType.RTD


def test_quote_wizard_cancel_keeps_the_last_result(tw: sheetport.Session) -> None:
    def finish(d: sheetport.Dialog) -> None:
        d.type(741, "2330")
        d.click(806)
        d.next()
        d.dblclick(781, 0)
        d.finish()

    def cancel_after_refusal(d: sheetport.Dialog) -> None:
        d.expect_dialog(lambda box: box.answer("OK"))
        d.next()  # no symbol yet: refused
        d.cancel()

    tw.play(finish)
    first = tw.quote_wizard()
    tw.play(cancel_after_refusal)
    assert tw.quote_wizard() is None
    assert tw.quote_selection() == first


def test_history_wizard_date_range_then_count(tw: sheetport.Session) -> None:
    def date_range(d: sheetport.Dialog) -> None:
        assert d.id == 1008
        d.type(741, "2330 台積電")
        d.click(806)
        d.next()
        assert d.text(762) == "日線"
        assert len(d.items(781)) == 73
        d.select(781, 8)
        d.select(781, 3, ctrl=True)
        d.select(781, 0, ctrl=True)
        d.click(806)
        assert d.items(782) == ["開盤", "收盤", "成交量", " "]
        d.select(782, 2)
        d.click(803)
        d.choose(762, 5)
        d.click(602)
        assert not d.enabled(741)
        d.type(742, "2020/6/31")
        d.type(743, "2024/01/02")
        d.expect_dialog(lambda box: box.answer("OK"))
        d.finish()  # no 31 June: refused
        d.type(742, "2020/06/30")
        d.finish()

    tw.play(date_range)
    result = tw.history_wizard()
    assert result is not None
    assert [s.code for s in result.symbols] == ["2330.TW"]
    assert [(f.id, f.code, f.name) for f in result.fields] == [(6501, "F001", "開盤"), (6504, "F004", "收盤")]
    assert result.frequency is Frequency.YEAR
    assert (result.length, result.start, result.end) == (None, datetime.date(2020, 6, 30), datetime.date(2024, 1, 2))

    def count_with_date_picker(d: sheetport.Dialog) -> None:
        d.type(741, "2317 鴻海")
        d.click(806)
        d.next()
        d.click(602)
        d.expect_dialog(lambda picker: picker.pick_date(datetime.date(2023, 5, 10)))
        d.click(931)
        assert d.text(743) == "2023/05/10"
        d.click(601)
        d.type(741, "120")
        d.dblclick(781, 3)
        d.finish()

    tw.play(count_with_date_picker)
    result = tw.history_wizard()
    assert result is not None
    assert [f.id for f in result.fields] == [6504]
    assert (result.length, result.start, result.end) == (120, None, None)

    tw.play(lambda d: d.cancel())
    assert tw.history_wizard() is None


def test_hist_helper_with_refusal_and_search(tw: sheetport.Session) -> None:
    def play(d: sheetport.Dialog) -> None:
        assert (d.kind, d.id) == (sheetport.DialogKind.DIALOG, 1007)
        assert d.text(761) == "日線"
        d.type(741, "2330 台積電")
        d.key("Tab")
        d.expect_dialog(lambda box: box.answer("OK"))
        d.click("OK")  # no field yet: refused
        d.select(781, 3)
        d.select(781, 0)
        d.click(804)
        assert d.items(782) == ["開盤", "收盤", " "]
        assert d.selection(782) == [2]
        d.choose(761, 2)
        d.type(743, "60")
        d.click("OK")

    tw.play(play)
    result = tw.hist_helper()
    assert result is not None
    assert result.symbol == Symbol("2330.TW", "台積電(2330)")
    assert (result.frequency, result.length) == (Frequency.MONTH, 60)
    assert [f.id for f in result.fields] == [6501, 6504]

    def search(d: sheetport.Dialog) -> None:
        d.type(741, "2454")

        def pick(found: sheetport.Dialog) -> None:
            assert found.kind is sheetport.DialogKind.SEARCH
            found.pick(0)

        d.expect_dialog(pick)
        d.key("Return")
        assert d.text(741) == "2454 聯發科"
        d.dblclick(781, 8)
        d.click("OK")

    tw.play(search)
    result = tw.hist_helper()
    assert result is not None
    assert result.symbol.code == "2454.TW"
    assert [f.id for f in result.fields] == [6509]


def test_k_helper_choice_and_cancel(tw: sheetport.Session) -> None:
    def play(d: sheetport.Dialog) -> None:
        assert d.id == 602
        assert len(d.items(761)) == 22
        d.type(741, "2330 台積電")
        d.key("Tab")
        d.choose(761, "3分鐘")
        d.type(743, "60")
        d.click("OK")

    tw.play(play)
    assert tw.k_helper() == sheetport.KSelection(Symbol("2330.TW", "台積電(2330)"), Frequency.MIN3, 60)

    def cancel(d: sheetport.Dialog) -> None:
        d.type(741, "2317 鴻海")
        d.click("Cancel")

    tw.play(cancel)
    assert tw.k_helper() is None
    assert tw.k_selection().symbol.code == "2330.TW"


def test_simplified_chinese_history_and_helper(cn: sheetport.Session) -> None:
    def history(d: sheetport.Dialog) -> None:
        d.type(741, "600519 贵州茅台")
        d.click(806)
        d.next()
        assert d.text(762) == "日线"
        d.dblclick(781, 68)
        d.dblclick(781, 8)
        assert d.items(782) == ["每股净利润", "成交量", " "]
        d.type(741, "60")
        d.finish()

    cn.play(history)
    result = cn.history_wizard()
    assert result is not None
    assert result.symbols == (Symbol("600519.SH", "贵州茅台(600519)"),)
    assert [(f.id, f.name) for f in result.fields] == [(6569, "每股净利润"), (6509, "成交量")]
    assert (result.frequency, result.length) == (Frequency.DAY, 60)

    def helper(d: sheetport.Dialog) -> None:
        d.type(741, "600519 贵州茅台")
        d.dblclick(781, 0)
        d.click("OK")

    cn.play(helper)
    result = cn.hist_helper()
    assert result is not None
    assert result.symbol.code == "600519.SH"
    assert [f.name for f in result.fields] == ["开盘"]


def test_simplified_chinese_quote_and_k_helper(cn: sheetport.Session) -> None:
    def quote(d: sheetport.Dialog) -> None:
        d.type(741, "000001.SZ")
        d.click(806)
        d.next()
        d.dblclick(781, 0)
        d.finish()

    cn.play(quote)
    result = cn.quote_wizard()
    assert result is not None
    assert result.symbols == (Symbol("000001.SZ", "平安银行(000001.SZ)"),)
    assert result.layout is FormulaLayout.ALL_FIELDS_IN_CELL

    def k(d: sheetport.Dialog) -> None:
        d.type(741, "600519 贵州茅台")
        d.key("Tab")
        assert d.text(761) == "日线"
        d.click("OK")

    cn.play(k)
    result = cn.k_helper()
    assert result is not None
    assert (result.symbol.caption, result.frequency, result.length) == ("贵州茅台(600519)", Frequency.DAY, 20)
