"""The quotes a document's formulas will ask for, read from its formula texts.

Calc computes a quote cell by calling the add-in, which hands back a live
result; what that result shows at once is what the cell shows. A sheet
opened before its quotes are known shows empty cells first and is then sent
one change per cell, each of which makes Calc compute the cell again. Reading
the formulas of every open sheet when the first of them is computed lets the
quotes be subscribed at once, so that most cells find their value already
there when Calc computes them."""

import re

from . import arguments

# The API grammar names add-in functions by their programmatic names.
_CALL = re.compile(
    r'functions\.(spquote|spquotes|spquotestatus)\(\s*"((?:[^"]|"")*)"\s*;\s*("(?:[^"]|"")*"|[0-9]+)\s*\)',
    re.IGNORECASE)
_FORMULA_CELLS = 16  # com.sun.star.sheet.CellFlags.FORMULA


def quote_keys(formula):
    """The (symbol, field id) pairs a formula text quotes with literal arguments."""
    keys = []
    for match in _CALL.finditer(formula):
        symbol = match.group(2).replace('""', '"').strip()
        fields = match.group(3).strip('"')
        try:
            ids = arguments.field_ids(fields)
        except arguments.BadArgument:
            continue
        if symbol:
            keys.extend((symbol, field) for field in ids)
    return keys


def document_keys(document):
    """The quoted pairs of every formula cell of a spreadsheet document."""
    keys = set()
    sheets = document.Sheets
    for index in range(sheets.Count):
        ranges = sheets.getByIndex(index).queryContentCells(_FORMULA_CELLS)
        for address in ranges.RangeAddresses:
            block = sheets.getByIndex(index).getCellRangeByPosition(
                address.StartColumn, address.StartRow, address.EndColumn, address.EndRow)
            for row in block.getFormulaArray():
                for formula in row:
                    if "functions." in formula.lower():
                        keys.update(quote_keys(formula))
    return keys


def open_documents_keys(ctx, seen):
    """The quoted pairs of the open spreadsheets not in seen (runtime ids),
    which it adds to."""
    desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
    keys = set()
    components = desktop.Components.createEnumeration()
    while components.hasMoreElements():
        document = components.nextElement()
        if not document.supportsService("com.sun.star.sheet.SpreadsheetDocument"):
            continue
        uid = document.RuntimeUID
        if uid in seen:
            continue
        seen.add(uid)
        keys |= document_keys(document)
    return keys
