// The texts of one list view row, by column: the first two held in the row
// itself, further ones in a vector. A report view of codes and names then
// takes no allocation per row (short texts stay inside their strings), and
// walking a column reads the rows in order instead of one block per row.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class RowTexts {
public:
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::string& operator[](std::size_t i) { return i < kInline ? m_inline[i] : m_more[i - kInline]; }
    const std::string& operator[](std::size_t i) const { return i < kInline ? m_inline[i] : m_more[i - kInline]; }

    // Texts added are empty; texts dropped are gone.
    void resize(std::size_t n) {
        for (std::size_t i = n; i < m_size && i < kInline; ++i) m_inline[i].clear();
        m_more.resize(n > kInline ? n - kInline : 0);
        m_size = n;
    }
    // Puts text before column at (at <= size()).
    void insert(std::size_t at, std::string text) {
        resize(m_size + 1);
        for (std::size_t i = m_size - 1; i > at; --i) (*this)[i] = std::move((*this)[i - 1]);
        (*this)[at] = std::move(text);
    }
    void erase(std::size_t at) {
        for (std::size_t i = at; i + 1 < m_size; ++i) (*this)[i] = std::move((*this)[i + 1]);
        resize(m_size - 1);
    }
    std::vector<std::string> ToVector() const {
        std::vector<std::string> texts;
        texts.reserve(m_size);
        for (std::size_t i = 0; i < m_size; ++i) texts.push_back((*this)[i]);
        return texts;
    }

private:
    static constexpr std::size_t kInline = 2;
    std::array<std::string, kInline> m_inline;
    std::vector<std::string> m_more;  // columns from kInline on
    std::size_t m_size = 0;
};
