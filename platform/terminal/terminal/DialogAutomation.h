// Automation of the terminal's own modal dialogs, the symbol search dialog
// and the date picker, for tests and the script runner. Every helper acts as
// a user would, through the framework's automation API (automation::
// ModalWindow). A helper used on another window, or asked for a row or a
// date the dialog cannot offer, throws automation::AutomationError.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "afx/Automation.h"

namespace terminal {

bool IsSymbolSearchDialog(const automation::ModalWindow& window);
bool IsDatePicker(const automation::ModalWindow& window);

// Icon buttons (CKtIconButton): the bitmap strip and the index of the image
// that hButton shows; false when it is no icon button or shows no image.
bool IconButtonImage(HWND hButton, UINT& nStrip, int& nImage);

// Symbol search dialog.
struct SearchRow {
    std::string code;
    std::string name;
    friend bool operator==(const SearchRow&, const SearchRow&) = default;
};
// The text in the search box and the rows listed for it, in order.
std::string SearchText(const automation::ModalWindow& window);
std::vector<SearchRow> SearchRows(const automation::ModalWindow& window);
// The number of matches the dialog states ("共 N 筆").
int SearchCount(const automation::ModalWindow& window);
// Types text into the search box; the list follows as it changes.
void TypeSearchText(automation::ModalWindow& window, std::string_view text);
// Clicks row nRow and then OK; true when the dialog closed with that row.
bool ChooseSearchRow(automation::ModalWindow& window, int nRow);
// Clicks Cancel; true when the dialog closed.
bool CancelSearch(automation::ModalWindow& window);

// Date picker.
struct PickerDate {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const PickerDate&, const PickerDate&) = default;
};
// The date the picker shows as picked (always in the month shown).
PickerDate PickedDate(const automation::ModalWindow& window);
// Steps to the month with the year and month arrows, clicks the day and
// then OK; true when the picker closed with that date.
bool PickDate(automation::ModalWindow& window, int year, int month, int day);
// Clicks Cancel; true when the picker closed.
bool CancelDatePicker(automation::ModalWindow& window);

}  // namespace terminal
