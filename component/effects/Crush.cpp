#include <algorithm>

#include "component/effects/CrushBand.h"
#include "component/effects/Effects.h"

namespace trelvix {

// The band 2M wide (high) at the frame's top-left corner, M being half the smaller of the
// control's and the picture's extent along the motion, is split at its centre line M into two
// halves that slide without scaling. amLeft/amUp: the halves come out of the centre line and
// move apart, led by the picture's outer edges. amRight/amDown: they enter at the band's outer
// ends, led by the edges that lie on the centre line, and meet there. One pixel per unit of
// progress; the left (top) half is copied first. Across the motion every copy spans the
// control's full height (width).

namespace {

// Copies the two halves for the shown length `n` of each half (P forward, M - P backwards,
// which is why the reverse frame at P is the forward frame at M - P).
void DrawHalves(const TDrawContext& c, std::int64_t M, std::int64_t n)
{
    const std::int64_t CW = c.ControlWidth, CH = c.ControlHeight;
    switch (c.Modifier) {
    case amLeft:
        c.CopyToFrame(Rect64(0, 0, n, CH), Rect64(M - n, 0, M, CH));
        c.CopyToFrame(Rect64(2 * M - n, 0, 2 * M, CH), Rect64(M, 0, M + n, CH));
        break;
    case amRight:
        c.CopyToFrame(Rect64(M - n, 0, M, CH), Rect64(0, 0, n, CH));
        c.CopyToFrame(Rect64(M, 0, M + n, CH), Rect64(2 * M - n, 0, 2 * M, CH));
        break;
    case amUp:
        c.CopyToFrame(Rect64(0, 0, CW, n), Rect64(0, M - n, CW, M));
        c.CopyToFrame(Rect64(0, 2 * M - n, CW, 2 * M), Rect64(0, M, CW, M + n));
        break;
    default:
        c.CopyToFrame(Rect64(0, M - n, CW, M), Rect64(0, 0, CW, n));
        c.CopyToFrame(Rect64(0, M, CW, M + n), Rect64(0, 2 * M - n, CW, 2 * M));
        break;
    }
}

} // namespace

void DrawCrush(const TDrawContext& c)
{
    DrawCrushBand(c, false, DrawHalves);
}

// The halves slide back into the centre line (amLeft, amUp) or out through the band's ends
// (amRight, amDown) until only the background is left.
void DrawCrushReverse(const TDrawContext& c)
{
    DrawCrushBand(c, true, DrawHalves);
}

} // namespace trelvix
