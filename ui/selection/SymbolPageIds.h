// Control ids, images, limits and string ids of the symbol pages.
#pragma once

#include "afx/Types.h"

namespace symbolpage {

// Controls of templates 1001 and 1008.
constexpr int kCodeBox = 741;
constexpr int kSubtitleBox = 745;  // the hidden subtitle box; the in-place editor has this id too
constexpr int kMarketBox = 761;
constexpr int kGroupBox = 762;
constexpr int kSelectedList = 781;
constexpr int kListView = 782;
constexpr int kMoveUp = 801;
constexpr int kMoveDown = 802;
constexpr int kDelete = 803;
constexpr int kSortByCode = 804;
constexpr int kSearch = 805;
constexpr int kAdd = 806;
constexpr int kAddAll = 807;
constexpr int kAddSubtitle = 808;
constexpr int kSubtitleLabel = 825;

// Images of bitmap strip 1100.
constexpr int kImageUp = 0;
constexpr int kImageDown = 1;
constexpr int kImageAdd = 2;
constexpr int kImageSort = 3;
constexpr int kImageSearch = 4;
constexpr int kImageDelete = 7;

constexpr int kEditorLimit = 64;     // characters of the in-place editor
constexpr int kSubtitleLimit = 255;  // characters of the subtitle box
constexpr int kSubtitleGap = 6;      // pixels above the list view freed with the subtitle row
constexpr int kMaxReportedDuplicates = 5;
constexpr char kBlankRow[] = " ";
constexpr char kMyListsKey[] = "G0";

// Strings.
constexpr UINT IDS_MY_LISTS = 48003;
constexpr UINT IDS_NO_SYMBOL_CHOSEN = 48004;
constexpr UINT IDS_LIST_REFUSED = 48005;
constexpr UINT IDS_COLUMN_CODE = 48006;
constexpr UINT IDS_COLUMN_NAME = 48007;
constexpr UINT IDS_ALL_SYMBOLS_MARKET = 48008;
constexpr UINT IDS_ALL_SYMBOLS_GROUP = 48009;
constexpr UINT IDS_TIP_MOVE_UP = 48013;
constexpr UINT IDS_TIP_MOVE_DOWN = 48014;
constexpr UINT IDS_TIP_DELETE = 48015;
constexpr UINT IDS_TIP_SORT = 48016;
constexpr UINT IDS_TIP_ADD = 48017;
constexpr UINT IDS_NO_SUCH_SYMBOL = 48018;
constexpr UINT IDS_SYMBOL_PRESENT = 48019;
constexpr UINT IDS_SHOW_ALL_SYMBOLS = 48021;
constexpr UINT IDS_DUPLICATES_PRESENT = 48025;
constexpr UINT IDS_CHOOSE_ONE_SYMBOL = 48045;
constexpr UINT IDS_TIP_ADD_SUBTITLE = 48049;

}  // namespace symbolpage
