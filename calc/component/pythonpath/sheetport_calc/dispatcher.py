"""The menu and toolbar commands (org.sheetport.calc:QuoteWizard, ...).

Calc calls dispatch() on its main thread; the dialog is still posted through
the main thread's queue so that it never runs inside the menu's own event
handling, and so that a dispatch arriving from another thread (a macro over
a bridge) lands on the main thread too. Failures are shown in a message box
over the Calc window."""

import unohelper
from com.sun.star.frame import XDispatch, XDispatchProvider, FeatureStateEvent
from com.sun.star.lang import XInitialization, XServiceInfo

from .mainthread import main_thread

PROTOCOL = "org.sheetport.calc:"
COMMANDS = {"QuoteWizard": "quote", "HistoryWizard": "history", "HistHelper": "histhelper", "KHelper": "khelper"}


class Dispatcher(unohelper.Base, XDispatchProvider, XDispatch, XInitialization, XServiceInfo):
    IMPLEMENTATION = "org.sheetport.calc.Dispatcher"
    SERVICES = ("com.sun.star.frame.ProtocolHandler",)

    def __init__(self, ctx, *args):
        self._ctx = ctx
        self._frame = None
        main_thread(ctx)

    def initialize(self, args):
        if args:
            self._frame = args[0]

    def queryDispatch(self, url, _target, _flags):
        if url.Protocol == PROTOCOL and url.Path in COMMANDS:
            return self
        return None

    def queryDispatches(self, requests):
        return tuple(self.queryDispatch(r.FeatureURL, r.FrameName, r.SearchFlags) for r in requests)

    def dispatch(self, url, _args):
        kind = COMMANDS.get(url.Path)
        frame = self._frame
        if kind is None or frame is None:
            return
        main_thread(self._ctx).post(lambda: self._run(frame, kind))

    def _run(self, frame, kind):
        from .dialogs import run_dialog
        try:
            run_dialog(self._ctx, frame.getController().getModel(), kind, "")
        except Exception as error:
            self._show_error(frame, str(error))

    def _show_error(self, frame, text):
        try:
            toolkit = self._ctx.ServiceManager.createInstanceWithContext("com.sun.star.awt.Toolkit", self._ctx)
            from com.sun.star.awt.MessageBoxType import ERRORBOX
            box = toolkit.createMessageBox(frame.getContainerWindow(), ERRORBOX, 1, "SheetPort", text)
            box.execute()
        except Exception:
            pass

    def addStatusListener(self, listener, url):
        state = FeatureStateEvent()
        state.FeatureURL = url
        state.IsEnabled = url.Path in COMMANDS
        state.Source = self
        listener.statusChanged(state)

    def removeStatusListener(self, _listener, _url):
        pass

    def getImplementationName(self):
        return self.IMPLEMENTATION

    def supportsService(self, name):
        return name in self.SERVICES

    def getSupportedServiceNames(self):
        return self.SERVICES
