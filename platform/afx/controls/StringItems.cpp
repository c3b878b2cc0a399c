/*
 * Both rules rest on one case-insensitive compare; a prefix match first cuts text to wanted's
 * length, and equal texts never sort after each other.
 */
#include "controls/StringItems.h"

#include "afx/CString.h"

bool AfxItemTextMatches(std::string_view text, std::string_view wanted, bool bExact) {
    if (bExact) return AfxCompareNoCase(text, wanted) == 0;
    return text.size() >= wanted.size() && AfxCompareNoCase(text.substr(0, wanted.size()), wanted) == 0;
}

bool AfxItemTextSortsAfter(std::string_view text, std::string_view inserted) { return AfxCompareNoCase(text, inserted) > 0; }
