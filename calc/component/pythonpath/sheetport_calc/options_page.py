"""The extension's page in Tools > Options: the data folder and the
interface language, saved to the extension's configuration on OK."""

import unohelper
from com.sun.star.awt import XContainerWindowEventHandler
from com.sun.star.lang import XServiceInfo

from . import options

TEXTS = {
    "tw": {"DataLabel": "資料夾", "LangLabel": "介面語言", "Browse": "瀏覽...",
           "hint": "留空使用預設：{default}",
           "languages": ("依 Calc 語系", "繁體中文 (1028)", "简体中文 (2052)")},
    "cn": {"DataLabel": "数据文件夹", "LangLabel": "界面语言", "Browse": "浏览...",
           "hint": "留空使用默认：{default}",
           "languages": ("依 Calc 语系", "繁體中文 (1028)", "简体中文 (2052)")},
}
LANGUAGE_SETTINGS = ("", "tw", "cn")  # the list's entries, in order


class OptionsPage(unohelper.Base, XContainerWindowEventHandler, XServiceInfo):
    IMPLEMENTATION = "org.sheetport.calc.OptionsPage"
    SERVICES = ("org.sheetport.calc.OptionsPage",)

    def __init__(self, ctx, *args):
        self._ctx = ctx

    def getSupportedMethodNames(self):
        return ("external_event", "browse")

    def callHandlerMethod(self, window, event, method):
        if method == "external_event":
            if event in ("initialize", "back"):
                self._load(window)
            elif event == "ok":
                self._save(window)
            return True
        if method == "browse":
            self._browse(window)
            return True
        return False

    def _load(self, window):
        opts = options.read(self._ctx)
        texts = TEXTS[opts.language]
        for name in ("DataLabel", "LangLabel", "Browse"):
            window.getControl(name).getModel().Label = texts[name]
        window.getControl("DataHint").getModel().Label = texts["hint"].format(default=options.default_data_folder())
        window.getControl("DataFolder").getModel().Text = opts.data_setting
        languages = window.getControl("Language").getModel()
        languages.StringItemList = texts["languages"]
        languages.SelectedItems = (LANGUAGE_SETTINGS.index(opts.language_setting),)

    def _save(self, window):
        data = window.getControl("DataFolder").getModel().Text.strip()
        chosen = window.getControl("Language").getModel().SelectedItems
        language = LANGUAGE_SETTINGS[chosen[0]] if chosen else ""
        options.write(self._ctx, data, language)

    def _browse(self, window):
        picker = self._ctx.ServiceManager.createInstanceWithContext(
            "com.sun.star.ui.dialogs.FolderPicker", self._ctx)
        current = window.getControl("DataFolder").getModel().Text.strip() or options.default_data_folder()
        try:
            import uno
            picker.setDisplayDirectory(uno.systemPathToFileUrl(current))
        except Exception:
            pass
        if picker.execute() == 1:
            import uno
            window.getControl("DataFolder").getModel().Text = uno.fileUrlToSystemPath(picker.getDirectory())

    def getImplementationName(self):
        return self.IMPLEMENTATION

    def supportsService(self, name):
        return name in self.SERVICES

    def getSupportedServiceNames(self):
        return self.SERVICES
