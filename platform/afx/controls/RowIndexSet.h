// A sorted set of row indexes (the selected rows, the focused row) that a
// list control keeps beside its rows, so that finding, counting and clearing
// them costs the size of the set rather than the number of rows. Indexes
// move with the rows when rows are inserted or erased.
#pragma once

#include <algorithm>
#include <vector>

class RowIndexSet {
public:
    bool Contains(int nRow) const { return std::binary_search(m_rows.begin(), m_rows.end(), nRow); }
    int Size() const { return static_cast<int>(m_rows.size()); }
    void Clear() { m_rows.clear(); }

    void Set(int nRow, bool bIn) {
        auto it = std::lower_bound(m_rows.begin(), m_rows.end(), nRow);
        const bool bThere = it != m_rows.end() && *it == nRow;
        if (bIn && !bThere) m_rows.insert(it, nRow);
        else if (!bIn && bThere) m_rows.erase(it);
    }

    // Puts the rows lo..hi in the set (bIn) or takes them out.
    void SetRange(int lo, int hi, bool bIn) {
        if (lo > hi) return;
        auto first = std::lower_bound(m_rows.begin(), m_rows.end(), lo);
        auto last = std::upper_bound(first, m_rows.end(), hi);
        const auto at = m_rows.erase(first, last) - m_rows.begin();
        if (!bIn) return;
        m_rows.insert(m_rows.begin() + at, static_cast<size_t>(hi - lo + 1), 0);
        for (int i = lo; i <= hi; ++i) m_rows[static_cast<size_t>(at + (i - lo))] = i;
    }
    // How many of the rows lo..hi are in the set.
    int CountIn(int lo, int hi) const {
        if (lo > hi) return 0;
        return static_cast<int>(std::upper_bound(m_rows.begin(), m_rows.end(), hi) -
                                std::lower_bound(m_rows.begin(), m_rows.end(), lo));
    }
    // Drops the indexes from nCount on (the rows are gone).
    void Truncate(int nCount) { m_rows.erase(std::lower_bound(m_rows.begin(), m_rows.end(), nCount), m_rows.end()); }

    // The smallest index above nAfter; -1 when there is none.
    int Next(int nAfter) const {
        auto it = std::upper_bound(m_rows.begin(), m_rows.end(), nAfter);
        return it == m_rows.end() ? -1 : *it;
    }

    // The largest index; -1 when the set is empty.
    int Last() const { return m_rows.empty() ? -1 : m_rows.back(); }

    // A row was inserted at nAt: indexes at or below it move down by one.
    void OnInsert(int nAt) {
        for (auto it = std::lower_bound(m_rows.begin(), m_rows.end(), nAt); it != m_rows.end(); ++it) ++*it;
    }

    // Row nAt was erased: it leaves the set and the indexes below move up.
    void OnErase(int nAt) {
        Set(nAt, false);
        for (auto it = std::upper_bound(m_rows.begin(), m_rows.end(), nAt); it != m_rows.end(); ++it) --*it;
    }

private:
    std::vector<int> m_rows;  // ascending, no duplicates
};
