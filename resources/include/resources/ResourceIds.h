// Ids of the product's resources and of the controls of its templates.
#pragma once

// Dialog templates
constexpr unsigned IDD_EDIT_QUOTE_TITLE = 601;
constexpr unsigned IDD_KDATA_HELPER = 602;
constexpr unsigned IDD_EDIT_HIST_DATA = 603;
constexpr unsigned IDD_GROUP_LIST = 1001;
constexpr unsigned IDD_HIST_DATA_HELPER = 1007;
constexpr unsigned IDD_HIST_GROUP_LIST = 1008;

// Bitmap strips of 16 x 16 images, RGB 192, 192, 192 transparent
constexpr unsigned IDB_LIST_BUTTONS = 1100;
constexpr unsigned IDB_ADD_BUTTONS = 1101;
constexpr unsigned IDB_DATE_BUTTONS = 1102;

// Controls of the helper dialogs
constexpr int IDC_SYMBOL = 741;
constexpr int IDC_DATA_LENGTH = 743;
constexpr int IDC_FREQUENCY = 761;
constexpr int IDC_LENGTH_SPIN = 921;
constexpr int IDC_SEARCH_SYMBOL = 930;

// Strings
constexpr unsigned IDS_LOCALE = 400;
