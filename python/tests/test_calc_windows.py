"""SheetPort in Calc's real windows, under Xvfb with openbox, for both of
Calc's X11 window plugins: the wizard opened from the SheetPort menu stays
above Calc and Calc takes no input while it is open (text typed into Calc
meanwhile never arrives), soffice lives on afterwards, closing Calc while
it is open is refused without losing the document, and a played wizard
writes its cells. Pictures of each step go to <build>/calc-pictures."""

import json
import pathlib
import threading

import pytest

import calc_scripts as scripts
from calc_office import Office, build_dir, wait_for, skip_unless_extension_built
from calc_screen import Screen

pytestmark = skip_unless_extension_built()

WIZARD_TITLE = "^(Simple|報價精靈|报价精灵)"  # the sheet's caption, or the showing page's where the backend titles it so
MENU_TITLE = "SheetPort"
IDCANCEL = 2


@pytest.fixture(scope="module", params=["gen", "gtk3"])
def desktop(request):
    screen = Screen()
    office = None
    try:
        office = Office(headless=False, env={"DISPLAY": screen.display, "SAL_USE_VCLPLUGIN": request.param,
                                             "SHEETPORT_GTK_LAYOUT": str(screen.layout)})
        office.set_options()
        office.plugin = request.param
        yield screen, office
    finally:
        if office is not None:
            office.close()
        screen.close()


def pictures() -> pathlib.Path:
    folder = build_dir() / "calc-pictures"
    folder.mkdir(exist_ok=True)
    return folder


def calc_window(screen, office, document):
    window = screen.wait_window("LibreOffice Calc")
    screen.xdotool("windowsize", window, "1200", "850", check=False)
    # Calc has drawn its sheet once the frame is shown; waiting for paint has no event to wait on
    wait_for(lambda: document.getCurrentController().getFrame().getContainerWindow().isVisible(), 20, "Calc's window")
    return window


def accessible_children(context):
    return [context.getAccessibleChild(i).getAccessibleContext() for i in range(context.getAccessibleChildCount())]


def menu_position(office, document) -> int:
    """Where the SheetPort menu stands in Calc's menu bar (0: the first
    menu), as Calc's accessibility tree names its menus."""
    menu_bar = office.uno.getConstantByName("com.sun.star.accessibility.AccessibleRole.MENU_BAR")
    window = document.getCurrentController().getFrame().getContainerWindow().getAccessibleContext()
    for bar in accessible_children(window):
        if bar.getAccessibleRole() == menu_bar:
            names = [menu.getAccessibleName() for menu in accessible_children(bar)]
            assert MENU_TITLE in names, f"Calc's menus: {names}"
            return names.index(MENU_TITLE)
    raise AssertionError("Calc's window has no menu bar")


def open_wizard_from_the_menu(screen, office, document, calc):
    """SheetPort > quote wizard as a person with the keyboard: F10 to the
    menu bar, Right to the SheetPort menu, Down to its first item, Return."""
    screen.xdotool("windowactivate", "--sync", calc, check=False)
    screen.xdotool("key", "--delay", "50", "F10", *["Right"] * menu_position(office, document), "Down", "Return")
    return screen.wait_window(WIZARD_TITLE)


def cancel_wizard(screen, wizard):
    screen.click_control(WIZARD_TITLE, IDCANCEL)
    wait_for(lambda: not screen.windows(WIZARD_TITLE), 20, "the wizard to close")


def paint_now(office, document) -> None:
    """Has Calc paint its window at once (for the pictures): the call returns
    once the window is drawn."""
    style = "com.sun.star.awt.InvalidateStyle."
    flags = office.uno.getConstantByName(style + "CHILDREN") | office.uno.getConstantByName(style + "UPDATE")
    document.getCurrentController().getFrame().getContainerWindow().invalidate(flags)


def test_the_menu_wizard_is_modal_over_calc(desktop):
    screen, office = desktop
    document = office.new_sheet()
    try:
        calc = calc_window(screen, office, document)
        paint_now(office, document)  # before its main thread enters the dialog (for the picture)
        wizard = open_wizard_from_the_menu(screen, office, document, calc)
        screen.xdotool("windowfocus", calc, check=False)
        screen.xdotool("type", "--delay", "20", "typed into calc")
        screen.xdotool("key", "Return")
        screen.screenshot(pictures() / f"calc-wizard-over-calc-{office.plugin}.png")
        assert screen.windows(WIZARD_TITLE), "the wizard closed"
        status = office.status()
        assert status["session"] and office.process.poll() is None
        cancel_wizard(screen, wizard)  # as a person: the Cancel button
        # Calc's main thread has gone through what was waiting for it, the
        # typed text among it, when this returns.
        office.automation.mainThreadLatency()
        sheet = document.Sheets.getByIndex(0)
        assert sheet.getCellRangeByName("A1:Z50").queryContentCells(1 | 2 | 4 | 16).getCount() == 0
        assert office.process.poll() is None
    finally:
        document.close(True)


def test_closing_calc_while_the_wizard_is_open_is_refused_and_loses_nothing(desktop):
    screen, office = desktop
    document = office.new_sheet()
    try:
        calc = calc_window(screen, office, document)
        cell = document.Sheets.getByIndex(0).getCellByPosition(0, 0)
        cell.setString("unsaved work")
        wizard = open_wizard_from_the_menu(screen, office, document, calc)
        # What File > Exit asks of Calc, from another program: refused at
        # once, while the wizard is still open, under both plugins.
        answers = []
        asker = threading.Thread(target=lambda: answers.append(office.desktop.terminate()), daemon=True)
        asker.start()
        wait_for(lambda: answers, 20, "the answer to the request to close")
        assert answers == [False]
        assert screen.windows(WIZARD_TITLE), "the wizard closed"
        assert office.process.poll() is None
        cancel_wizard(screen, wizard)
        assert office.process.poll() is None
        assert document.RuntimeUID in open_documents(office.desktop)
        assert cell.getString() == "unsaved work" and document.isModified()
        # Calc goes on as before: its cells take input and another dialog runs
        cell.setString("still here")
        assert cell.getString() == "still here" and office.process.poll() is None
        assert office.play(document, "quote", scripts.CANCEL_QUOTE)["result"] == "cancelled"
    finally:
        document.close(True)


def test_closing_the_document_while_the_wizard_is_open_is_refused_or_owed(desktop):
    screen, office = desktop
    document = office.new_sheet()
    closed = False
    try:
        calc = calc_window(screen, office, document)
        cell = document.Sheets.getByIndex(0).getCellByPosition(0, 0)
        cell.setString("unsaved work")
        wizard = open_wizard_from_the_menu(screen, office, document, calc)

        def ask_to_close(deliver_ownership):
            answers = []

            def close():
                try:
                    document.close(deliver_ownership)
                    answers.append("closed")
                except Exception as error:  # CloseVetoException through the bridge
                    answers.append(type(error).__name__.rsplit(".", 1)[-1])

            threading.Thread(target=close, daemon=True).start()
            wait_for(lambda: answers, 20, "the answer to the request to close the document")
            return answers[0]

        # Both refused at once, while the wizard is still open; the one that
        # handed its ownership over is carried out once the wizard has gone.
        assert ask_to_close(False) == "CloseVetoException"
        assert screen.windows(WIZARD_TITLE), "the wizard closed"
        assert cell.getString() == "unsaved work"
        assert ask_to_close(True) == "CloseVetoException"
        assert screen.windows(WIZARD_TITLE), "the wizard closed"
        cancel_wizard(screen, wizard)
        wait_for(lambda: document.RuntimeUID not in open_documents(office.desktop), 20, "the owed close")
        closed = True
        assert office.process.poll() is None
        other = office.new_sheet()
        try:
            assert office.play(other, "quote", scripts.CANCEL_QUOTE)["result"] == "cancelled"
        finally:
            other.close(True)
    finally:
        if not closed:
            document.close(True)


def open_documents(desktop):
    """The runtime ids of the documents Calc has open."""
    found = set()
    components = desktop.Components.createEnumeration()
    while components.hasMoreElements():
        found.add(getattr(components.nextElement(), "RuntimeUID", None))
    return found


def test_a_played_wizard_in_real_windows_writes_its_cells(desktop):
    screen, office = desktop
    document = office.new_sheet()
    try:
        calc_window(screen, office, document)
        answer = office.play(document, "quote", scripts.quote_wizard(scripts.ONE_FIELD_PER_CELL_RADIO, fields=4))
        assert answer["result"] == "finished"
        sheet = document.Sheets.getByIndex(0)
        wait_for(lambda: sheet.getCellByPosition(2, 1).getString() == "2330.TW", 10, "live values")
        paint_now(office, document)
        screen.screenshot(pictures() / f"calc-quote-result-{office.plugin}.png")
        assert office.process.poll() is None
        # a dialog asked for from this bridge's thread is refused, before any window or modal loop
        refused = json.loads(office.automation.runDialogHere(document, "quote", json.dumps(scripts.CANCEL_QUOTE)))
        assert refused["result"] == "refused"
        assert office.process.poll() is None and office.status()["session"]
    finally:
        document.close(True)
