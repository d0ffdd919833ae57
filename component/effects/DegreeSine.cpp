#include "component/effects/DegreeSine.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <vector>

namespace trelvix {

static_assert(std::numeric_limits<long double>::digits == 64,
              "Twister and Wave evaluate their sines in 80-bit extended precision");

namespace {

// Nearest integer, ties to the even neighbour, whatever the current rounding mode.
std::int64_t RoundHalfEven(long double value)
{
    const long double below = std::floor(value);
    const long double fraction = value - below;  // exact for the magnitudes used here
    auto result = static_cast<std::int64_t>(below);
    if (fraction > 0.5L || (fraction == 0.5L && (result & 1) != 0))
        ++result;
    return result;
}

long double DegreeSine(std::int32_t angle)
{
    constexpr long double pi = std::numbers::pi_v<long double>;
    constexpr long double perHalfTurn = 1.0L / 180.0L;
    return std::sin(static_cast<long double>(angle) * pi * perHalfTurn);
}

// The extended sine costs a few hundred nanoseconds, and successive frames of an animation
// ask for nearly the same angles again, so the values are remembered by angle (per thread,
// as every paint runs on one thread). The remembered value is the very same number, so a
// hit changes no result.
long double RememberedDegreeSine(std::int32_t angle)
{
    struct Entry {
        std::int32_t Angle = 0;
        bool Known = false;
        long double Sine = 0;
    };
    static constexpr std::size_t Slots = 4096;
    thread_local std::vector<Entry> entries;  // taken only by threads that draw these effects
    if (entries.empty())
        entries.resize(Slots);
    Entry& entry = entries[static_cast<std::uint32_t>(angle) % Slots];
    if (!entry.Known || entry.Angle != angle) {
        entry.Angle = angle;
        entry.Sine = DegreeSine(angle);
        entry.Known = true;
    }
    return entry.Sine;
}

} // namespace

std::int64_t ScaledDegreeSine(std::int64_t scale, std::int32_t angle)
{
    return RoundHalfEven(static_cast<long double>(scale) * RememberedDegreeSine(angle));
}

} // namespace trelvix
