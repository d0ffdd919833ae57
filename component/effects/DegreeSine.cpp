#include "component/effects/DegreeSine.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <vector>

#include "component/effects/RoundHalfEven.h"

namespace trelvix {

static_assert(std::numeric_limits<long double>::digits == 64,
              "Twister and Wave evaluate their sines in 80-bit extended precision");

namespace {

long double DegreeSine(std::int32_t angle)
{
    constexpr long double pi = std::numbers::pi_v<long double>;
    constexpr long double perHalfTurn = 1.0L / 180.0L;
    return std::sin(static_cast<long double>(angle) * pi * perHalfTurn);
}

// The extended sine costs a few hundred nanoseconds, and successive frames of an animation
// ask for nearly the same angles again, so the values are remembered by angle (per thread,
// as every paint runs on one thread), together with the last scaled and rounded value asked
// for. A remembered value is the very same number, so a hit changes no result.
struct Entry {
    std::int32_t Angle = 0;
    bool Known = false;
    bool ScaledKnown = false;
    long double Sine = 0;
    std::int64_t Scale = 0;
    std::int64_t Scaled = 0;
};

std::vector<Entry>& Entries()
{
    static constexpr std::size_t Slots = 4096;
    thread_local std::vector<Entry> entries;  // taken only by threads that draw these effects
    if (entries.empty())
        entries.resize(Slots);
    return entries;
}

std::int64_t RememberedScaledSine(std::vector<Entry>& entries, std::int64_t scale, std::int32_t angle)
{
    Entry& entry = entries[static_cast<std::uint32_t>(angle) % entries.size()];
    if (entry.Known && entry.Angle == angle) {
        if (entry.ScaledKnown && entry.Scale == scale)
            return entry.Scaled;
    } else {
        entry.Angle = angle;
        entry.Sine = DegreeSine(angle);
        entry.Known = true;
    }
    entry.Scale = scale;
    entry.Scaled = RoundHalfEven(static_cast<long double>(scale) * entry.Sine);
    entry.ScaledKnown = true;
    return entry.Scaled;
}

} // namespace

std::int64_t ScaledDegreeSine(std::int64_t scale, std::int32_t angle)
{
    return RememberedScaledSine(Entries(), scale, angle);
}

void ScaledDegreeSines(std::int64_t scale, std::int32_t angle, std::int32_t step, std::size_t count,
                       std::int64_t* out)
{
    std::vector<Entry>& entries = Entries();
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = RememberedScaledSine(entries, scale, angle);
        angle = WrapAngle(angle, step);
    }
}

} // namespace trelvix
