"""Where the extension's own files are, and the environment the bundled
library, its Python package and the quote server need.

The .oxt carries lib/ (the shared libraries), bin/ (the sheetport program,
which also serves quotes) and data/ (the sample symbol database);
component/pythonpath holds the sheetport package beside this one."""

import hashlib
import os
import pathlib
import shutil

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
    program = runnable_program()
    if program is not None:
        os.environ.setdefault("SHEETPORT_PROGRAM", str(program))
        os.environ["PATH"] = f"{program.parent}{os.pathsep}{os.environ.get('PATH', '')}"
    _prepared = True


def runnable_program():
    """The bundled sheetport program, made runnable: the extension manager
    unpacks it without its execute bit. A per-user install may set the bit;
    a shared (read-only) install gets a copy in the user's cache folder,
    beside a link to the bundled libraries that its run path ($ORIGIN/../lib)
    names. None when there is no program or no way to run it."""
    program = BIN / "sheetport"
    if not program.is_file():
        return None
    if os.access(program, os.X_OK):
        return program
    try:
        program.chmod(program.stat().st_mode | 0o111)
        return program
    except OSError:
        pass
    cache = pathlib.Path(os.environ.get("XDG_CACHE_HOME") or pathlib.Path.home() / ".cache")
    folder = cache / "sheetport" / "runtime" / hashlib.sha256(str(ROOT).encode()).hexdigest()[:16]
    copy = folder / "bin" / "sheetport"
    try:
        if not _same_file_contents(copy, program):
            copy.parent.mkdir(parents=True, exist_ok=True)
            # A quote server may be running from the old copy: the new one
            # takes its name by a rename, never by writing into it.
            fresh = copy.with_name(f".sheetport-{os.getpid()}")
            shutil.copy2(program, fresh)
            fresh.chmod(0o755)
            os.replace(fresh, copy)
        link = folder / "lib"
        if not link.is_symlink():
            link.symlink_to(LIB, target_is_directory=True)
        return copy
    except OSError:
        return None


def _same_file_contents(copy, program):
    """True when the copy is of this program: the copy keeps the program's
    size and modification time, which an update of the extension changes."""
    try:
        mine, theirs = copy.stat(), program.stat()
    except OSError:
        return False
    return (mine.st_size, mine.st_mtime_ns) == (theirs.st_size, theirs.st_mtime_ns)


def describe():
    return {"root": str(ROOT), "lib": str(LIB), "bin": str(BIN),
            "c_library": os.environ.get("SHEETPORT_C_LIBRARY", "")}
