"""The documentation keeps up with the code: every C function is documented
in docs/c-api.md, whose example is the program the build compiles, and every
public call of the Python package is in docs/python.md."""

from __future__ import annotations

import inspect
import os
import re
from pathlib import Path

import sheetport

SOURCE = Path(os.environ.get("SHEETPORT_SOURCE_DIR", Path(__file__).resolve().parents[2]))


def test_every_c_function_is_documented() -> None:
    header = (SOURCE / "include/sheetport/sheetport.h").read_text()
    functions = set(re.findall(r"SHEETPORT_API[^;(]*?\b(sheetport_\w+)\s*\(", header))
    assert len(functions) > 50
    doc = (SOURCE / "docs/c-api.md").read_text()
    assert sorted(f for f in functions if f not in doc) == []


def test_the_c_example_is_the_built_program() -> None:
    doc = (SOURCE / "docs/c-api.md").read_text()
    example = (SOURCE / "examples/c/quote_wizard.c").read_text()
    blocks = re.findall(r"```c\n(.*?)```", doc, re.S)
    assert example in blocks


def test_every_public_python_call_is_documented() -> None:
    doc = (SOURCE / "docs/python.md").read_text()
    missing = []
    for cls in (sheetport.Session, sheetport.Dialog):
        for name, member in inspect.getmembers(cls):
            if not name.startswith("_") and name not in doc:
                missing.append(f"{cls.__name__}.{name}")
    missing += [name for name in sheetport.__all__ if name not in doc]
    assert missing == []


def test_the_first_python_program_runs() -> None:
    doc = (SOURCE / "docs/python.md").read_text()
    first = re.findall(r"```python\n(.*?)```", doc, re.S)[0]
    namespace: dict = {}
    exec(compile(first, "docs/python.md", "exec"), namespace)  # prints the selection
