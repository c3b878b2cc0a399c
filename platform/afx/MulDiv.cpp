/*
 * Scales an int by a fraction through a 64-bit product, returning -1 for a zero divisor or an
 * overflowing result.
 */
#include "afx/MulDiv.h"

#include <cstdint>
#include <limits>

int MulDiv(int nNumber, int nNumerator, int nDenominator) {
    if (nDenominator == 0) return -1;
    const std::int64_t product = static_cast<std::int64_t>(nNumber) * nNumerator;
    const bool negative = (product < 0) != (nDenominator < 0);
    // Rounding is done on magnitudes and the sign restored last: -7 * 1 / 2 gives (7 + 1) / 2 = 4,
    // hence -4.
    const std::uint64_t magnitude = product < 0 ? static_cast<std::uint64_t>(-product) : static_cast<std::uint64_t>(product);
    const std::uint64_t divisor = nDenominator < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(nDenominator))
                                                   : static_cast<std::uint64_t>(nDenominator);
    // Halves round away from zero.
    const std::uint64_t quotient = (magnitude + divisor / 2) / divisor;
    // A negative result may reach 2147483648, one more than a positive one.
    const std::uint64_t limit = negative ? static_cast<std::uint64_t>(std::numeric_limits<int>::max()) + 1
                                         : static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (quotient > limit) return -1;
    return negative ? static_cast<int>(-static_cast<std::int64_t>(quotient)) : static_cast<int>(quotient);
}
