#pragma once
// Stripe loops shared by the effects that cut the picture into interleaved bands or columns
// (Slider, Strip, MonoSlider).
#include <cstdint>

namespace trelvix {

// The thickness of a stripe for a given Delta. Stripes cannot advance with a thickness below
// one pixel, so such a Delta draws as 1.
constexpr std::int64_t StripeThickness(std::int32_t delta) { return delta < 1 ? 1 : delta; }

// Calls draw(s) for the stripe starts s = first, first + 2d, first + 4d, ... while s < limit,
// in increasing order: every other stripe of thickness d. The starts are 64-bit, so a huge d
// cannot wrap, and the number of calls is bounded by the limit (a size of the frame).
template <class Draw>
void ForEachOtherStripe(std::int64_t first, std::int64_t d, std::int64_t limit, Draw draw)
{
    for (std::int64_t s = first; s < limit; s += 2 * d)
        draw(s);
}

} // namespace trelvix
