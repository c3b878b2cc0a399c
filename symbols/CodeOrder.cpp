#include "symbols/CodeOrder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "afx/CString.h"
#include "symbols/IDText.h"

namespace symbols {
namespace {

// Codes are ordered by a least-significant-digit radix sort on the first
// kKeyBytes folded bytes, one byte a pass (stable, so the passes compose);
// the rare codes that agree on all of those and are longer are then put in
// order by the compare itself, each such run on its own.
constexpr std::size_t kKeyBytes = 16;

struct Keyed {
    std::uint64_t high = 0;  // folded bytes 0..7, the first one highest; 0 past the code's end
    std::uint64_t low = 0;   // folded bytes 8..15
    std::uint32_t record = 0;
    bool bLonger = false;  // the code has more than kKeyBytes bytes
};

// A code shorter than another it begins sorts first, as its missing bytes
// (0 here) sort below every byte a code holds.
Keyed KeyOf(std::string_view code, std::uint32_t record) {
    Keyed key;
    key.record = record;
    key.bLonger = code.size() > kKeyBytes;
    for (std::size_t i = 0; i < std::min(code.size(), kKeyBytes); ++i) {
        const auto byte = static_cast<std::uint64_t>(static_cast<unsigned char>(AfxFoldAscii(code[i])));
        if (i < 8) key.high |= byte << (56 - 8 * i);
        else key.low |= byte << (56 - 8 * (i - 8));
    }
    return key;
}

unsigned ByteAt(const Keyed& key, std::size_t position) {
    const std::uint64_t word = position < 8 ? key.high : key.low;
    return static_cast<unsigned>(word >> (56 - 8 * (position % 8))) & 0xFFu;
}

bool SameKey(const Keyed& a, const Keyed& b) { return a.high == b.high && a.low == b.low; }

void RadixSort(std::vector<Keyed>& keys) {
    const std::size_t n = keys.size();
    std::vector<std::array<std::uint32_t, 256>> counts(kKeyBytes);
    for (const Keyed& key : keys)
        for (std::size_t position = 0; position < kKeyBytes; ++position) ++counts[position][ByteAt(key, position)];
    std::vector<Keyed> moved(n);
    for (std::size_t position = kKeyBytes; position-- > 0;) {
        std::array<std::uint32_t, 256>& count = counts[position];
        if (count[ByteAt(keys[0], position)] == n) continue;  // every code has the same byte here
        std::uint32_t next = 0;
        for (std::uint32_t& c : count) next += std::exchange(c, next);
        for (const Keyed& key : keys) moved[count[ByteAt(key, position)]++] = key;
        keys.swap(moved);
    }
}

}  // namespace

void StableSortByFoldedCode(SymbolInfo* first, SymbolInfo* last) {
    const auto n = static_cast<std::size_t>(last - first);
    if (n < 2) return;
    std::vector<Keyed> keys;
    keys.reserve(n);
    for (std::size_t i = 0; i < n; ++i) keys.push_back(KeyOf(RecordCode(first[i]), static_cast<std::uint32_t>(i)));
    RadixSort(keys);
    const auto byCode = [first](const Keyed& a, const Keyed& b) {
        return AfxCompareNoCase(RecordCode(first[a.record]), RecordCode(first[b.record])) < 0;
    };
    for (std::size_t begin = 0; begin < n;) {
        std::size_t end = begin + 1;
        bool bLonger = keys[begin].bLonger;
        for (; end < n && SameKey(keys[end], keys[begin]); ++end) bLonger = bLonger || keys[end].bLonger;
        // Still in their first order, so a stable sort of the run finishes it.
        if (bLonger)
            std::stable_sort(keys.begin() + static_cast<std::ptrdiff_t>(begin), keys.begin() + static_cast<std::ptrdiff_t>(end),
                             byCode);
        begin = end;
    }
    std::vector<SymbolInfo> sorted;
    sorted.reserve(n);
    for (const Keyed& key : keys) sorted.push_back(first[key.record]);
    std::copy(sorted.begin(), sorted.end(), first);
}

}  // namespace symbols
