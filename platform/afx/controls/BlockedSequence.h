// A sequence with insertion and removal anywhere in a time that barely grows
// with its length, and indexing nearly as quick as an array's: the elements
// lie in blocks of at most kBlock, each block a deque, with the index of
// every block's first element beside them. An insertion moves at most one
// block's elements and adds one to the starts of the blocks after it; an
// index is found by halving over the starts, or at once when it lies in the
// block of the access before or the one after it (walks over the rows).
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
        const std::size_t b = BlockOf(i);
        return m_blocks[b][i - m_starts[b]];
    }
    const T& operator[](std::size_t i) const {
        const std::size_t b = BlockOf(i);
        return m_blocks[b][i - m_starts[b]];
    }

    // at is 0..size().
    void Insert(std::size_t at, T value) {
        if (m_blocks.empty()) {
            m_blocks.emplace_back();
            m_starts.push_back(0);
        }
        const std::size_t b = at == m_size ? m_blocks.size() - 1 : BlockOf(at);
        Block& block = m_blocks[b];
        block.insert(block.begin() + static_cast<std::ptrdiff_t>(at - m_starts[b]), std::move(value));
        for (std::size_t k = b + 1; k < m_starts.size(); ++k) ++m_starts[k];
        ++m_size;
        if (block.size() > kBlock) Split(b);
    }

    // at is 0..size() - 1.
    void Erase(std::size_t at) {
        const std::size_t b = BlockOf(at);
        Block& block = m_blocks[b];
        block.erase(block.begin() + static_cast<std::ptrdiff_t>(at - m_starts[b]));
        for (std::size_t k = b + 1; k < m_starts.size(); ++k) --m_starts[k];
        --m_size;
        if (block.empty()) {
            m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(b));
            m_starts.erase(m_starts.begin() + static_cast<std::ptrdiff_t>(b));
            m_lastBlock = 0;
        }
    }

    void Clear() {
        m_blocks.clear();
        m_starts.clear();
        m_size = 0;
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
        return m_starts[b] + static_cast<std::size_t>(found - block->begin());
    }

    // The first index whose element satisfies pred; size() when none does.
    template <class Pred>
    std::size_t FindFirst(Pred pred) const {
        for (std::size_t b = 0; b < m_blocks.size(); ++b) {
            const auto found = std::find_if(m_blocks[b].begin(), m_blocks[b].end(), pred);
            if (found != m_blocks[b].end()) return m_starts[b] + static_cast<std::size_t>(found - m_blocks[b].begin());
        }
        return m_size;
    }

private:
    bool Holds(std::size_t b, std::size_t i) const { return i >= m_starts[b] && i - m_starts[b] < m_blocks[b].size(); }

    // The block holding index i (< size()).
    std::size_t BlockOf(std::size_t i) const {
        if (m_lastBlock < m_blocks.size()) {
            if (Holds(m_lastBlock, i)) return m_lastBlock;
            if (m_lastBlock + 1 < m_blocks.size() && Holds(m_lastBlock + 1, i)) return ++m_lastBlock;
        }
        const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), i);
        m_lastBlock = static_cast<std::size_t>(after - m_starts.begin()) - 1;
        return m_lastBlock;
    }

    // Moves the second half of a full block into a new block after it.
    void Split(std::size_t b) {
        Block& first = m_blocks[b];
        const auto middle = first.begin() + static_cast<std::ptrdiff_t>(first.size() / 2);
        const std::size_t half = first.size() / 2;
        Block second(std::make_move_iterator(middle), std::make_move_iterator(first.end()));
        first.erase(middle, first.end());
        m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(b + 1), std::move(second));
        m_starts.insert(m_starts.begin() + static_cast<std::ptrdiff_t>(b + 1), m_starts[b] + half);
    }

    std::vector<Block> m_blocks;        // non-empty blocks in order (none when the sequence is empty)
    std::vector<std::size_t> m_starts;  // m_starts[b]: the index of block b's first element
    std::size_t m_size = 0;
    mutable std::size_t m_lastBlock = 0;  // the block of the last index found
};
