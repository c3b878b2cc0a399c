// Hashing and comparing short texts (symbol codes, windows of an id text)
// inline, where the tables of the symbol page probe: whole 8-byte words are
// read, the tail as two overlapping words, so a code of 10 bytes costs a few
// multiplications and no call of a library routine.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace selection {

inline std::uint64_t Mix(std::uint64_t hash, std::uint64_t word) {
    hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
    return hash ^ (hash >> 32);
}

inline std::uint64_t CodeHash(std::string_view text) {
    const char* p = text.data();
    std::size_t n = text.size();
    std::uint64_t hash = 0x2545F4914F6CDD1Dull ^ n;
    for (; n > 8; n -= 8, p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        hash = Mix(hash, word);
    }
    std::uint64_t tail = 0;
    if (n >= 4) {
        std::uint32_t first, last;
        std::memcpy(&first, p, 4);
        std::memcpy(&last, p + n - 4, 4);
        tail = (std::uint64_t{first} << 32) | last;
    } else if (n > 0) {
        tail = (std::uint64_t{static_cast<unsigned char>(p[0])} << 16) |
               (std::uint64_t{static_cast<unsigned char>(p[n / 2])} << 8) | static_cast<unsigned char>(p[n - 1]);
    }
    hash = Mix(hash, tail);
    return Mix(hash, hash >> 29);
}

// Whether the n bytes at a and at b are the same.
inline bool SameBytes(const char* a, const char* b, std::size_t n) {
    const auto same = [&](std::size_t at, std::size_t width) {
        std::uint64_t x = 0, y = 0;
        std::memcpy(&x, a + at, width);
        std::memcpy(&y, b + at, width);
        return x == y;
    };
    if (n >= 8) {
        for (std::size_t at = 0; at + 8 < n; at += 8) {
            if (!same(at, 8)) return false;
        }
        return same(n - 8, 8);
    }
    if (n >= 4) return same(0, 4) && same(n - 4, 4);
    for (std::size_t at = 0; at < n; ++at) {
        if (a[at] != b[at]) return false;
    }
    return true;
}

inline bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && SameBytes(a.data(), b.data(), a.size());
}

}  // namespace selection
