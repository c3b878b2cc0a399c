"""The extension's option rules, imported from its source for tests that
need no soffice (Debian's python3-uno provides the UNO types they name)."""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "calc" / "component" / "pythonpath"))

from sheetport_calc.options import default_data_folder, language_from_locale  # noqa: E402,F401
