"""The cell functions (com.sun.star.sheet.AddIn).

Their names, help texts and argument descriptions come from CalcAddIns.xcu;
the XAddIn methods answer the same from function_table for Calc versions
that ask the component. A failure shows as a text starting with "#N/A: "
and the reason, so that the cell says what is wrong."""

import unohelper
from com.sun.star.lang import XLocalizable, XServiceInfo, XServiceName
from com.sun.star.sheet import XAddIn
from org.sheetport.calc import XSheetPortFunctions

from . import arguments, function_table, services
from .library import library
from .mainthread import main_thread

SERVICE = "org.sheetport.calc.Functions"


def _failure(reason):
    return f"#N/A: {reason}"


class Functions(unohelper.Base, XSheetPortFunctions, XAddIn, XServiceName, XServiceInfo, XLocalizable):
    IMPLEMENTATION = "org.sheetport.calc.FunctionsImpl"
    SERVICES = ("com.sun.star.sheet.AddIn", SERVICE)

    def __init__(self, ctx):
        self._ctx = ctx
        self._locale = None
        main_thread(ctx)  # learns which thread is the main one early

    # Lookups through the library session.
    def _session(self):
        lib = library(self._ctx)
        found = lib.lookup_session()
        if found is None and main_thread(self._ctx).is_main():
            found = lib.session()
        if found is None:
            raise RuntimeError("SheetPort is starting; recalculate (Ctrl+Shift+F9) in a moment")
        return found

    def _lookup(self, work):
        try:
            return work(self._session())
        except arguments.BadArgument as error:
            return _failure(error)
        except Exception as error:
            return _failure(error)

    def spCaption(self, _options, symbol):
        return self._lookup(lambda s: s.symbol_captions([arguments.symbol(symbol)])[0])

    def spFieldName(self, _options, field):
        return self._lookup(lambda s: s.field_names([int(field)])[0])

    def spHistFieldName(self, _options, field):
        return self._lookup(lambda s: s.hist_field_names([int(field)])[0][1])

    # Live quotes.
    def _live(self, kind, symbol, fields):
        hub = services.hub(self._ctx)
        try:
            code = arguments.symbol(symbol)
            ids = arguments.field_ids(fields)
        except arguments.BadArgument as error:
            return hub.failure(error)
        return hub.result(kind, code, tuple(ids))

    def spQuote(self, _options, symbol, field):
        return self._live("quote", symbol, field)

    def spQuotes(self, _options, symbol, fields):
        return self._live("row", symbol, fields)

    def spQuoteStatus(self, _options, symbol, field):
        return self._live("status", symbol, field)

    # History.
    def spHistory(self, _options, symbol, fields, frequency, count, start, end):
        from .history_table import history_rows
        try:
            rows = history_rows(library(self._ctx).options().data_folder, arguments.symbol(symbol),
                                arguments.field_ids(fields), int(frequency),
                                arguments.optional_int(count, "count"),
                                arguments.optional_date(start, "start"),
                                arguments.optional_date(end, "end"))
        except Exception as error:
            return ((_failure(error),),)
        return tuple(tuple(row) for row in rows)

    # XAddIn, for Calc versions that ask the component rather than the configuration.
    def _entry(self, name):
        for entry in function_table.FUNCTIONS:
            if entry["method"] == name:
                return entry
        return None

    def _text(self, texts):
        tag = "en-US"
        if self._locale is not None and self._locale.Language == "zh":
            tag = "zh-CN" if self._locale.Country in ("CN", "SG") else "zh-TW"
        return texts.get(tag, texts["en-US"])

    def getProgrammaticFuntionName(self, display_name):
        for entry in function_table.FUNCTIONS:
            if display_name in entry["display"].values():
                return entry["method"]
        return ""

    def getDisplayFunctionName(self, name):
        entry = self._entry(name)
        return self._text(entry["display"]) if entry else ""

    def getFunctionDescription(self, name):
        entry = self._entry(name)
        return self._text(entry["help"]) if entry else ""

    def _param(self, name, index):
        entry = self._entry(name)
        # index 0 is the hidden document argument
        if entry is None or not 1 <= index <= len(entry["params"]):
            return None
        return entry["params"][index - 1]

    def getDisplayArgumentName(self, name, index):
        param = self._param(name, index)
        return self._text(param["display"]) if param else ""

    def getArgumentDescription(self, name, index):
        param = self._param(name, index)
        return self._text(param["help"]) if param else ""

    def getProgrammaticCategoryName(self, _name):
        return function_table.CATEGORY

    def getDisplayCategoryName(self, _name):
        return function_table.CATEGORY

    # XLocalizable
    def setLocale(self, locale):
        self._locale = locale

    def getLocale(self):
        import uno
        return self._locale or uno.createUnoStruct("com.sun.star.lang.Locale")

    # XServiceName, XServiceInfo
    def getServiceName(self):
        return SERVICE

    def getImplementationName(self):
        return self.IMPLEMENTATION

    def supportsService(self, name):
        return name in self.SERVICES

    def getSupportedServiceNames(self):
        return self.SERVICES
