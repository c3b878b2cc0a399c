"""The extension's options: the defaults (the user's own data folder, the
language from Calc's locale), the options page loading and saving them in
the extension's configuration, and install, update in place and removal
with unopkg, which keep the options."""

import json
import pathlib

import pytest

from calc_office import Office, oxt_path, skip_unless_extension_built

pytestmark = skip_unless_extension_built()

NODE = "/org.sheetport.calc.SheetPortOptions/Options"


@pytest.fixture(scope="module")
def office():
    with Office() as running:
        yield running


def read_options(office):
    provider = office.smgr.createInstanceWithContext("com.sun.star.configuration.ConfigurationProvider", office.ctx)
    arg = office.uno.createUnoStruct("com.sun.star.beans.PropertyValue")
    arg.Name, arg.Value = "nodepath", NODE
    node = provider.createInstanceWithArguments("com.sun.star.configuration.ConfigurationAccess", (arg,))
    return {name: node.getPropertyValue(name) for name in ("DataFolder", "Language", "QuoteEndpoint")}


def test_defaults_are_the_users_own_data_folder_and_calcs_locale(office):
    options = office.status()["options"]
    assert options["data_setting"] == "" and options["language_setting"] == ""
    assert options["data_folder"] == str(office.root / "share" / "sheetport" / "Data")
    assert options["language"] == "tw"  # the test profile's locale is en-US: not a mainland one
    assert "uno_packages" not in options["data_folder"]


@pytest.mark.parametrize("locale, language", [
    ("zh-CN", "cn"), ("zh_SG.UTF-8", "cn"), ("zh-Hans", "cn"),
    ("zh-TW", "tw"), ("zh_HK", "tw"), ("en-US", "tw"), ("", "tw"),
])
def test_language_follows_the_locale(locale, language):
    from sheetport_calc_options_probe import language_from_locale
    assert language_from_locale(locale) == language


def test_a_new_default_data_folder_gets_the_sample_symbols_and_bars(office):
    office.set_options(data="")
    try:
        answer = json.loads(office.automation.start())
        assert answer["result"] == "started", answer
        folder = office.root / "share" / "sheetport" / "Data"
        assert (folder / "symbols.db").exists()
        assert (folder / "bars.db").exists()  # generated sample bars, by the bundled program
    finally:
        office.set_options()


def test_the_options_page_loads_and_saves_the_options(office):
    office.set_options(data="/tmp/elsewhere", language="cn")
    document = office.new_sheet()
    try:
        root = office.status()["runtime"]["root"]
        provider = office.smgr.createInstanceWithContext("com.sun.star.awt.ContainerWindowProvider", office.ctx)
        handler = office.smgr.createInstanceWithContext("org.sheetport.calc.OptionsPage", office.ctx)
        parent = document.getCurrentController().getFrame().getContainerWindow()
        page = provider.createContainerWindow(pathlib.Path(root, "dialogs", "Options.xdl").as_uri(), "", parent, handler)
        assert handler.callHandlerMethod(page, "initialize", "external_event")
        model = lambda name: page.getControl(name).getModel()  # noqa: E731
        assert model("DataLabel").Label == "数据文件夹"  # the page speaks the chosen language
        assert model("DataFolder").Text == "/tmp/elsewhere"
        assert model("Language").StringItemList[model("Language").SelectedItems[0]] == "简体中文 (2052)"
        model("DataFolder").Text = str(office.data)
        model("Language").SelectedItems = (1,)
        assert handler.callHandlerMethod(page, "ok", "external_event")
        assert read_options(office)["DataFolder"] == str(office.data)
        assert read_options(office)["Language"] == "tw"
        page.dispose()
    finally:
        document.close(True)
        office.set_options()


def test_install_update_in_place_and_remove_keep_the_options(office):
    office.set_options(language="cn")
    office.stop()
    listed = office.unopkg("list")
    assert "org.sheetport.calc" in listed
    office.install(oxt_path(), replace=True)  # the same extension again: replaced in place
    assert office.unopkg("list").count("Identifier: org.sheetport.calc") == 1
    office.unopkg("remove", "org.sheetport.calc")
    assert "org.sheetport.calc" not in office.unopkg("list")
    office.install(oxt_path())
    office._start()
    assert office.status()["options"]["language_setting"] == "cn"
