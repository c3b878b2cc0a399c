"""Writing each dialog's result into the sheet at the current cell.

Quote wizard: a header row of field captions, a column of symbols with their
captions, and live quote formulas: one per symbol and field ("one field per
cell"), or one array formula per symbol across its fields ("all selected
fields in each cell"). History wizard: a table per symbol, side by side (a
title, a header of the date and the fields, the bars). History data helper:
one such table. K-line helper: the bars and a candlestick chart beside them.
Every block is written with one range call, so a large selection is quick."""

import uno
from com.sun.star.awt import Rectangle
from com.sun.star.table import CellRangeAddress

from . import formulas
from .history_table import history_table

SYMBOL_FIELD, CAPTION_FIELD, DATE_FIELD = 1, 2, 3  # quote fields whose names head the columns
ONE_FIELD_PER_CELL = 1
KLINE_FIELDS = (6501, 6502, 6503, 6504)  # open, high, low, close: the stock chart's order
KLINE_VOLUME = 6509
TIME_FIELD = 47  # the quote's trade time, shown by the cells as a time of day


def _block(sheet, col, row, width, height):
    return sheet.getCellRangeByPosition(col, row, col + width - 1, row + height - 1)


def write_quote(sheet, col, row, selection, session, document=None):
    """Returns the range written, as (col, row, width, height). The time
    field's cells get a time format (its values are times of day)."""
    symbols, fields = selection.symbols, selection.fields
    heads = session.field_names([SYMBOL_FIELD, CAPTION_FIELD])
    header = tuple(heads) + tuple(f.name for f in fields)
    labels = tuple((s.code, s.caption) for s in symbols)
    _block(sheet, col, row, len(header), 1).setDataArray((header,))
    if labels:
        _block(sheet, col, row + 1, 2, len(labels)).setDataArray(labels)
    if symbols and fields:
        # formatted before the formulas go in: formatting array formulas costs more
        if document is not None:
            for index, f in enumerate(fields):
                if f.id == TIME_FIELD:
                    _block(sheet, col + 2 + index, row + 1, 1, len(symbols)).NumberFormat = \
                        _number_format(document, "HH:MM:SS")
        if int(selection.layout) == ONE_FIELD_PER_CELL:
            cells = tuple(tuple(formulas.quote(s.code, f.id) for f in fields) for s in symbols)
            _block(sheet, col + 2, row + 1, len(fields), len(symbols)).setFormulaArray(cells)
        else:
            ids = [f.id for f in fields]
            for index, s in enumerate(symbols):
                _block(sheet, col + 2, row + 1 + index, len(fields), 1).setArrayFormula(
                    formulas.quotes(s.code, ids)[1:])
    return (col, row, len(header), len(symbols) + 1)


def _number_format(document, code):
    formats = document.getNumberFormats()
    locale = uno.createUnoStruct("com.sun.star.lang.Locale")
    key = formats.queryKey(code, locale, False)
    return key if key != -1 else formats.addNew(code, locale)


def write_table(document, sheet, col, row, title, date_caption, field_names, rows):
    """One history table; returns its width and height."""
    width = 1 + len(field_names)
    titles = ((title,) + ("",) * (width - 1), (date_caption,) + tuple(field_names))
    _block(sheet, col, row, width, 2).setDataArray(titles)
    if rows:
        _block(sheet, col, row + 2, width, len(rows)).setDataArray(tuple(tuple(r) for r in rows))
        intraday = any(not float(r[0]).is_integer() for r in rows)
        dates = _block(sheet, col, row + 2, 1, len(rows))
        dates.NumberFormat = _number_format(document, "YYYY/MM/DD HH:MM" if intraday else "YYYY/MM/DD")
        sheet.getColumns().getByIndex(col).OptimalWidth = True
    return width, 2 + len(rows)


# Said after the title of a table of generated sample bars, which are no market data.
SAMPLE_MARK = {"tw": "（樣本資料）", "cn": "（样本数据）"}


def _title(session, symbol, frequency, sample=False):
    title = f"{symbol.caption} {session.frequency_label(int(frequency))}"
    return title + SAMPLE_MARK.get(session.lang, SAMPLE_MARK["tw"]) if sample else title


def write_history(document, sheet, col, row, selection, session, data_folder):
    date_caption = session.field_names([DATE_FIELD])[0]
    names = [f.name for f in selection.fields]
    ids = [f.id for f in selection.fields]
    x, tallest = col, 0
    for symbol in selection.symbols:
        rows, sample = history_table(data_folder, symbol.code, ids, int(selection.frequency),
                            count=selection.length, start=selection.start, end=selection.end)
        width, height = write_table(document, sheet, x, row, _title(session, symbol, selection.frequency, sample),
                                    date_caption, names, rows)
        x += width + 1
        tallest = max(tallest, height)
    return (col, row, max(0, x - col - 1), tallest)


def write_hist_helper(document, sheet, col, row, selection, session, data_folder):
    ids = [f.id for f in selection.fields]
    rows, sample = history_table(data_folder, selection.symbol.code, ids, int(selection.frequency),
                                 count=selection.length)
    width, height = write_table(document, sheet, col, row, _title(session, selection.symbol, selection.frequency, sample),
                                session.field_names([DATE_FIELD])[0], [f.name for f in selection.fields], rows)
    return (col, row, width, height)


def write_k(document, sheet, col, row, selection, session, data_folder, chart_name=None):
    ids = list(KLINE_FIELDS) + [KLINE_VOLUME]
    names = [name for _code, name in session.hist_field_names(ids)]
    rows, sample = history_table(data_folder, selection.symbol.code, ids, int(selection.frequency),
                                 count=selection.length)
    width, height = write_table(document, sheet, col, row, _title(session, selection.symbol, selection.frequency, sample),
                                session.field_names([DATE_FIELD])[0], names, rows)
    prices = [value for r in rows for value in r[1:1 + len(KLINE_FIELDS)]]
    add_candlestick_chart(sheet, col, row + 1, len(rows), col + width + 1, row,
                          chart_name or f"SheetPortK_{selection.symbol.code}",
                          (min(prices), max(prices)) if prices else None)
    return (col, row, width, height)


def add_candlestick_chart(sheet, col, header_row, bar_count, at_col, at_row, name, price_range=None):
    """A stock chart of the date, open, high, low and close columns that
    start at (col, header_row), placed with its corner at (at_col, at_row)."""
    charts = sheet.getCharts()
    base = name
    number = 1
    while charts.hasByName(name):
        number += 1
        name = f"{base}_{number}"
    tab = sheet.getRangeAddress().Sheet
    last = header_row + max(bar_count, 1)

    def columns(first, count=1):
        return CellRangeAddress(Sheet=tab, StartColumn=first, StartRow=header_row,
                                EndColumn=first + count - 1, EndRow=last)
    ranges = (columns(col, 1 + len(KLINE_FIELDS)),)
    corner = sheet.getCellByPosition(at_col, at_row).Position
    charts.addNewByName(name, Rectangle(corner.X, corner.Y, 16000, 9000), ranges, True, True)
    chart = charts.getByName(name).getEmbeddedObject()
    chart.lockControllers()
    try:
        diagram = chart.createInstance("com.sun.star.chart.StockDiagram")
        chart.setDiagram(diagram)
        diagram.UpDown = True   # the open column gives the candle bodies
        diagram.Volume = False
        chart.HasLegend = False
        _high_low_roles(chart)
        if price_range is not None:
            _price_axis(diagram.getYAxis(), *price_range)
    finally:
        chart.unlockControllers()
    return name


def _price_axis(axis, low, high):
    """The price axis spans the bars with a margin (the stock chart would
    otherwise keep the scale of the chart it was made from)."""
    margin = (high - low) * 0.05 or abs(high) * 0.05 or 1.0
    axis.AutoMin = False
    axis.AutoMax = False
    axis.Min = low - margin
    axis.Max = high + margin


def _high_low_roles(chart):
    """A candlestick takes its columns as open, low, high, close; the table
    has high before low, so the two roles are given to the right columns."""
    swap = {"values-min": "values-max", "values-max": "values-min"}
    for system in chart.getFirstDiagram().getCoordinateSystems():
        for chart_type in system.getChartTypes():
            for series in chart_type.getDataSeries():
                for labeled in series.getDataSequences():
                    values = labeled.getValues()
                    role = values.getPropertyValue("Role")
                    if role in swap:
                        values.setPropertyValue("Role", swap[role])
