#include <algorithm>

#include "component/effects/Effects.h"

namespace trelvix {

// One straight edge sweeps across the swept area and uncovers the picture in place behind it:
// amLeft from the area's right edge leftwards, amRight from its left edge rightwards, amUp
// from its bottom edge upwards, amDown from its top edge downwards. The swept area is the
// picture's extent along the motion (clipped to the control) by the control's full extent
// across it. One copy per paint, never moved or scaled.

namespace {

// The length of the sweep, which is also the end value of Progress.
std::int64_t SweepLength(const TDrawContext& c) { return EndOfMonoReveal(LayoutOf(c)).Value; }

void CopyInPlace(const TDrawContext& c, const TRect& r) { c.CopyToFrame(r, r); }

} // namespace

void DrawMonoReveal(const TDrawContext& c)
{
    const std::int64_t E = SweepLength(c);
    const std::int64_t P = c.Progress;
    const std::int64_t CW = c.ControlWidth, CH = c.ControlHeight;
    switch (c.Modifier) {
    case amLeft: CopyInPlace(c, Rect64(E - P, 0, E, CH)); break;
    case amRight: CopyInPlace(c, Rect64(0, 0, P, CH)); break;
    case amUp: CopyInPlace(c, Rect64(0, E - P, CW, E)); break;
    default: CopyInPlace(c, Rect64(0, 0, CW, P)); break;
    }
}

// The covering edge sweeps back the way the revealing edge came: the frame at P is the
// forward frame at E - P.
void DrawMonoRevealReverse(const TDrawContext& c)
{
    const std::int64_t E = SweepLength(c);
    const std::int64_t P = c.Progress;
    const std::int64_t CW = c.ControlWidth, CH = c.ControlHeight;
    switch (c.Modifier) {
    case amLeft: CopyInPlace(c, Rect64(P, 0, E, CH)); break;
    case amRight: CopyInPlace(c, Rect64(0, 0, E - P, CH)); break;
    case amUp: CopyInPlace(c, Rect64(0, P, CW, E)); break;
    default: CopyInPlace(c, Rect64(0, 0, CW, E - P)); break;
    }
}

} // namespace trelvix
