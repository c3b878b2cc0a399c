/*
 * Answers substring queries on one fixed text by looking up hashed windows instead of scanning the
 * text each time. A needle first goes through TableOrAnswer, which settles special cases itself
 * and gets a table from TableFor for the rest; that table is built at the first request for a
 * length and reused afterwards. Probe then searches it under the hash the windows were inserted
 * with, so HashOf and the rolling update in TableFor must agree. Queries may add tables and move
 * the last-table shortcut, so calls from several threads need a lock.
 */
#include "ui/selection/SubstringIndex.h"

#include <bit>
#include <stdexcept>
#include <utility>

#include "ui/selection/ShortText.h"

namespace {

constexpr std::uint64_t kBase = 0x100000001B3ull;
constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;

// A polynomial in kBase, with unsigned overflow wrapping: "ab" gives 97 * kBase + 98. This form is
// what lets TableFor slide a window by one character.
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

SubstringIndex::SubstringIndex(std::string_view haystack) : m_haystack(haystack) {
    // The slots must be able to name every start.
    if (std::bit_width(haystack.size() + 1) > 31) throw std::length_error("haystack too long for the substring index");
    // Starts are stored plus one: a text of 5 characters gives the mask 7, leaving 29 bits for the
    // tag. The check above leaves at least one tag bit.
    m_startMask = static_cast<std::uint32_t>(std::bit_ceil(haystack.size() + 2) - 1);
}

// Takes the top bits of the product: with 16 slots the shift is 60 and the result lies between 0
// and 15.
std::size_t SubstringIndex::SlotOf(const Table& table, std::uint64_t hash) const {
    return static_cast<std::size_t>((hash * kMix) >> table.shift);
}

// The window must lie inside the haystack, and the table needs a free slot for the loop to end.
void SubstringIndex::Insert(Table& table, std::size_t start, std::size_t length, std::uint64_t hash) const {
    const std::size_t mask = table.slots.size() - 1;
    const std::uint32_t tag = Tag(hash);
    const char* const text = m_haystack.data();
    for (std::size_t slot = SlotOf(table, hash);; slot = (slot + 1) & mask) {
        const std::uint32_t held = table.slots[slot];
        if (held == 0) {
            // The added one keeps the slot of a window at start 0 from looking empty.
            table.slots[slot] = tag | static_cast<std::uint32_t>(start + 1);
            return;
        }
        // The same window seen before: keep one copy.
        if ((held & ~m_startMask) == tag && selection::SameBytes(text + (held & m_startMask) - 1, text + start, length)) {
            return;
        }
    }
}

const SubstringIndex::Table& SubstringIndex::TableFor(std::size_t length) {
    // Needles come in runs of one length: the table of the last one first.
    if (m_pLastTable && m_lastLength == length) return *m_pLastTable;
    m_lastLength = length;
    const auto found = m_tables.find(length);
    if (found != m_tables.end()) return *(m_pLastTable = &found->second);
    Table& table = m_tables[length];
    m_pLastTable = &table;
    const char* const text = m_haystack.data();
    const std::size_t size = m_haystack.size();
    // The windows of each comma-free piece.
    std::size_t windows = 0;
    // For "A1,B22" and length 2 this counts 1 + 2 = 3 windows. Repeated windows count too, so the
    // sum is an upper bound on the slots used.
    for (std::size_t begin = 0; begin <= size;) {
        std::size_t end = m_haystack.find(',', begin);
        if (end == std::string_view::npos) end = size;
        if (end - begin >= length) windows += end - begin - length + 1;
        begin = end + 1;
    }
    // At most three quarters full, so that probe runs stay short.
    int bits = 4;
    while ((std::size_t{3} << bits) < 4 * windows) ++bits;
    // 12 windows still fit 16 slots; 13 need 32, which makes the shift 59.
    table.shift = 64 - bits;
    table.slots.assign(std::size_t{1} << bits, 0);
    // The weight of a window's first character. The length is at least 1 here because
    // TableOrAnswer keeps empty needles away; 0 would wrap the exponent.
    const std::uint64_t highest = Power(kBase, length - 1);
    // The slots are written in random order: each window's slot is fetched a
    // few windows ahead of its insertion, so that the misses of a large
    // table overlap instead of adding up.
    constexpr std::size_t kAhead = 8;
    std::pair<std::size_t, std::uint64_t> pending[kAhead];  // (start, hash), a ring
    std::size_t nPending = 0;
    const auto add = [&](std::size_t start, std::uint64_t hash) {
        __builtin_prefetch(&table.slots[SlotOf(table, hash)]);
        auto& entry = pending[nPending % kAhead];
        // From the ninth window on, the ring place still holds the window of eight steps before,
        // which must be inserted before it is overwritten.
        if (nPending >= kAhead) Insert(table, entry.first, length, entry.second);
        entry = {start, hash};
        ++nPending;
    };
    for (std::size_t begin = 0; begin <= size;) {
        std::size_t end = m_haystack.find(',', begin);
        if (end == std::string_view::npos) end = size;
        if (end - begin >= length) {
            std::uint64_t hash = HashOf(m_haystack.substr(begin, length));
            for (std::size_t start = begin; start + length <= end; ++start) {
                if (start > begin) {
                    // Removes the character that leaves, then shifts and adds the one that enters:
                    // "ab" becomes "bc" without rehashing. Each piece starts afresh, so no window
                    // spans a comma.
                    hash -= highest * static_cast<unsigned char>(text[start - 1]);
                    hash = hash * kBase + static_cast<unsigned char>(text[start + length - 1]);
                }
                add(start, hash);
            }
        }
        begin = end + 1;
    }
    // The last ones, in the order they came.
    for (std::size_t k = nPending > kAhead ? nPending - kAhead : 0; k < nPending; ++k) {
        // After 10 windows, k runs from 2 to 9, the ones not yet inserted; with 8 or fewer it
        // starts at 0.
        const auto& entry = pending[k % kAhead];
        Insert(table, entry.first, length, entry.second);
    }
    return table;
}

// The needle must have the table's window length, since only that many bytes are compared. A free
// slot proves absence, as nothing is ever removed from a table.
bool SubstringIndex::Probe(const Table& table, std::string_view needle, std::uint64_t hash) const {
    const std::size_t mask = table.slots.size() - 1;
    const std::uint32_t tag = Tag(hash);
    for (std::size_t slot = SlotOf(table, hash);; slot = (slot + 1) & mask) {
        const std::uint32_t held = table.slots[slot];
        if (held == 0) return false;
        if ((held & ~m_startMask) == tag &&
            selection::SameBytes(m_haystack.data() + (held & m_startMask) - 1, needle.data(), needle.size())) {
            return true;
        }
    }
}

const SubstringIndex::Table* SubstringIndex::TableOrAnswer(std::string_view needle, bool& answer) {
    if (needle.empty()) {
        answer = true;
        return nullptr;
    }
    // Avoids building an empty table for a length that cannot occur.
    if (needle.size() > m_haystack.size()) {
        answer = false;
        return nullptr;
    }
    if (needle.find(',') != std::string_view::npos) {
        // No indexed window contains a comma, so the table would wrongly say no.
        answer = m_haystack.find(needle) != std::string_view::npos;
        return nullptr;
    }
    return &TableFor(needle.size());
}

bool SubstringIndex::Contains(std::string_view needle) {
    bool answer = false;
    const Table* table = TableOrAnswer(needle, answer);
    return table ? Probe(*table, needle, HashOf(needle)) : answer;
}

std::vector<bool> SubstringIndex::ContainsEach(const std::vector<std::string_view>& needles) {
    std::vector<bool> answers(needles.size());
    // First the table and hash of every needle, then the probes, each slot
    // fetched a few needles before it is read.
    struct Pending {
        // Stays valid while later needles add tables, because unordered_map does not move its
        // elements when it grows.
        const Table* table;  // null when the answer is known without one
        std::uint64_t hash;
    };
    std::vector<Pending> pending(needles.size());
    for (std::size_t i = 0; i < needles.size(); ++i) {
        bool answer = false;
        pending[i].table = TableOrAnswer(needles[i], answer);
        if (pending[i].table) {
            pending[i].hash = HashOf(needles[i]);
        } else {
            answers[i] = answer;
        }
    }
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < needles.size(); ++i) {
        // Needles answered without a table have no slot to fetch.
        if (i + kAhead < needles.size() && pending[i + kAhead].table) {
            const Pending& later = pending[i + kAhead];
            __builtin_prefetch(&later.table->slots[SlotOf(*later.table, later.hash)]);
        }
        if (pending[i].table) answers[i] = Probe(*pending[i].table, needles[i], pending[i].hash);
    }
    return answers;
}
