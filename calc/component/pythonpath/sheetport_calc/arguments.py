"""Turning cell function arguments into symbols, field ids and dates."""

import datetime

CALC_EPOCH = datetime.date(1899, 12, 30)  # day 0 of Calc's date numbers


class BadArgument(ValueError):
    pass


def symbol(value):
    """A symbol code from text or a number (2330 -> "2330")."""
    if isinstance(value, float) and value.is_integer():
        value = int(value)
    text = str(value).strip() if value is not None else ""
    if not text:
        raise BadArgument("no symbol")
    return text


def _flatten(value):
    if isinstance(value, (tuple, list)):
        for item in value:
            yield from _flatten(item)
    elif value is not None and value != "":
        yield value


def field_ids(value):
    """Field ids from a number, a text like "6;7;8" or a range of numbers."""
    ids = []
    for item in _flatten(value):
        if isinstance(item, str):
            parts = [p for p in item.replace(",", ";").split(";") if p.strip()]
        else:
            parts = [item]
        for part in parts:
            try:
                number = float(part)
            except (TypeError, ValueError):
                raise BadArgument(f"not a field id: {part!r}") from None
            if not number.is_integer():
                raise BadArgument(f"not a field id: {part!r}")
            ids.append(int(number))
    if not ids:
        raise BadArgument("no field")
    return ids


def optional_int(value, what):
    if value is None or value == "":
        return None
    try:
        number = float(value)
    except (TypeError, ValueError):
        raise BadArgument(f"{what} is not a number: {value!r}") from None
    return int(number)


def optional_date(value, what):
    """A date from a Calc date number or an ISO text (2024-01-02)."""
    if value is None or value == "":
        return None
    if isinstance(value, (int, float)):
        return CALC_EPOCH + datetime.timedelta(days=int(value))
    try:
        return datetime.date.fromisoformat(str(value).strip().replace("/", "-"))
    except ValueError:
        raise BadArgument(f"{what} is not a date: {value!r}") from None


def calc_date_number(moment):
    """Calc's number for a date or a date and time."""
    if isinstance(moment, datetime.datetime):
        delta = moment - datetime.datetime.combine(CALC_EPOCH, datetime.time())
        return delta.days + delta.seconds / 86400.0
    return float((moment - CALC_EPOCH).days)


def time_of_day(text):
    """Calc's number for a time of day ("09:30:05" -> 0.39589...), or None
    for any other text."""
    parts = text.split(":")
    if len(parts) != 3 or not all(p.isdigit() and len(p) == 2 for p in parts):
        return None
    hours, minutes, seconds = (int(p) for p in parts)
    if hours > 23 or minutes > 59 or seconds > 59:
        return None
    return (hours * 3600 + minutes * 60 + seconds) / 86400.0
