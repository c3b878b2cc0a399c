// A fast 64-bit digest of a stream of values, word at a time. It finds
// accidental damage and edits made outside the import; it is no defence
// against someone who recomputes it on purpose. Also the hash of the
// catalog's code index.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace terminal {

class ContentDigest {
public:
    void Add(std::string_view text) {
        const char* p = text.data();
        std::size_t n = text.size();
        for (; n >= 8; p += 8, n -= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            Mix(word);
        }
        std::uint64_t tail = 0;
        if (n) std::memcpy(&tail, p, n);  // an empty view may have no data pointer
        // The length goes in with the last word, so "ab","c" and "a","bc" differ.
        Mix(tail ^ (static_cast<std::uint64_t>(text.size()) << 56) ^ 0x80);
    }
    void Add(long long value) { Mix(static_cast<std::uint64_t>(value) ^ 0x5A5A5A5A00000000ull); }
    void AddNull() { Mix(0xA5A5A5A5A5A5A5A5ull); }

    std::uint64_t Value() const {
        std::uint64_t h = m_state;
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        return h;
    }

    static std::uint64_t Of(std::string_view text) {
        ContentDigest digest;
        digest.Add(text);
        return digest.Value();
    }

private:
    void Mix(std::uint64_t word) {
        m_state = (m_state ^ word) * 0x9E3779B97F4A7C15ull;
        m_state ^= m_state >> 29;
    }

    std::uint64_t m_state = 0x243F6A8885A308D3ull;
};

}  // namespace terminal
