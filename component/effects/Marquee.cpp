/*
 * Paints one step of the motion from the context alone, keeping no state between calls. Reverse is
 * first turned into the opposite direction, so one switch serves both ways. Each case copies
 * between rectangles of equal size, then fills the strip behind the picture once P exceeds the
 * picture's extent along the motion.
 */
#include <algorithm>

#include "component/effects/Effects.h"

namespace trelvix {

// The picture travels across the control at its natural size, one pixel per unit of
// progress, entering at one edge and leaving at the opposite one. Reverse flips the direction.
void DrawMarquee(const TDrawContext& c)
{
    TAnimationModifier direction = c.Modifier;
    if (c.Reverse) {
        // Indexed by the modifier's value, so the entries depend on the enum order amLeft,
        // amRight, amUp, amDown.
        static constexpr TAnimationModifier opposite[] = {amRight, amLeft, amDown, amUp};
        direction = opposite[direction & 3];
    }
    const std::int64_t BW = c.PictureWidth(), BH = c.PictureHeight();
    const std::int64_t CW = c.ControlWidth, CH = c.ControlHeight;
    const std::int64_t P = c.Progress;
    const std::int64_t h = std::min(CH, BH);
    const std::int64_t w = std::min(CW, BW);
    switch (direction) {
    case amLeft:
        c.CopyToFrame(Rect64(std::max<std::int64_t>(0, P - CW), 0, P, h),
                      Rect64(std::max<std::int64_t>(0, CW - P), 0, CW, h));
        // With CW = 100, BW = 40 and P = 60, the copy targets [40, 100) from source columns [0,
        // 60), which run past the picture; the fill must follow it to cover [80, 100).
        if (P > BW)
            c.FillFrame(Rect64(BW + CW - P, 0, CW, h));
        break;
    case amRight:
        c.CopyToFrame(Rect64(std::max<std::int64_t>(0, BW - P), 0, BW, h),
                      Rect64(std::max<std::int64_t>(0, P - BW), 0, P, h));
        // Here the source stops at BW, so with BW = 40 and P = 60 the picture lands on [20, 60)
        // and the fill takes [0, 20).
        if (P > BW)
            c.FillFrame(Rect64(0, 0, P - BW, h));
        break;
    case amUp:
        c.CopyToFrame(Rect64(0, std::max<std::int64_t>(0, P - CH), w, P),
                      Rect64(0, std::max<std::int64_t>(0, CH - P), w, CH));
        if (P > BH)
            c.FillFrame(Rect64(0, BH + CH - P, w, CH));
        break;
    case amDown:
        c.CopyToFrame(Rect64(0, std::max<std::int64_t>(0, BH - P), w, BH),
                      Rect64(0, std::max<std::int64_t>(0, P - BH), w, P));
        if (P > BH)
            c.FillFrame(Rect64(0, 0, w, P - BH));
        break;
    }
}

} // namespace trelvix
