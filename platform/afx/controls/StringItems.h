// The item store of the list box and the combo box: texts with their item
// data in display order, and the find and sorted-insert rules both controls
// answer their messages with (LB_/CB_FINDSTRING, FINDSTRINGEXACT, SORT).
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <utility>

#include "afx/Types.h"

struct StringItem {
    std::string text;    // the item text
    ULONG_PTR data = 0;  // the item data (LB_SETITEMDATA, CB_SETITEMDATA)
};

// Both compare texts as the framework's case-insensitive compare does.
// A prefix match: text starts with wanted (every text starts with "").
bool AfxItemTextMatches(std::string_view text, std::string_view wanted, bool bExact);
// Where a sorted insert puts text: after every item that sorts at or before it.
bool AfxItemTextSortsAfter(std::string_view text, std::string_view inserted);

// Item is StringItem or a control's item that extends it with its own fields.
// The store is a deque: rows come and go at the top too.
template <class Item = StringItem>
class StringItems {
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    size_t size() const { return m_items.size(); }
    bool IsValid(int nItem) const { return nItem >= 0 && nItem < Count(); }
    Item& operator[](size_t i) { return m_items[i]; }
    const Item& operator[](size_t i) const { return m_items[i]; }

    // at is 0..Count(); the caller has checked it.
    void Insert(int at, Item item) { m_items.insert(m_items.begin() + at, std::move(item)); }
    void Erase(int at) { m_items.erase(m_items.begin() + at); }
    void Clear() { m_items.clear(); }

    // The position a sorted box (LBS_SORT, CBS_SORT) inserts text at.
    int SortedPosition(std::string_view text) const {
        int i = 0;
        while (i < Count() && !AfxItemTextSortsAfter(m_items[static_cast<size_t>(i)].text, text)) ++i;
        return i;
    }

    // The first item after start whose text begins with (or, bExact, equals)
    // wanted, wrapping from the end to the start and ending with start
    // itself; a start of -1 or below searches from the first item. -1 when
    // none matches.
    int Find(int start, std::string_view wanted, bool bExact) const {
        const int n = Count();
        for (int k = 1; k <= n; ++k) {
            const int i = ((start < 0 ? -1 : start) + k) % n;
            if (AfxItemTextMatches(m_items[static_cast<size_t>(i)].text, wanted, bExact)) return i;
        }
        return -1;
    }

private:
    std::deque<Item> m_items;
};
