"""python3 -m sheetport: opens a dialog in a real window, as the sheetport
program does, and prints its result as one JSON object."""

from __future__ import annotations

import argparse
import dataclasses
import datetime
import enum
import json
import sys
from typing import Any, List, Optional

from . import Error, Frequency, Session, version

DIALOGS = {
    "quote": ("quote_wizard", "the quote wizard: symbols, quote fields, formula layout and server"),
    "history": ("history_wizard", "the history wizard: symbols, history fields, frequency, bars or dates"),
    "histhelper": ("hist_helper", "the history data helper: one symbol, frequency, length and fields"),
    "khelper": ("k_helper", "the K-line data helper: one symbol, frequency and length"),
}

EPILOG = """\
The result is printed as one JSON object: symbols as {"code", "caption"},
fields as {"id", "name"} (history fields also "code"), enums by name, the
frequency as its value with "frequency_label", dates as YYYY-MM-DD.
A cancelled dialog prints {"cancelled": true}.

exit status: 0 finished; 1 cancelled, or the library failed (the reason on
standard error); 2 usage error.

The C library is found through $SHEETPORT_C_LIBRARY, else where the build or
installation put it (docs/python.md)."""


def jsonable(value: Any) -> Any:
    """A result as plain JSON values."""
    if dataclasses.is_dataclass(value) and not isinstance(value, type):
        return {f.name: jsonable(getattr(value, f.name)) for f in dataclasses.fields(value)}
    if isinstance(value, Frequency):
        return int(value)
    if isinstance(value, enum.Enum):
        return value.name
    if isinstance(value, datetime.date):
        return value.isoformat()
    if isinstance(value, (tuple, list)):
        return [jsonable(v) for v in value]
    return value


def parser() -> argparse.ArgumentParser:
    p = argparse.ArgumentParser(
        prog="python3 -m sheetport",
        description="Opens a SheetPortAp dialog in a real window (needs a display) and prints its result as JSON.",
        epilog=EPILOG,
        formatter_class=argparse.RawDescriptionHelpFormatter,
    )
    p.add_argument("--version", action="store_true", help="print the C library's version and exit")
    commands = p.add_subparsers(dest="dialog", metavar="DIALOG")
    for name, (_, summary) in DIALOGS.items():
        c = commands.add_parser(name, help=summary, description=f"Opens {summary}.", epilog=EPILOG,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
        c.add_argument("--data", metavar="DIR", help="the data folder (default: the library's own USER/Data)")
        c.add_argument("--lang", choices=("tw", "cn"), default=None,
                       help="interface language (default: from SHEETPORT_LANG or the locale)")
        c.add_argument("--parent", metavar="XID", type=lambda text: int(text, 0),
                       help="an X11 window id the dialog stays above and is modal over")
    return p


def main(argv: Optional[List[str]] = None) -> int:
    args = parser().parse_args(argv)
    if args.version:
        print(version())
        return 0
    if not args.dialog:
        parser().print_usage(sys.stderr)
        print("python3 -m sheetport: error: name a dialog (quote, history, histhelper, khelper)", file=sys.stderr)
        return 2
    method, _ = DIALOGS[args.dialog]
    try:
        with Session(data=args.data, lang=args.lang, display=True, parent=args.parent) as s:
            result = getattr(s, method)()
            if result is None:
                print(json.dumps({"cancelled": True}))
                return 1
            out = jsonable(result)
            frequency = getattr(result, "frequency", None)
            if frequency is not None:
                out["frequency_label"] = s.frequency_label(int(frequency))
    except Error as e:
        print(f"python3 -m sheetport {args.dialog}: {e}", file=sys.stderr)
        return 1
    print(json.dumps(out, ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main())
