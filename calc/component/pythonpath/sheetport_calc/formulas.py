"""The formula texts the writers put into cells, in Calc's API grammar
(English names, ";" between arguments). Add-in functions are named there by
their programmatic name: the service name, a dot and the method."""

PREFIX = "org.sheetport.calc.Functions."


def _text(value):
    return '"' + str(value).replace('"', '""') + '"'


def quote(symbol, field_id):
    return f"={PREFIX}spQuote({_text(symbol)};{int(field_id)})"


def quotes(symbol, field_ids):
    ids = ";".join(str(int(f)) for f in field_ids)
    return f"={PREFIX}spQuotes({_text(symbol)};{_text(ids)})"


def quote_status(symbol, field_id):
    return f"={PREFIX}spQuoteStatus({_text(symbol)};{int(field_id)})"
