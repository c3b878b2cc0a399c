"""The extension's generated configuration: menu and toolbar titles taken
from the dialogs' own captions in both languages, and every cell function
and argument named and described in English and both Chinese languages."""

import xml.etree.ElementTree as ET
import zipfile

import pytest

from calc_office import oxt_path, skip_unless_extension_built

pytestmark = skip_unless_extension_built()

OOR = "{http://openoffice.org/2001/registry}"
XML = "{http://www.w3.org/XML/1998/namespace}"
LANGS = ("en-US", "zh-TW", "zh-CN")


def registry(name):
    with zipfile.ZipFile(oxt_path()) as oxt:
        return ET.fromstring(oxt.read(f"registry/{name}"))


def texts(node, prop):
    found = node.find(f"prop[@{OOR}name='{prop}']")
    return {value.get(f"{XML}lang"): value.text for value in found.findall("value")}


def test_menu_titles_are_the_dialog_captions_in_both_languages():
    root = registry("Addons.xcu")
    submenu = root.find(f".//node[@{OOR}name='Submenu']")
    titles = {texts(item, "URL")[None].split(":")[1]: texts(item, "Title") for item in submenu}
    assert titles == {
        "QuoteWizard": {"en-US": "報價精靈…", "zh-TW": "報價精靈…", "zh-CN": "报价精灵…"},
        "HistoryWizard": {"en-US": "歷史資料精靈…", "zh-TW": "歷史資料精靈…", "zh-CN": "历史数据精灵…"},
        "HistHelper": {"en-US": "歷史資料", "zh-TW": "歷史資料", "zh-CN": "历史数据"},
        "KHelper": {"en-US": "K線資料", "zh-TW": "K線資料", "zh-CN": "K线数据"},
    }
    toolbar = root.find(f".//node[@{OOR}name='org.sheetport.calc.toolbar']")
    assert len(toolbar) == 4


def test_every_function_and_argument_is_named_and_described_in_three_languages():
    root = registry("CalcAddIns.xcu")
    functions = root.find(f".//node[@{OOR}name='AddInFunctions']")
    names = {}
    for function in functions:
        for prop in ("DisplayName", "Description"):
            assert set(texts(function, prop)) == set(LANGS), (function.get(f"{OOR}name"), prop)
        names[function.get(f"{OOR}name")] = texts(function, "DisplayName")["en-US"]
        for parameter in function.find(f"node[@{OOR}name='Parameters']"):
            for prop in ("DisplayName", "Description"):
                assert all(texts(parameter, prop).get(lang) for lang in LANGS)
    assert names == {"spCaption": "SHEETPORT.CAPTION", "spFieldName": "SHEETPORT.FIELDNAME",
                     "spHistFieldName": "SHEETPORT.HISTFIELDNAME", "spQuote": "SHEETPORT.QUOTE",
                     "spQuotes": "SHEETPORT.QUOTES", "spQuoteStatus": "SHEETPORT.QUOTESTATUS",
                     "spHistory": "SHEETPORT.HISTORY"}


@pytest.mark.parametrize("path", ["META-INF/manifest.xml", "description.xml", "SheetPort.components",
                                  "types/SheetPort.rdb", "lib/libsheetport.so.0", "lib/libSheetPortAp.so.0",
                                  "bin/sheetport", "data/symbols.db", "component/pythonpath/sheetport/__init__.py",
                                  "component/pythonpath/sheetport/quotes.py", "dialogs/Options.xdl",
                                  "icons/QuoteWizard_16.png"])
def test_the_extension_carries_what_it_runs_on(path):
    with zipfile.ZipFile(oxt_path()) as oxt:
        assert path in oxt.namelist()
        assert "component/pythonpath/sheetport/_location.py" not in oxt.namelist()  # no build paths inside


@pytest.mark.parametrize("path, runpath", [("lib/libsheetport.so.0", "$ORIGIN"), ("bin/sheetport", "$ORIGIN/../lib")])
def test_binaries_find_their_neighbours_wherever_the_extension_is_unpacked(tmp_path, path, runpath):
    import subprocess
    with zipfile.ZipFile(oxt_path()) as oxt:
        target = tmp_path / "binary"
        target.write_bytes(oxt.read(path))
    dynamic = subprocess.run(["readelf", "-d", str(target)], capture_output=True, text=True, check=True).stdout
    assert f"[{runpath}]" in dynamic
