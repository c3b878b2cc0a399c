"""What the package refuses, and how: calls in the wrong order, wrong types,
bad text, other threads, failing handlers, dialogs used after they closed."""

from __future__ import annotations

import threading
from typing import Any, Callable, List

import pytest

import sheetport


def test_calls_before_start_and_after_close_are_state_errors() -> None:
    s = sheetport.Session()
    s.close()
    s.close()  # a second close does nothing
    with pytest.raises(sheetport.StateError, match="not started"):
        s.symbol_captions(["2330.TW"])
    with pytest.raises(sheetport.StateError, match="not started"):
        s.quote_wizard()
    with pytest.raises(sheetport.StateError, match="not started"):
        s.quote_selection()


def test_a_second_session_is_refused_while_one_runs(tw: sheetport.Session) -> None:
    with pytest.raises(sheetport.StateError, match="already started"):
        sheetport.Session()


def test_a_dialog_without_handler_or_display_is_refused(tw: sheetport.Session) -> None:
    with pytest.raises(sheetport.StateError, match="no handler and no display"):
        tw.k_helper()


def test_dialog_calls_inside_a_handler_are_refused(tw: sheetport.Session) -> None:
    def nested(d: sheetport.Dialog) -> None:
        tw.play(lambda inner: None)
        tw.k_helper()

    tw.play(nested)
    with pytest.raises(sheetport.StateError, match="a dialog is already open"):
        tw.quote_wizard()
    # ...while lookups from a handler work.
    tw.play(lambda d: (tw.symbol_captions(["2330.TW"]), d.cancel()))
    assert tw.quote_wizard() is None


@pytest.mark.parametrize(
    "call",
    [
        lambda s: s.symbol_captions("2330.TW"),
        lambda s: s.symbol_captions([2330]),
        lambda s: s.field_names(["1"]),
        lambda s: s.field_names([True]),
        lambda s: s.hist_field_names([6501.0]),
        lambda s: s.frequency_label("day"),
        lambda s: s.play("not callable"),
        lambda s: s.set_parent("window"),
    ],
)
def test_wrong_types_are_type_errors(tw: sheetport.Session, call: Callable[[sheetport.Session], Any]) -> None:
    with pytest.raises(TypeError):
        call(tw)


@pytest.mark.parametrize(
    "kwargs",
    [{"data": 42}, {"lang": 1028}, {"display": "yes"}, {"parent": "0x1"}, {"parent": 1.5}],
)
def test_wrong_session_argument_types(kwargs: dict) -> None:
    with pytest.raises(TypeError):
        sheetport.Session(**kwargs)


@pytest.mark.parametrize(
    "kwargs, reason",
    [
        ({"lang": "fr"}, 'lang must be "tw" or "cn"'),
        ({"data": "/tmp/\udcff"}, "data folder is not valid UTF-8"),
        ({"data": "/" + "x" * 5000}, "data folder is longer than 4096 bytes"),
        ({"data": "/no/such/folder"}, "could not start"),
        ({"parent": -1}, "no X11 window id"),
    ],
)
def test_bad_session_arguments_give_the_reason(kwargs: dict, reason: str) -> None:
    with pytest.raises(sheetport.Error, match=reason):
        sheetport.Session(**kwargs)
    assert sheetport.Session().close() is None  # nothing was left started


@pytest.mark.parametrize(
    "codes, reason",
    [
        (["2330.TW", b"\xff\xfe"], r"codes\[1\] is not valid UTF-8"),
        (["x" * 70000], r"codes\[0\] is longer than 65536 bytes"),
        (["2330.TW", "x" * 65537], r"codes\[1\] is longer than 65536 bytes"),
        (["23\x0030"], "NUL"),
    ],
)
def test_bad_text_is_an_argument_error(tw: sheetport.Session, codes: List[Any], reason: str) -> None:
    with pytest.raises(sheetport.ArgumentError, match=reason):
        tw.symbol_captions(codes)


def test_a_code_at_the_length_limit_is_looked_up(tw: sheetport.Session) -> None:
    with pytest.raises(sheetport.NotFoundError, match="unknown symbol code"):
        tw.symbol_captions(["2330.TW", "x" * 65536])


def test_bad_text_typed_in_a_dialog_fails_the_handler(tw: sheetport.Session) -> None:
    tw.play(lambda d: d.type(741, "\udcff"))
    with pytest.raises(sheetport.ArgumentError, match="text is not valid UTF-8"):
        tw.k_helper()


def test_another_thread_may_look_up_but_not_open_dialogs(tw: sheetport.Session) -> None:
    outcome: dict = {}

    def other() -> None:
        outcome["captions"] = tw.symbol_captions(["2330.TW"])
        tw.play(lambda d: None)
        try:
            tw.k_helper()
        except sheetport.WrongThreadError as e:
            outcome["refused"] = str(e)
        try:
            tw.close()
        except sheetport.WrongThreadError:
            outcome["close refused"] = True

    thread = threading.Thread(target=other)
    thread.start()
    thread.join()
    assert outcome["captions"] == ["台積電(2330)"]
    assert "does not own the windows" in outcome["refused"]
    assert outcome["close refused"]
    assert not tw.closed


def test_lookups_from_many_threads_while_a_dialog_is_open(tw: sheetport.Session) -> None:
    results: List[List[str]] = []
    errors: List[BaseException] = []

    def look_up() -> None:
        try:
            for _ in range(50):
                results.append(tw.symbol_captions(["2330.TW", "2317.TW"]))
        except BaseException as e:  # reported below
            errors.append(e)

    def play(d: sheetport.Dialog) -> None:
        threads = [threading.Thread(target=look_up) for _ in range(4)]
        for t in threads:
            t.start()
        d.type(741, "2330 台積電")  # the dialog goes on while they wait
        d.click("Cancel")
        # The lookups wait for the dialog to end; joining them here would never end.
        play.threads = threads  # type: ignore[attr-defined]

    tw.play(play)
    assert tw.k_helper() is None
    for t in play.threads:  # type: ignore[attr-defined]
        t.join()
    assert not errors
    assert results == [["台積電(2330)", "鴻海(2317)"]] * 200


class Boom(Exception):
    pass


def raise_boom(d: sheetport.Dialog) -> None:
    raise Boom("handler gave up")


def test_a_handler_exception_fails_the_call_and_is_raised_again(tw: sheetport.Session) -> None:
    tw.play(raise_boom)
    with pytest.raises(Boom, match="handler gave up"):
        tw.quote_wizard()
    # The session goes on.
    tw.play(lambda d: d.cancel())
    assert tw.quote_wizard() is None


def test_a_nested_handler_exception_is_the_one_raised(tw: sheetport.Session) -> None:
    def play(d: sheetport.Dialog) -> None:
        d.expect_dialog(raise_boom)
        d.next()  # the refusal box opens and its handler raises

    tw.play(play)
    with pytest.raises(Boom):
        tw.quote_wizard()


@pytest.mark.parametrize(
    "action, error, reason",
    [
        (lambda d: d.click(9999), sheetport.ActionError, "no control 9999"),
        (lambda d: d.click("1x"), sheetport.ArgumentError, ""),
        (lambda d: d.answer("OK"), sheetport.ActionError, "needs a message box"),
        (lambda d: d.choose(761, "no such item"), sheetport.ActionError, "has no item"),
        (lambda d: d.select(781, 0, ctrl=True, shift=True), sheetport.ArgumentError, "together"),
        (lambda d: d.click(None), TypeError, ""),
        (lambda d: d.type(741, 2330), TypeError, ""),
        (lambda d: d.pick_date("2024/01/02"), TypeError, ""),
        (lambda d: d.key("Enter"), sheetport.ArgumentError, ""),
    ],
)
def test_refused_actions(tw: sheetport.Session, action: Callable, error: type, reason: str) -> None:
    tw.play(action)
    with pytest.raises(error, match=reason):
        tw.k_helper()


def test_an_unexpected_window_fails_the_call(tw: sheetport.Session) -> None:
    tw.play(lambda d: d.next())  # opens the refusal box with no handler for it
    with pytest.raises(sheetport.ActionError, match="opened with no handler"):
        tw.quote_wizard()


def test_an_unused_expected_handler_fails_the_call(tw: sheetport.Session) -> None:
    def play(d: sheetport.Dialog) -> None:
        d.expect_dialog(lambda box: box.answer("OK"))
        d.cancel()

    tw.play(play)
    with pytest.raises(sheetport.HandlerError, match="not used"):
        tw.k_helper()


def test_a_kept_dialog_is_closed_after_its_handler(tw: sheetport.Session) -> None:
    kept: List[sheetport.Dialog] = []
    tw.play(lambda d: (kept.append(d), d.cancel()))
    tw.k_helper()
    with pytest.raises(sheetport.StateError, match="closed"):
        kept[0].click("OK")
    assert "closed" in repr(kept[0])


def test_play_is_for_one_call_only(tw: sheetport.Session) -> None:
    tw.play(lambda d: d.cancel())
    assert tw.k_helper() is None
    with pytest.raises(sheetport.StateError, match="no handler"):
        tw.k_helper()


def test_real_windows_without_a_display_are_refused(monkeypatch: pytest.MonkeyPatch) -> None:
    monkeypatch.delenv("DISPLAY", raising=False)
    monkeypatch.delenv("WAYLAND_DISPLAY", raising=False)
    with pytest.raises(sheetport.DisplayError, match="no display"):
        sheetport.Session(display=True)
    sheetport.Session().close()  # nothing was left started


def test_handlers_are_never_called_after_their_dialog_call(tw: sheetport.Session) -> None:
    calls: List[str] = []

    def leave_a_handler_unused(d: sheetport.Dialog) -> None:
        d.expect_dialog(lambda box: calls.append("old"))
        d.cancel()

    tw.play(leave_a_handler_unused)
    with pytest.raises(sheetport.HandlerError):
        tw.k_helper()

    def open_a_refusal(d: sheetport.Dialog) -> None:
        d.expect_dialog(lambda box: (calls.append("new"), box.answer("OK")))
        d.next()
        d.cancel()

    tw.play(open_a_refusal)
    assert tw.quote_wizard() is None
    assert calls == ["new"]


@pytest.mark.parametrize(
    "code, valid",
    [
        (b"A\xc3\xa9", True),  # é
        (b"\xe5\x8f\xb0", True),  # 台
        (b"\xf0\x9f\x98\x80", True),  # U+1F600
        (b"\xf4\x8f\xbf\xbf", True),  # U+10FFFF
        (b"\xc3", False),  # cut short
        (b"\xe5\x8f", False),
        (b"\xc0\xaf", False),  # overlong "/"
        (b"\xe0\x80\xaf", False),
        (b"\xed\xa0\x80", False),  # a surrogate
        (b"\xf4\x90\x80\x80", False),  # past U+10FFFF
        (b"\xf8\x88\x80\x80\x80", False),  # five bytes
        (b"\x80", False),  # a lone continuation byte
    ],
)
def test_utf8_is_checked_as_utf8(tw: sheetport.Session, code: bytes, valid: bool) -> None:
    expected = sheetport.NotFoundError if valid else sheetport.ArgumentError
    with pytest.raises(expected):
        tw.symbol_captions([code])
