"""org.sheetport.calc.Automation: the dialogs for tests, macros and the demo.

playDialog may be called from any thread, a UNO bridge's included: it posts
the dialog to Calc's main thread and waits for it. runDialogHere runs it in
the calling thread and so is refused, with a message, anywhere but on the
main thread. Answers are JSON texts."""

import json

import unohelper
from com.sun.star.lang import XServiceInfo
from org.sheetport.calc import XSheetPortAutomation

from . import runtime, services
from .library import calc_is_headless, library
from .mainthread import NotMainThread, main_thread

DIALOG_TIMEOUT = 600.0  # seconds a played or shown dialog may take


def _answer(work):
    try:
        return json.dumps(work(), ensure_ascii=False, default=str)
    except NotMainThread as refusal:
        return json.dumps({"result": "refused", "error": str(refusal)}, ensure_ascii=False)
    except Exception as error:
        return json.dumps({"result": "error", "error": f"{type(error).__name__}: {error}"}, ensure_ascii=False)


class Automation(unohelper.Base, XSheetPortAutomation, XServiceInfo):
    IMPLEMENTATION = "org.sheetport.calc.Automation"
    SERVICES = ("org.sheetport.calc.Automation",)

    def __init__(self, ctx, *args):
        self._ctx = ctx
        main_thread(ctx)

    def playDialog(self, document, dialog, script):
        from .dialogs import run_dialog
        return _answer(lambda: main_thread(self._ctx).call(
            lambda: run_dialog(self._ctx, document, dialog, script), DIALOG_TIMEOUT))

    def runDialogHere(self, document, dialog, script):
        from .dialogs import run_dialog
        return _answer(lambda: run_dialog(self._ctx, document, dialog, script))

    def writeQuoteTable(self, document, selection):
        from .dialogs import write_quote_table
        return _answer(lambda: main_thread(self._ctx).call(
            lambda: write_quote_table(self._ctx, document, json.loads(selection)), DIALOG_TIMEOUT))

    def start(self):
        def begin():
            session = library(self._ctx).session()
            return {"result": "started", "lang": session.lang}
        return _answer(lambda: main_thread(self._ctx).call(begin, 60.0))

    def mainThreadLatency(self):
        import time
        started = time.perf_counter()
        main_thread(self._ctx).call(lambda: None, 60.0)
        return time.perf_counter() - started

    def status(self):
        def describe():
            lib = library(self._ctx)
            opts = lib.options()
            hub = services.hub_if_started()
            return {"options": vars(opts) if hasattr(opts, "__dict__") else repr(opts),
                    "runtime": runtime.describe(), "headless": calc_is_headless(),
                    "session": lib.lookup_session() is not None,
                    "main_thread_known": main_thread(self._ctx).is_main() is not None,
                    "live": hub.status() if hub is not None else None}
        return _answer(describe)

    def getImplementationName(self):
        return self.IMPLEMENTATION

    def supportsService(self, name):
        return name in self.SERVICES

    def getSupportedServiceNames(self):
        return self.SERVICES
