/*
 * Reads and operates the open symbol search and date picker through a ModalWindow, using their
 * controls as a user would. The functions that do so first check that the window is the right
 * dialog and throw AutomationError if not, so a caller must have the dialog open. Those that
 * choose or cancel return whether the dialog has closed. PickDate builds on PickedDate twice: to
 * find how far to step, and to confirm the day before pressing OK. No state is kept here between
 * calls.
 */
#include "terminal/DialogAutomation.h"

#include <cstdio>
#include <cstdlib>

#include "afx/ControlMessages.h"
#include "afx/Types.h"
#include "afx/Window.h"
#include "terminal/CalendarMonth.h"
#include "terminal/DatePickerDialog.h"
#include "terminal/KtIconButton.h"
#include "terminal/TerminalResourceIds.h"

namespace terminal {

using automation::AutomationError;
using automation::ModalWindow;

namespace {

void RequireSearch(const ModalWindow& window) {
    if (!IsSymbolSearchDialog(window)) throw AutomationError("\"" + window.Caption() + "\" is not the symbol search dialog");
}

void RequirePicker(const ModalWindow& window) {
    if (!IsDatePicker(window)) throw AutomationError("\"" + window.Caption() + "\" is not the date picker");
}

std::string DateText(int year, int month, int day) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d", year, month, day);
    return buffer;
}

// Clicks an arrow of the picker; a disabled arrow means the date lies
// outside the years offered.
void ClickArrow(ModalWindow& window, int nID, int year, int month, int day) {
    if (!window.Click(nID)) throw AutomationError("the date picker does not offer " + DateText(year, month, day));
}

}  // namespace

bool IconButtonImage(HWND hButton, UINT& nStrip, int& nImage) {
    // Only a window attached to a lasting C++ object is found, and the cast then checks that
    // object's class; a failed lookup and a foreign class both end in false.
    const auto* pButton = dynamic_cast<const CKtIconButton*>(CWnd::FromHandlePermanent(hButton));
    // A negative index means the button has no image, and the outputs are left untouched.
    if (!pButton || pButton->GetImageIndex() < 0) return false;
    nStrip = pButton->GetBitmapId();
    nImage = pButton->GetImageIndex();
    return true;
}

bool IsSymbolSearchDialog(const ModalWindow& window) {
    return window.IsOpen() && !window.IsMessageBox() && window.TemplateId() == IDD_SYMBOL_SEARCH;
}

bool IsDatePicker(const ModalWindow& window) {
    return window.IsOpen() && !window.IsMessageBox() && window.TemplateId() == IDD_DATE_PICKER;
}

std::string SearchText(const ModalWindow& window) {
    RequireSearch(window);
    return window.Control(IDC_SEARCH_TEXT).text;
}

std::vector<SearchRow> SearchRows(const ModalWindow& window) {
    RequireSearch(window);
    std::vector<SearchRow> rows;
    for (const automation::RowInfo& row : window.Control(IDC_SEARCH_LIST).rows) {
        SearchRow out;
        // A row with fewer columns is still returned, its absent fields empty, so positions in the
        // result match rows in the list.
        if (!row.texts.empty()) out.code = row.texts[0];
        if (row.texts.size() > 1) out.name = row.texts[1];
        rows.push_back(std::move(out));
    }
    return rows;
}

int SearchCount(const ModalWindow& window) {
    RequireSearch(window);
    // The count is the only number in the static's text.
    const std::string text = window.Control(IDC_SEARCH_COUNT).text;
    const size_t first = text.find_first_of("0123456789");
    if (first == std::string::npos) throw AutomationError("the search dialog states no count: \"" + text + "\"");
    return std::atoi(text.c_str() + first);
}

void TypeSearchText(ModalWindow& window, std::string_view text) {
    RequireSearch(window);
    if (!window.Type(IDC_SEARCH_TEXT, text)) throw AutomationError("the search box takes no text");
}

bool ChooseSearchRow(ModalWindow& window, int nRow) {
    RequireSearch(window);
    // The count alone, without reading every row's texts.
    const int nRows = static_cast<int>(SendMessage(window.ControlHandle(IDC_SEARCH_LIST), LVM_GETITEMCOUNT, 0, 0));
    if (nRow < 0 || nRow >= nRows)
        throw AutomationError("the search dialog lists " + std::to_string(nRows) + " rows; there is no row " +
                              std::to_string(nRow));
    // The row must be selected before OK is clicked, since the dialog's OnOK takes the selected
    // row.
    window.SelectRow(IDC_SEARCH_LIST, nRow);
    window.Click(IDOK);
    // The search dialog can stay open after OK, so the outcome is read from the window, not
    // assumed.
    return !window.IsOpen();
}

bool CancelSearch(ModalWindow& window) {
    RequireSearch(window);
    window.Click(IDCANCEL);
    return !window.IsOpen();
}

PickerDate PickedDate(const ModalWindow& window) {
    RequirePicker(window);
    const std::string text = window.Control(IDC_DATE_SELECTED).text;
    PickerDate date;
    // Parses the year/month/day text that the picker's ShowSelection writes; anything with fewer
    // than three numbers is an error.
    if (std::sscanf(text.c_str(), "%d/%d/%d", &date.year, &date.month, &date.day) != 3)
        throw AutomationError("the date picker shows no date: \"" + text + "\"");
    return date;
}

bool PickDate(ModalWindow& window, int year, int month, int day) {
    RequirePicker(window);
    // Checked before the first click, so an impossible date such as 30 February throws with the
    // dialog unchanged. Testing the month first keeps DaysIn to months 1 to 12.
    if (year < CDatePickerDialog::kFirstYear || year > CDatePickerDialog::kLastYear || month < 1 || month > 12 || day < 1 ||
        day > CalendarMonth::DaysIn(year, month))
        throw AutomationError("the date picker does not offer " + DateText(year, month, day));
    const PickerDate shown = PickedDate(window);
    // Positive when the target is later. From 2023/11 to 2025/1 it is 14: one click on the
    // next-year arrow, then two on next-month.
    int nMonths = CalendarMonth{shown.year, shown.month}.MonthsUntil(CalendarMonth{year, month});
    // Whole years go first and the remainder by month. No click passes the target, which is within
    // the range, so the picker's clamping never shortens a step.
    for (; nMonths >= 12; nMonths -= 12) ClickArrow(window, IDC_DATE_NEXT_YEAR, year, month, day);
    for (; nMonths <= -12; nMonths += 12) ClickArrow(window, IDC_DATE_PREV_YEAR, year, month, day);
    for (; nMonths > 0; --nMonths) ClickArrow(window, IDC_DATE_NEXT_MONTH, year, month, day);
    for (; nMonths < 0; ++nMonths) ClickArrow(window, IDC_DATE_PREV_MONTH, year, month, day);

    const std::string strDay = std::to_string(day);
    bool bClicked = false;
    for (int nID = IDC_DATE_FIRST_DAY; nID <= IDC_DATE_LAST_DAY && !bClicked; ++nID) {
        const automation::ControlInfo cell = window.Control(nID);
        // Cells outside the month are hidden. The text is compared without a leading zero, as
        // ShowMonth writes it, so "1" does not match "11".
        if (cell.visible && cell.text == strDay) bClicked = window.Click(nID);
    }
    // A click that was accepted does not prove the selection changed, so the date is read back; a
    // mismatch throws before OK can confirm a wrong day.
    if (!bClicked || !(PickedDate(window) == PickerDate{year, month, day}))
        throw AutomationError("the date picker did not pick " + DateText(year, month, day));
    window.Click(IDOK);
    return !window.IsOpen();
}

bool CancelDatePicker(ModalWindow& window) {
    RequirePicker(window);
    window.Click(IDCANCEL);
    return !window.IsOpen();
}

}  // namespace terminal
