// A sequence with insertion and removal anywhere in a time that barely grows
// with its length, and indexing nearly as quick as an array's: the elements
// lie in blocks of at most kBlock, each block a deque, with the index of
// every block's first element beside them. An insertion moves at most one
// block's elements; the starts after its block are counted again when next
// needed. An index is found by halving over the starts, or at once when it
// lies in the block of the access before or the one after it (walks over
// the rows).
// References to elements last until the next insertion or removal.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <iterator>
#include <utility>
#include <vector>

template <class T>
class BlockedSequence {
    // A deque, so that rows added at either end of a block move no others.
    using Block = std::deque<T>;

public:
    static constexpr std::size_t kBlock = 512;

    std::size_t size() const { return m_size; }

    T& operator[](std::size_t i) {
        const Place place = Locate(i);
        return m_blocks[place.block][place.offset];
    }
    const T& operator[](std::size_t i) const {
        const Place place = Locate(i);
        return m_blocks[place.block][place.offset];
    }

    // at is 0..size().
    void Insert(std::size_t at, T value) {
        if (m_blocks.empty()) {
            m_blocks.emplace_back();
            m_starts.push_back(0);
            m_nValid = 1;
        }
        const Place place = at == m_size ? Place{m_blocks.size() - 1, m_blocks.back().size()} : Locate(at);
        const std::size_t b = place.block;
        Block& block = m_blocks[b];
        block.insert(block.begin() + static_cast<std::ptrdiff_t>(place.offset), std::move(value));
        m_cachedLength = 0;
        ++m_size;
        m_nValid = std::min(m_nValid, b + 1);
        if (block.size() > kBlock) Split(b);
    }

    // at is 0..size() - 1.
    void Erase(std::size_t at) {
        const Place place = Locate(at);
        const std::size_t b = place.block;
        Block& block = m_blocks[b];
        block.erase(block.begin() + static_cast<std::ptrdiff_t>(place.offset));
        m_cachedLength = 0;
        --m_size;
        m_nValid = std::min(m_nValid, b + 1);
        if (block.empty()) {
            m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(b));
            m_starts.erase(m_starts.begin() + static_cast<std::ptrdiff_t>(b));
            m_nValid = std::min(m_nValid, b);
            if (!m_blocks.empty()) {
                m_starts[0] = 0;
                m_nValid = std::max<std::size_t>(m_nValid, 1);
            }
            m_lastBlock = 0;
        }
    }

    void Clear() {
        m_blocks.clear();
        m_starts.clear();
        m_cachedLength = 0;
        m_size = 0;
        m_nValid = 0;
        m_lastBlock = 0;
    }

    // The first index whose element satisfies pred, in a sequence where
    // every element that satisfies it follows every one that does not;
    // size() when none does.
    template <class Pred>
    std::size_t PartitionPoint(Pred pred) const {
        // The first block whose last element satisfies pred holds the answer.
        const auto block =
            std::partition_point(m_blocks.begin(), m_blocks.end(), [&pred](const Block& b) { return !pred(b.back()); });
        if (block == m_blocks.end()) return m_size;
        const auto b = static_cast<std::size_t>(block - m_blocks.begin());
        const auto found = std::partition_point(block->begin(), block->end(), [&pred](const T& v) { return !pred(v); });
        Refresh(b);
        return m_starts[b] + static_cast<std::size_t>(found - block->begin());
    }

    // The first index whose element satisfies pred; size() when none does.
    template <class Pred>
    std::size_t FindFirst(Pred pred) const {
        for (std::size_t b = 0; b < m_blocks.size(); ++b) {
            const auto found = std::find_if(m_blocks[b].begin(), m_blocks[b].end(), pred);
            if (found == m_blocks[b].end()) continue;
            Refresh(b);
            return m_starts[b] + static_cast<std::size_t>(found - m_blocks[b].begin());
        }
        return m_size;
    }

private:
    struct Place {
        std::size_t block;   // the block holding an index
        std::size_t offset;  // the index within it
    };

    // Where index i (< size()) lies. The first and the last block, where
    // rows come and go most, are found without the starts.
    Place Locate(std::size_t i) const {
        // A walk over the rows stays in one block for a while.
        if (i - m_cachedStart < m_cachedLength) return {m_lastBlock, i - m_cachedStart};
        if (i < m_blocks.front().size()) return {0, i};
        const std::size_t lastStart = m_size - m_blocks.back().size();
        if (i >= lastStart) return {m_blocks.size() - 1, i - lastStart};
        const std::size_t b = BlockOf(i);
        m_cachedStart = m_starts[b];
        m_cachedLength = m_blocks[b].size();
        return {b, i - m_cachedStart};
    }

    bool Holds(std::size_t b, std::size_t i) const { return i >= m_starts[b] && i - m_starts[b] < m_blocks[b].size(); }

    // Brings the starts of the blocks up to b in line. An edit leaves the
    // starts after its block out of date: they are counted again only when
    // asked for, so that rows added at the top count none.
    void Refresh(std::size_t b) const {
        for (; m_nValid <= b; ++m_nValid) m_starts[m_nValid] = m_starts[m_nValid - 1] + m_blocks[m_nValid - 1].size();
    }

    // The block holding index i (< size()).
    std::size_t BlockOf(std::size_t i) const {
        if (m_lastBlock < m_blocks.size()) {
            Refresh(std::min(m_lastBlock + 1, m_blocks.size() - 1));
            if (Holds(m_lastBlock, i)) return m_lastBlock;
            if (m_lastBlock + 1 < m_blocks.size() && Holds(m_lastBlock + 1, i)) return ++m_lastBlock;
        }
        const std::size_t last = m_nValid - 1;
        if (i < m_starts[last] + m_blocks[last].size()) {
            const auto after = std::upper_bound(m_starts.begin(), m_starts.begin() + static_cast<std::ptrdiff_t>(m_nValid), i);
            m_lastBlock = static_cast<std::size_t>(after - m_starts.begin()) - 1;
            return m_lastBlock;
        }
        // Past the starts in line: count on until the block that holds i.
        std::size_t b = last;
        while (!Holds(b, i)) Refresh(++b);
        m_lastBlock = b;
        return b;
    }

    // Moves the second half of a full block into a new block after it.
    void Split(std::size_t b) {
        Block& first = m_blocks[b];
        const std::size_t half = first.size() / 2;
        const auto middle = first.begin() + static_cast<std::ptrdiff_t>(half);
        Block second(std::make_move_iterator(middle), std::make_move_iterator(first.end()));
        first.erase(middle, first.end());
        m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(b + 1), std::move(second));
        m_starts.insert(m_starts.begin() + static_cast<std::ptrdiff_t>(b + 1), 0);
        m_nValid = std::min(m_nValid, b + 1);
    }

    std::vector<Block> m_blocks;  // non-empty blocks in order (none when the sequence is empty)
    // m_starts[b]: the index of block b's first element, up to date for the
    // blocks before m_nValid (block 0, at 0, always is).
    mutable std::vector<std::size_t> m_starts;
    mutable std::size_t m_nValid = 0;
    std::size_t m_size = 0;
    mutable std::size_t m_lastBlock = 0;  // the block of the last index found by the starts
    // Its first index and length, while no edit came since (length 0: none).
    mutable std::size_t m_cachedStart = 0;
    mutable std::size_t m_cachedLength = 0;
};
