#!/usr/bin/env python3
"""Writes the extension's generated configuration files.

Addons.xcu: the SheetPort menu and toolbar, titled with the dialogs' own
captions from the resource templates (Traditional for zh-TW and as the
default, Simplified for zh-CN). CalcAddIns.xcu: the cell functions with their
names, help texts and argument descriptions in English and both Chinese
languages, from the table in component/pythonpath/sheetport_calc/function_table.py."""

import argparse
import pathlib
import re
import sys
from xml.sax.saxutils import escape

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "component" / "pythonpath" / "sheetport_calc"))
from function_table import FUNCTIONS, CATEGORY  # noqa: E402

LANGS = {"tw": "1028", "cn": "2052"}
COMMANDS = [  # command, template holding the caption, how the title is made
    ("QuoteWizard", "1001", "prefix"),
    ("HistoryWizard", "1008", "prefix+wizard"),
    ("HistHelper", "1007", "caption"),
    ("KHelper", "602", "caption"),
]


def caption(resources: pathlib.Path, dialog: str, lang: str) -> str:
    text = (resources / "dialogs" / f"{dialog}.{LANGS[lang]}.dlg").read_text(encoding="utf-8")
    match = re.search(r'^CAPTION "([^"]*)"', text, re.M)
    if not match:
        raise SystemExit(f"{dialog}.{LANGS[lang]}.dlg: no CAPTION line")
    return match.group(1)


def titles(resources: pathlib.Path, lang: str) -> dict:
    wizard_word = caption(resources, "1001", lang).split("-")[0][-2:]  # 精靈 / 精灵
    out = {}
    for command, dialog, how in COMMANDS:
        text = caption(resources, dialog, lang)
        if how.startswith("prefix"):
            text = text.split("-")[0]
        if how == "prefix+wizard":
            text += wizard_word
        out[command] = text + "…" if "Wizard" in command else text
    return out


def values(name: str, by_lang: dict) -> str:
    rows = "".join(f'<value xml:lang="{lang}">{escape(text)}</value>' for lang, text in by_lang.items())
    return f'<prop oor:name="{name}" oor:type="xs:string">{rows}</prop>'


def addons(resources: pathlib.Path) -> str:
    tw, cn = titles(resources, "tw"), titles(resources, "cn")
    def item(command, index, context="com.sun.star.sheet.SpreadsheetDocument"):
        return (f'<node oor:name="m{index}" oor:op="replace">'
                f'<prop oor:name="URL" oor:type="xs:string"><value>org.sheetport.calc:{command}</value></prop>'
                f'<prop oor:name="Target" oor:type="xs:string"><value>_self</value></prop>'
                f'<prop oor:name="Context" oor:type="xs:string"><value>{context}</value></prop>'
                + values("Title", {"en-US": tw[command], "zh-TW": tw[command], "zh-CN": cn[command]})
                + '</node>')
    menu = "".join(item(c, i) for i, (c, _, _) in enumerate(COMMANDS))
    images = "".join(
        f'<node oor:name="img{i}" oor:op="replace">'
        f'<prop oor:name="URL"><value>org.sheetport.calc:{c}</value></prop>'
        f'<node oor:name="UserDefinedImages">'
        f'<prop oor:name="ImageSmallURL"><value>%origin%/../icons/{c}_16.png</value></prop>'
        f'<prop oor:name="ImageBigURL"><value>%origin%/../icons/{c}_26.png</value></prop>'
        f'</node></node>' for i, (c, _, _) in enumerate(COMMANDS))
    return f'''<?xml version="1.0" encoding="UTF-8"?>
<oor:component-data xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" oor:name="Addons" oor:package="org.openoffice.Office">
<node oor:name="AddonUI">
<node oor:name="OfficeMenuBarMerging">
<node oor:name="org.sheetport.calc" oor:op="replace">
<node oor:name="S1" oor:op="replace">
<prop oor:name="MergePoint"><value>.uno:ToolsMenu</value></prop>
<prop oor:name="MergeCommand"><value>AddAfter</value></prop>
<prop oor:name="MergeFallback"><value>AddPath</value></prop>
<prop oor:name="MergeContext"><value>com.sun.star.sheet.SpreadsheetDocument</value></prop>
<node oor:name="MenuItems">
<node oor:name="sheetport" oor:op="replace">
<prop oor:name="URL" oor:type="xs:string"><value>org.sheetport.calc:Menu</value></prop>
{values("Title", {"en-US": "SheetPort", "zh-TW": "SheetPort", "zh-CN": "SheetPort"})}
<node oor:name="Submenu">{menu}</node>
</node>
</node>
</node>
</node>
</node>
<node oor:name="OfficeToolBar">
<node oor:name="org.sheetport.calc.toolbar" oor:op="replace">
{menu}
</node>
</node>
<node oor:name="Images">{images}</node>
</node>
</oor:component-data>
'''


def calc_addins() -> str:
    funcs = []
    for f in FUNCTIONS:
        params = "".join(
            f'<node oor:name="{p["name"]}" oor:op="replace">'
            + values("DisplayName", p["display"]) + values("Description", p["help"]) + "</node>"
            for p in f["params"])
        funcs.append(
            f'<node oor:name="{f["method"]}" oor:op="replace">'
            + values("DisplayName", f["display"]) + values("Description", f["help"])
            + f'<prop oor:name="Category"><value>{CATEGORY}</value></prop>'
            + f'<prop oor:name="CompatibilityName"><value xml:lang="en-US">{f["display"]["en-US"]}</value></prop>'
            + f'<node oor:name="Parameters">{params}</node></node>')
    return f'''<?xml version="1.0" encoding="UTF-8"?>
<oor:component-data xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" oor:name="CalcAddIns" oor:package="org.openoffice.Office">
<node oor:name="AddInInfo">
<node oor:name="org.sheetport.calc.Functions" oor:op="replace">
<node oor:name="AddInFunctions">
{"".join(funcs)}
</node>
</node>
</node>
</oor:component-data>
'''


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("resources", type=pathlib.Path, help="the resources/ folder of the source tree")
    parser.add_argument("output", type=pathlib.Path, help="folder to write Addons.xcu and CalcAddIns.xcu into")
    args = parser.parse_args()
    args.output.mkdir(parents=True, exist_ok=True)
    (args.output / "Addons.xcu").write_text(addons(args.resources), encoding="utf-8")
    (args.output / "CalcAddIns.xcu").write_text(calc_addins(), encoding="utf-8")


if __name__ == "__main__":
    main()
