"""Running a dialog over a Calc document and writing its result.

A dialog runs only on Calc's main thread. While it is open the Calc window
is disabled (keys and clicks meant for it do nothing, under every window
plugin) and Calc, and the document the dialog belongs to, refuse to close at
once, so no document is lost; input that queued up for Calc meanwhile is
dropped before the window is enabled again. A close of the document that
handed its ownership over (close(True)) is refused too, and carried out
once the dialog has gone, without writing its result."""

import threading
import time

import unohelper
from com.sun.star.frame import XTerminateListener
from com.sun.star.frame import TerminationVetoException
from com.sun.star.util import CloseVetoException
from com.sun.star.util import XCloseListener
from com.sun.star.lang.SystemDependent import SYSTEM_XWINDOW

from . import office_lock, play, writers
from .library import calc_is_headless, library
from .mainthread import main_thread

KINDS = ("quote", "history", "histhelper", "khelper")
_running = threading.Event()


class _KeepOpenWhileDialog(unohelper.Base, XTerminateListener):
    def queryTermination(self, _event):
        if _running.is_set():
            raise TerminationVetoException("a SheetPort dialog is open", self)

    def notifyTermination(self, _event):
        pass

    def disposing(self, _event):
        pass


class _DocumentOpenWhileDialog(unohelper.Base, XCloseListener):
    """Refuses to let the dialog's document close while the dialog is open.
    A closer that gave up ownership leaves the close to this listener: it is
    owed, and done after the dialog."""

    def __init__(self):
        self.close_owed = False

    def queryClosing(self, _event, gets_ownership):
        if _running.is_set():
            self.close_owed = self.close_owed or bool(gets_ownership)
            raise CloseVetoException("a SheetPort dialog is open over this document", self)

    def notifyClosing(self, _event):
        pass

    def disposing(self, _event):
        pass


_terminate_guard = None


def _guard_termination(ctx):
    global _terminate_guard
    if _terminate_guard is None:
        _terminate_guard = _KeepOpenWhileDialog()
        desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        desktop.addTerminateListener(_terminate_guard)


def _frame_window(document):
    try:
        return document.getCurrentController().getFrame().getContainerWindow()
    except Exception:
        return None


def _xid(window):
    """The X11 window id of a Calc window, or None (headless, or no X11)."""
    try:
        handle = window.getWindowHandle(tuple([0] * 16), SYSTEM_XWINDOW)
        return int(handle.WindowHandle) if handle is not None else None
    except Exception:
        return None


def _drop_queued_input(ctx):
    try:
        toolkit = ctx.ServiceManager.createInstanceWithContext("com.sun.star.awt.Toolkit", ctx)
        toolkit.processEventsToIdle()
    except Exception:
        pass


def _current_cell(document):
    selection = document.getCurrentController().getSelection()
    address = selection.getRangeAddress() if hasattr(selection, "getRangeAddress") else None
    sheet = document.getCurrentController().getActiveSheet()
    if address is None:
        return sheet, 0, 0
    return sheet, address.StartColumn, address.StartRow


def run_dialog(ctx, document, kind, script_text):
    """Runs a dialog here (the main thread) and writes its result. Returns
    a dict: result "finished"/"cancelled" (or "document closed" when a close
    owed meanwhile was carried out), the range written, what was chosen."""
    if kind not in KINDS:
        raise ValueError(f"unknown dialog {kind!r}: use one of {', '.join(KINDS)}")
    main_thread(ctx).require(f"SheetPort {kind} dialog")
    if _running.is_set():
        raise RuntimeError("a SheetPort dialog is already open")
    steps = play.parse(script_text)
    lib = library(ctx)
    session = lib.session()
    transcript = []
    if steps or calc_is_headless():
        session.play(play.handler(steps, transcript))
    window = _frame_window(document)
    session.set_parent(_xid(window) if window is not None and not calc_is_headless() else None)
    _guard_termination(ctx)
    document_guard = _DocumentOpenWhileDialog()
    document.addCloseListener(document_guard)
    _running.set()
    started = time.perf_counter()
    if window is not None:
        window.setEnable(False)
    show = {"quote": session.quote_wizard, "history": session.history_wizard,
            "histhelper": session.hist_helper, "khelper": session.k_helper}[kind]
    try:
        # A request to close Calc or the document meanwhile is answered
        # (refused) at once under every window plugin, not after the dialog.
        with office_lock.released_while(not calc_is_headless()):
            selection = show()
    finally:
        if window is not None:
            _drop_queued_input(ctx)
            window.setEnable(True)
            window.setFocus()
        _running.clear()
        document.removeCloseListener(document_guard)
    shown = time.perf_counter() - started
    if document_guard.close_owed:
        try:
            document.close(True)
        except CloseVetoException:
            pass  # another listener took the close over
        return {"result": "document closed", "transcript": transcript, "seconds": {"dialog": shown}}
    if selection is None:
        return {"result": "cancelled", "transcript": transcript, "seconds": {"dialog": shown}}
    started = time.perf_counter()
    written = _write(ctx, document, kind, selection, session, lib.options().data_folder)
    return {"result": "finished", "transcript": transcript, "range": written,
            "selection": _describe(selection),
            "seconds": {"dialog": shown, "write": time.perf_counter() - started}}


def _captions(session, codes):
    try:
        return session.symbol_captions(codes)
    except Exception:
        captions = []
        for code in codes:
            try:
                captions.append(session.symbol_captions([code])[0])
            except Exception as error:
                captions.append(f"#N/A: {error}")
        return captions


def write_quote_table(ctx, document, request):
    """Writes a quote selection given as data (see writeQuoteTable)."""
    import sheetport
    main_thread(ctx).require("SheetPort quote table")
    lib = library(ctx)
    session = lib.session()
    codes = [str(c) for c in request.get("symbols", [])]
    ids = [int(f) for f in request.get("fields", [])]
    if not codes or not ids:
        raise ValueError("a quote table needs symbols and fields")
    selection = sheetport.QuoteSelection(
        symbols=tuple(map(sheetport.Symbol, codes, _captions(session, codes))),
        fields=tuple(map(sheetport.Field, ids, session.field_names(ids))),
        layout=sheetport.FormulaLayout(int(request.get("layout", writers.ONE_FIELD_PER_CELL))),
        server=sheetport.ServerType(int(request.get("server", 1))))
    started = time.perf_counter()
    written = _write(ctx, document, "quote", selection, session, lib.options().data_folder)
    return {"result": "finished", "range": written, "seconds": {"write": time.perf_counter() - started}}


def _write(ctx, document, kind, selection, session, data_folder):
    sheet, col, row = _current_cell(document)
    # Cells are only written here; Calc computes them when they are shown or
    # read, so writing ten thousand formulas does not wait for their values.
    calculating = document.isAutomaticCalculationEnabled()
    document.enableAutomaticCalculation(False)
    document.lockControllers()
    try:
        if kind == "quote":
            written = writers.write_quote(sheet, col, row, selection, session, document)
            _keep_server_choice(document, selection)
        elif kind == "history":
            written = writers.write_history(document, sheet, col, row, selection, session, data_folder)
        elif kind == "histhelper":
            written = writers.write_hist_helper(document, sheet, col, row, selection, session, data_folder)
        else:
            written = writers.write_k(document, sheet, col, row, selection, session, data_folder)
    finally:
        document.unlockControllers()
        document.enableAutomaticCalculation(calculating)
    return dict(zip(("col", "row", "width", "height"), written))


def _keep_server_choice(document, selection):
    """Calc has one live route for both of the wizard's servers; the choice
    is kept in the document's properties (SheetPortServer: DDE or RTD)."""
    name = "SheetPortServer"
    value = selection.server.name
    props = document.getDocumentProperties().getUserDefinedProperties()
    if props.getPropertySetInfo().hasPropertyByName(name):
        props.setPropertyValue(name, value)
    else:
        props.addProperty(name, 128, value)  # REMOVABLE


def _describe(selection):
    import dataclasses
    return {field.name: repr(getattr(selection, field.name)) for field in dataclasses.fields(selection)}
