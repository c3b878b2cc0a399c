// A group's members as group_members stores them: the positions of the
// member symbols among the set's symbols, in the group's order, each a 32-bit
// little-endian number, one after another in a blob.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace terminal {

constexpr std::size_t kMemberPositionBytes = 4;

inline std::string PackMemberPositions(const std::vector<std::uint32_t>& positions) {
    std::string packed;
    packed.reserve(positions.size() * kMemberPositionBytes);
    for (const std::uint32_t position : positions) {
        for (std::size_t byte = 0; byte < kMemberPositionBytes; ++byte) {
            packed.push_back(static_cast<char>((position >> (8 * byte)) & 0xFF));
        }
    }
    return packed;
}

// The number of whole positions in packed (a trailing part is no position).
inline std::size_t MemberPositionCount(std::string_view packed) { return packed.size() / kMemberPositionBytes; }

inline std::uint32_t MemberPositionAt(std::string_view packed, std::size_t index) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(packed.data()) + index * kMemberPositionBytes;
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace terminal
