// Ids of the terminal components' own resources: the templates of the symbol
// search dialog and the date picker, their controls, and the strings of the
// widget and common libraries.
#pragma once

// Symbol search dialog
constexpr unsigned IDD_SYMBOL_SEARCH = 2000;
constexpr int IDC_SEARCH_TEXT = 2001;   // the text searched for
constexpr int IDC_SEARCH_LIST = 2002;   // report list view of the matches: code, name
constexpr int IDC_SEARCH_COUNT = 2003;  // "共 N 筆"

// Date picker
constexpr unsigned IDD_DATE_PICKER = 2100;
constexpr int IDC_DATE_PREV_YEAR = 2101;
constexpr int IDC_DATE_PREV_MONTH = 2102;
constexpr int IDC_DATE_NEXT_MONTH = 2103;
constexpr int IDC_DATE_NEXT_YEAR = 2104;
constexpr int IDC_DATE_TITLE = 2110;      // the month shown, "2024年3月"
constexpr int IDC_DATE_SELECTED = 2111;   // the date picked, "2024/03/05"
constexpr int IDC_DATE_FIRST_DAY = 2201;  // the 6 x 7 day grid, row by row from Sunday
constexpr int IDC_DATE_LAST_DAY = 2242;

// Strings
constexpr unsigned IDS_SEARCH_COLUMN_CODE = 2001;
constexpr unsigned IDS_SEARCH_COLUMN_NAME = 2002;
constexpr unsigned IDS_SEARCH_COUNT = 2003;      // %1: the number of matches
constexpr unsigned IDS_DATE_MONTH_TITLE = 2101;  // %1: year, %2: month
constexpr unsigned IDS_MESSAGE_CAPTION = 2201;   // caption of the common library's message boxes
constexpr unsigned IDS_SPIN_RANGE = 2202;        // %1, %2: the spin box's range
