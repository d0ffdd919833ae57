#pragma once
// The band that Crush and CrushReveal split at its centre line: 2M wide (high) at the frame's
// top-left corner, M being half the smaller of the control's and the picture's extent along
// the motion.
#include <algorithm>
#include <cstdint>

#include "component/DrawContext.h"
#include "component/effects/EffectEnd.h"

namespace trelvix {

// Runs `draw(c, M, n)` for the shown length n of each half: P forward, M - P in reverse, which
// is why the reverse frame at P is the forward frame at M - P. M is both the centre line's
// coordinate and the end value (EndOfCrush).
template <typename Draw>
void DrawCrushBand(const TDrawContext& c, bool reverse, Draw draw)
{
    const std::int64_t M = EndOfCrush(LayoutOf(c)).Value;
    const std::int64_t P = c.Progress;
    draw(c, M, reverse ? M - P : P);
}

} // namespace trelvix
