"""Where the extension's own files are, and the environment the bundled
library, its Python package and the quote server need.

The .oxt carries lib/ (the shared libraries), bin/ (the sheetport program,
which also serves quotes) and data/ (the sample symbol database);
component/pythonpath holds the sheetport package beside this one."""

import os
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[3]
LIB = ROOT / "lib"
BIN = ROOT / "bin"
SAMPLE_DATA = ROOT / "data"

_prepared = False


def prepare():
    """Points the sheetport package at the bundled C library and puts the
    bundled sheetport program on PATH; idempotent."""
    global _prepared
    if _prepared:
        return
    library = LIB / "libsheetport.so.0"
    if library.exists():
        os.environ.setdefault("SHEETPORT_C_LIBRARY", str(library))
    program = BIN / "sheetport"
    if program.exists():
        os.environ.setdefault("SHEETPORT_PROGRAM", str(program))
    if BIN.is_dir():
        os.environ["PATH"] = f"{BIN}{os.pathsep}{os.environ.get('PATH', '')}"
    _prepared = True


def describe():
    return {"root": str(ROOT), "lib": str(LIB), "bin": str(BIN),
            "c_library": os.environ.get("SHEETPORT_C_LIBRARY", "")}
