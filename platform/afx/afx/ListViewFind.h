// The search behind LVM_FINDITEM and LVN_ODFINDITEM by item text, shared by
// the list view and the parents of owner-data views, which answer it.
#pragma once

#include <algorithm>
#include <string_view>

#include "afx/CString.h"
#include "afx/ControlMessages.h"

// Among nRows rows, from row nFirst on: the first whose item text
// (textOf(row), a std::string_view) is find.psz (LVFI_STRING) or starts
// with it (LVFI_PARTIAL), letter case ignored; with LVFI_WRAP the search
// goes on from the top. -1 when no row matches or find asks for no text.
template <class TextOf>
int AfxFindRowByText(const LVFINDINFO& find, int nFirst, int nRows, TextOf textOf) {
    if (!(find.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.psz || nRows <= 0) return -1;
    const std::string_view wanted(find.psz);
    const bool bWhole = !(find.flags & LVFI_PARTIAL);
    const int first = std::clamp(nFirst, 0, nRows);
    const int tried = (find.flags & LVFI_WRAP) ? nRows : nRows - first;
    for (int k = 0; k < tried; ++k) {
        const int row = (first + k) % nRows;
        const std::string_view text = textOf(row);
        if (text.size() < wanted.size() || (bWhole && text.size() != wanted.size())) continue;
        if (AfxCompareNoCase(text.substr(0, wanted.size()), wanted) == 0) return row;
    }
    return -1;
}
