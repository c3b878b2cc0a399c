"""The cell functions in a Chinese Calc interface (zh-TW, zh-CN; needs
Debian's language packs libreoffice-l10n-zh-tw and -zh-cn): Calc shows them
under the names of the extension's CalcAddIns.xcu for that language, and a
formula written with the English name works as well as one written with the
Chinese name."""

import pytest

from calc_office import Office, skip_unless_extension_built, wait_for
from test_calc_registry import OOR, registry, texts

pytestmark = skip_unless_extension_built()

# a symbol of each language's market, with its caption
SYMBOL = {"zh-TW": ("2330.TW", "台積電(2330)"), "zh-CN": ("600519.SH", "贵州茅台(600519)")}


@pytest.fixture(scope="module", params=["zh-TW", "zh-CN"])
def chinese_calc(request):
    locale = request.param.replace("-", "_")
    with Office(env={"LC_ALL": f"{locale}.UTF-8", "LANG": f"{locale}.UTF-8", "LANGUAGE": locale}) as office:
        office.set_options()
        office.automation.start()  # the library, so that cells computed from this bridge find it
        office.language = request.param
        yield office


@pytest.fixture
def document(chinese_calc):
    document = chinese_calc.new_sheet()
    yield document
    document.close(True)


def display_names(language):
    functions = registry("CalcAddIns.xcu").find(f".//node[@{OOR}name='AddInFunctions']")
    return {texts(function, "DisplayName")["en-US"]: texts(function, "DisplayName")[language]
            for function in functions}


def shown_names(office):
    """The SHEETPORT functions as the Function Wizard lists them."""
    descriptions = office.smgr.createInstanceWithContext("com.sun.star.sheet.FunctionDescriptions", office.ctx)
    names = ({p.Name: p.Value for p in descriptions.getByIndex(i)}["Name"] for i in range(descriptions.getCount()))
    return {name for name in names if name.startswith("SHEETPORT.")}


def test_calc_lists_the_functions_under_their_names_for_the_interface_language(chinese_calc):
    if not any(name != name.encode("ascii", "ignore").decode() for name in shown_names(chinese_calc)):
        pytest.skip(f"Calc's interface is not {chinese_calc.language}: its language pack is missing")
    assert shown_names(chinese_calc) == set(display_names(chinese_calc.language).values())


@pytest.mark.parametrize("name", ["English", "Chinese"])
def test_a_formula_works_whichever_name_it_is_written_with(chinese_calc, document, name):
    """The English name as programs and files write formulas; the Chinese
    one as a person types it (in a Chinese interface Calc takes typed add-in
    names in the interface's language only)."""
    cell = document.Sheets.getByIndex(0).getCellByPosition(0, 0)
    code, caption = SYMBOL[chinese_calc.language]
    chinese = display_names(chinese_calc.language)["SHEETPORT.CAPTION"]
    if name == "English":
        cell.setFormula(f'=SHEETPORT.CAPTION("{code}")')
    else:
        cell.FormulaLocal = f'={chinese}("{code}")'
    assert cell.getFormula() == f'=ORG.SHEETPORT.CALC.FUNCTIONS.SPCAPTION("{code}")'
    assert cell.FormulaLocal == f'={chinese}("{code}")'
    assert cell.getString() == caption
