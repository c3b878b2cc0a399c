#include "ui/selection/SubstringIndex.h"

#include <cstring>

namespace {

constexpr std::uint64_t kBase = 0x100000001B3ull;
constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;

std::uint64_t HashOf(std::string_view text) {
    std::uint64_t hash = 0;
    for (unsigned char c : text) hash = hash * kBase + c;
    return hash;
}

std::uint64_t Power(std::uint64_t base, std::size_t exponent) {
    std::uint64_t result = 1;
    for (; exponent > 0; --exponent) result *= base;
    return result;
}

}  // namespace

std::size_t SubstringIndex::SlotOf(const Table& table, std::uint64_t hash) const {
    return static_cast<std::size_t>((hash * kMix) >> table.shift);
}

const SubstringIndex::Table& SubstringIndex::TableFor(std::size_t length) {
    const auto found = m_tables.find(length);
    if (found != m_tables.end()) return found->second;
    Table& table = m_tables[length];
    const std::size_t windows = m_haystack.size() - length + 1;
    // At most three quarters full, so that probe runs stay short.
    int bits = 4;
    while ((std::size_t{3} << bits) < 4 * windows) ++bits;
    table.shift = 64 - bits;
    table.slots.assign(std::size_t{1} << bits, Slot{});
    const std::size_t mask = table.slots.size() - 1;
    const std::uint64_t highest = Power(kBase, length - 1);
    const char* const text = m_haystack.data();
    std::uint64_t hash = HashOf(m_haystack.substr(0, length));
    for (std::size_t start = 0; start < windows; ++start) {
        if (start > 0) {
            hash -= highest * static_cast<unsigned char>(text[start - 1]);
            hash = hash * kBase + static_cast<unsigned char>(text[start + length - 1]);
        }
        const auto tag = static_cast<std::uint32_t>(hash);
        for (std::size_t slot = SlotOf(table, hash);; slot = (slot + 1) & mask) {
            Slot& held = table.slots[slot];
            if (held.start == 0) {
                held = {static_cast<std::uint32_t>(start + 1), tag};
                break;
            }
            // The same window seen before: keep one copy.
            if (held.tag == tag && std::memcmp(text + held.start - 1, text + start, length) == 0) break;
        }
    }
    return table;
}

bool SubstringIndex::Contains(std::string_view needle) {
    if (needle.empty()) return true;
    if (needle.size() > m_haystack.size()) return false;
    const Table& table = TableFor(needle.size());
    const std::uint64_t hash = HashOf(needle);
    const std::size_t mask = table.slots.size() - 1;
    const auto tag = static_cast<std::uint32_t>(hash);
    for (std::size_t slot = SlotOf(table, hash);; slot = (slot + 1) & mask) {
        const Slot& held = table.slots[slot];
        if (held.start == 0) return false;
        if (held.tag == tag && std::memcmp(m_haystack.data() + held.start - 1, needle.data(), needle.size()) == 0) {
            return true;
        }
    }
}
