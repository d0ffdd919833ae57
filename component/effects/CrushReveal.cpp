#include <algorithm>

#include "component/effects/CrushBand.h"
#include "component/effects/Effects.h"

namespace trelvix {

// The picture stays in place and is uncovered through two openings in the band 2M wide (high)
// at the frame's top-left corner, M being half the smaller of the control's and the picture's
// extent along the motion. amLeft/amUp: the openings grow from the centre line M outwards.
// amRight/amDown: they grow from the band's outer ends inwards and meet at the centre line.
// One pixel per unit of progress; the left (top) opening is copied first. Across the motion
// every opening spans the control's full height (width).

namespace {

void CopyInPlace(const TDrawContext& c, const TRect& r) { c.CopyToFrame(r, r); }

// Copies the two openings for the width `n` of each (P forward, M - P backwards, which is
// why the reverse frame at P is the forward frame at M - P).
void DrawOpenings(const TDrawContext& c, std::int64_t M, std::int64_t n)
{
    const std::int64_t CW = c.ControlWidth, CH = c.ControlHeight;
    switch (c.Modifier) {
    case amLeft:
        CopyInPlace(c, Rect64(M - n, 0, M, CH));
        CopyInPlace(c, Rect64(M, 0, M + n, CH));
        break;
    case amRight:
        CopyInPlace(c, Rect64(0, 0, n, CH));
        CopyInPlace(c, Rect64(2 * M - n, 0, 2 * M, CH));
        break;
    case amUp:
        CopyInPlace(c, Rect64(0, M - n, CW, M));
        CopyInPlace(c, Rect64(0, M, CW, M + n));
        break;
    default:
        CopyInPlace(c, Rect64(0, 0, CW, n));
        CopyInPlace(c, Rect64(0, 2 * M - n, CW, 2 * M));
        break;
    }
}

} // namespace

void DrawCrushReveal(const TDrawContext& c)
{
    DrawCrushBand(c, false, DrawOpenings);
}

// The openings shrink back to the centre line (amLeft, amUp) or to the band's ends
// (amRight, amDown) until only the background is left.
void DrawCrushRevealReverse(const TDrawContext& c)
{
    DrawCrushBand(c, true, DrawOpenings);
}

} // namespace trelvix
