// The item store of the list box and the combo box: texts with their item
// data in display order, and the find and sorted-insert rules both controls
// answer their messages with (LB_/CB_FINDSTRING, FINDSTRINGEXACT, SORT).
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "afx/Types.h"
#include "controls/BlockedSequence.h"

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
// Rows come and go anywhere (a sorted box adds them where they sort), so the
// store is a blocked sequence, not one array.
template <class Item = StringItem>
class StringItems {
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    size_t size() const { return m_items.size(); }
    bool IsValid(int nItem) const { return nItem >= 0 && nItem < Count(); }
    Item& operator[](size_t i) { return m_items[i]; }
    const Item& operator[](size_t i) const { return m_items[i]; }

    // at is 0..Count(); the caller has checked it.
    void Insert(int at, Item item) {
        if (m_nDescents >= 0) m_nDescents -= Descends(at - 1, at);
        m_items.Insert(static_cast<size_t>(at), std::move(item));
        if (m_nDescents >= 0) m_nDescents += Descends(at - 1, at) + Descends(at, at + 1);
    }
    void Erase(int at) {
        if (m_nDescents >= 0) m_nDescents -= Descends(at - 1, at) + Descends(at, at + 1);
        m_items.Erase(static_cast<size_t>(at));
        if (m_nDescents >= 0) m_nDescents += Descends(at - 1, at);
    }
    void Clear() {
        m_items.Clear();
        m_nDescents = -1;
    }

    // The position a sorted box (LBS_SORT, CBS_SORT) inserts text at: before
    // the first item, from the top, that sorts after text. Items inserted at
    // an index (LB_INSERTSTRING) may stand out of order; while none does, the
    // first such item is found by halving instead of walking, so that a
    // sorted fill of n items takes n log n compares, not n * n / 2.
    int SortedPosition(std::string_view text) const {
        const auto sortsAfter = [text](const Item& item) { return AfxItemTextSortsAfter(item.text, text); };
        if (m_nDescents < 0) CountDescents();
        if (m_nDescents > 0) return static_cast<int>(m_items.FindFirst(sortsAfter));
        // A fill in order adds at the end.
        if (m_items.size() == 0 || !sortsAfter(m_items[m_items.size() - 1])) return Count();
        return static_cast<int>(m_items.PartitionPoint(sortsAfter));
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
    // 1 when items a and b both exist and a sorts after b.
    int Descends(int a, int b) const {
        if (a < 0 || b >= Count()) return 0;
        return AfxItemTextSortsAfter(m_items[static_cast<size_t>(a)].text, m_items[static_cast<size_t>(b)].text) ? 1 : 0;
    }

    // Counted on the first sorted add, then kept up to date: boxes that
    // are not sorted never compare their texts.
    void CountDescents() const {
        m_nDescents = 0;
        for (int i = 1; i < Count(); ++i) m_nDescents += Descends(i - 1, i);
    }

    BlockedSequence<Item> m_items;
    // Neighbouring pairs out of order (the first sorts after the second);
    // -1 before the first sorted add.
    mutable int m_nDescents = -1;
};
