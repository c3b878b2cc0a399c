// Control and string ids of the field pages and the history data helper
// (templates 601, 603 and 1007).
#pragma once

// The selected-fields list and its buttons
constexpr int IDC_MOVE_UP = 801;
constexpr int IDC_MOVE_DOWN = 802;
constexpr int IDC_DELETE_FIELD = 803;
constexpr int IDC_SELECTED_FIELDS = 782;
constexpr int IDC_AVAILABLE_FIELDS = 781;
constexpr int IDC_ADD_FIELD = 806;         // the field pages
constexpr int IDC_HELPER_ADD_FIELD = 804;  // the history data helper

// Quote field page (601)
constexpr int IDC_FIELD_CATEGORY = 761;
constexpr int IDC_FORMULA_ALL = 601;
constexpr int IDC_FORMULA_SINGLE = 602;
constexpr int IDC_SERVER_DDE = 603;
constexpr int IDC_SERVER_RTD = 604;

// History settings page (603)
constexpr int IDC_HIST_FREQUENCY = 762;
constexpr int IDC_BY_COUNT = 601;
constexpr int IDC_BY_DATES = 602;
constexpr int IDC_COUNT = 741;
constexpr int IDC_START_DATE = 742;
constexpr int IDC_END_DATE = 743;
constexpr int IDC_PICK_START = 930;
constexpr int IDC_PICK_END = 931;

// Strings
constexpr unsigned IDS_TIP_MOVE_UP = 48032;
constexpr unsigned IDS_TIP_MOVE_DOWN = 48033;
constexpr unsigned IDS_TIP_DELETE = 48036;
constexpr unsigned IDS_NO_FIELD = 48043;
constexpr unsigned IDS_BAD_TIME_RANGE = 48046;
constexpr unsigned IDS_END_AFTER_TODAY = 48048;
