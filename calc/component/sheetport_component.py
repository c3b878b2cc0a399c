"""The SheetPort extension's UNO components, registered with Calc's Python
loader. The classes live in pythonpath/sheetport_calc; nothing heavy is
imported until a component is used, so Calc starts as fast without it."""

import unohelper

from sheetport_calc.automation import Automation
from sheetport_calc.dispatcher import Dispatcher
from sheetport_calc.functions import Functions
from sheetport_calc.options_page import OptionsPage

g_ImplementationHelper = unohelper.ImplementationHelper()
g_ImplementationHelper.addImplementation(
    Functions, Functions.IMPLEMENTATION, Functions.SERVICES)
g_ImplementationHelper.addImplementation(
    Dispatcher, Dispatcher.IMPLEMENTATION, Dispatcher.SERVICES)
g_ImplementationHelper.addImplementation(
    OptionsPage, OptionsPage.IMPLEMENTATION, OptionsPage.SERVICES)
g_ImplementationHelper.addImplementation(
    Automation, Automation.IMPLEMENTATION, Automation.SERVICES)
