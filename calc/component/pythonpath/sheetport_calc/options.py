"""The extension's options: the data folder and the interface language.

They live in the extension's own configuration (org.sheetport.calc.
SheetPortOptions/Options, kept in the user profile's registry), never in the
extension's files, so that updating or removing the extension keeps them.
Empty values mean the defaults: the user's own data folder, and the language
that follows Calc's locale."""

import os
import pathlib
import shutil
import subprocess
from dataclasses import dataclass

from com.sun.star.beans import PropertyValue

from . import runtime

NODE = "/org.sheetport.calc.SheetPortOptions/Options"
LANGUAGES = ("tw", "cn")


@dataclass(frozen=True)
class Options:
    data_folder: str   # the folder in effect (the default when none is set)
    language: str      # "tw" (1028) or "cn" (2052), in effect
    data_setting: str  # what the user set ("" = default)
    language_setting: str  # what the user set ("" = from Calc's locale)
    quote_endpoint: str  # the quote server's endpoint ("" = the quote client's default)


def default_data_folder():
    """The user's own data folder: $XDG_DATA_HOME/sheetport/Data."""
    base = os.environ.get("XDG_DATA_HOME") or os.path.join(os.path.expanduser("~"), ".local", "share")
    return os.path.join(base, "sheetport", "Data")


def language_from_locale(locale):
    """2052 for mainland Chinese and Singapore locales, else 1028."""
    tag = (locale or "").replace("_", "-").lower()
    return "cn" if tag.startswith(("zh-cn", "zh-sg", "zh-hans")) else "tw"


def _provider(ctx):
    return ctx.ServiceManager.createInstanceWithContext(
        "com.sun.star.configuration.ConfigurationProvider", ctx)


def _access(ctx, path, update=False):
    arg = PropertyValue(Name="nodepath", Value=path)
    service = ("com.sun.star.configuration.ConfigurationUpdateAccess" if update
               else "com.sun.star.configuration.ConfigurationAccess")
    return _provider(ctx).createInstanceWithArguments(service, (arg,))


def calc_locale(ctx):
    """Calc's interface locale, else the system locale it was set up with."""
    try:
        setup = _access(ctx, "/org.openoffice.Setup/L10N")
        for name in ("ooLocale", "ooSetupSystemLocale"):
            value = setup.getPropertyValue(name) if setup.hasByName(name) else ""
            if value:
                return value
    except Exception:
        pass
    return os.environ.get("LC_ALL") or os.environ.get("LC_MESSAGES") or os.environ.get("LANG") or ""


def read(ctx):
    node = _access(ctx, NODE)
    data = node.getPropertyValue("DataFolder") or ""
    lang = node.getPropertyValue("Language") or ""
    endpoint = node.getPropertyValue("QuoteEndpoint") or ""
    effective_lang = lang if lang in LANGUAGES else language_from_locale(calc_locale(ctx))
    return Options(data_folder=data or default_data_folder(), language=effective_lang,
                   data_setting=data, language_setting=lang if lang in LANGUAGES else "",
                   quote_endpoint=endpoint)


def write(ctx, data_setting, language_setting):
    if language_setting not in ("",) + LANGUAGES:
        raise ValueError(f"unknown language {language_setting!r}: use tw, cn or empty")
    node = _access(ctx, NODE, update=True)
    node.setPropertyValue("DataFolder", data_setting)
    node.setPropertyValue("Language", language_setting)
    node.commitChanges()


def ensure_data_folder(folder):
    """Gives a new default data folder the bundled sample symbol database and
    generated sample bars (marked as sample wherever they are read); a folder
    the user chose is used as it is."""
    path = pathlib.Path(folder)
    if folder != default_data_folder():
        return
    sample = runtime.SAMPLE_DATA / "symbols.db"
    if not (path / "symbols.db").exists() and sample.exists():
        path.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(sample, path / "symbols.db")
    program = runtime.BIN / "sheetport"
    if (path / "symbols.db").exists() and not (path / "bars.db").exists() and program.exists():
        # A failure leaves the folder without bars: history cells then say so.
        subprocess.run([str(program), "data", "sample-bars", str(path)], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=60, check=False)
