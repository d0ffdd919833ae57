#pragma once
// Rounding to the nearest integer with ties to the even neighbour, the rounding that the
// effects' sines and the timed pacing of Progress share.
#include <cmath>
#include <cstdint>

namespace trelvix {

// Nearest integer, ties to the even neighbour, whatever the current rounding mode. `value`
// must lie within the 64-bit range.
inline std::int64_t RoundHalfEven(long double value)
{
    const long double below = std::floor(value);
    const long double fraction = value - below;  // exact for the magnitudes used here
    auto result = static_cast<std::int64_t>(below);
    if (fraction > 0.5L || (fraction == 0.5L && (result & 1) != 0))
        ++result;
    return result;
}

} // namespace trelvix
